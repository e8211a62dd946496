// A temporary data folder and a capture of log lines for the store tests.
#pragma once
#include "engine/core/Log.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class StoreFixture : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::make_unique<test_support::TempFolder>("bulwark_store");
        dir = *folder / "data"; // not made yet: the store makes its own folder
        oldSink = engine::Log::SetSink([this](engine::LogLevel level, const std::string& text) {
            if (level == engine::LogLevel::Error) errors.push_back(text);
        });
    }
    void TearDown() override {
        engine::Log::SetSink(oldSink);
        folder.reset();
    }
    /// True when some error line contains every one of the parts.
    bool ErrorMentions(std::initializer_list<std::string> parts) const {
        for (const std::string& e : errors) {
            bool all = true;
            for (const std::string& p : parts) all = all && e.find(p) != std::string::npos;
            if (all) return true;
        }
        return false;
    }
    std::string AllErrors() const {
        std::string s;
        for (const std::string& e : errors) s += e + "\n";
        return s;
    }

    std::unique_ptr<test_support::TempFolder> folder;
    std::filesystem::path dir;
    std::vector<std::string> errors;
    engine::Log::Sink oldSink;
};
