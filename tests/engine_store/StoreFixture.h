// A temporary data folder and a capture of log lines for the store tests.
#pragma once
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

class StoreFixture : public ::testing::Test {
protected:
    void SetUp() override {
        static int counter = 0;
        dir = std::filesystem::temp_directory_path() /
              ("bulwark_store_" + std::to_string(getpid()) + "_" + std::to_string(++counter));
        std::filesystem::remove_all(dir);
        oldSink = engine::Log::SetSink([this](engine::LogLevel level, const std::string& text) {
            if (level == engine::LogLevel::Error) errors.push_back(text);
        });
    }
    void TearDown() override {
        engine::Log::SetSink(oldSink);
        std::filesystem::remove_all(dir);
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

    std::filesystem::path dir;
    std::vector<std::string> errors;
    engine::Log::Sink oldSink;
};
