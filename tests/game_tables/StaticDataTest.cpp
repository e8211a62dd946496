// The store page address is a deployment setting, not a constant of the code.
#include "TablesFixture.h"
#include "game/data/StaticData.h"
#include "support/TempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using game::StaticData;

namespace {

// The environment variable wins over the file, and with neither the address is empty. Each change
// is followed by ReloadSettings before the value is read again.
TEST(StaticDataTest, RateUrlComesFromTheEnvironmentThenTheDeploymentFile) {
    namespace fs = std::filesystem;
    const test_support::TempFolder folder("bulwark_tables_rateurl");
    const fs::path& dir = folder.path();
    fs::create_directories(dir / "Config");
    // Declared after the folder and so destroyed before it: the old root is back before the folder
    // object goes.
    tables_test::AssetsRoot root(dir.string());

    fs::remove(dir / "Config" / "Deployment.json");
    // A variable inherited from the shell would win over the file and spoil the first two checks.
    unsetenv("BULWARK_RATE_URL");
    StaticData::ReloadSettings();
    EXPECT_EQ(StaticData::rateUrl(), "");

    std::ofstream(dir / "Config" / "Deployment.json") << R"({"rateUrl":"https://example.invalid/store"})";
    StaticData::ReloadSettings();
    EXPECT_EQ(StaticData::rateUrl(), "https://example.invalid/store");

    // The file still holds the other address, so this shows precedence and not just a fallback.
    setenv("BULWARK_RATE_URL", "https://override.invalid/app", 1);
    StaticData::ReloadSettings();
    EXPECT_EQ(StaticData::rateUrl(), "https://override.invalid/app");
    unsetenv("BULWARK_RATE_URL");

    std::ofstream(dir / "Config" / "Deployment.json") << R"({"rateUrl":7})";
    StaticData::ReloadSettings();
    EXPECT_EQ(StaticData::rateUrl(), ""); // a wrong type is ignored (logged), not a crash
    StaticData::ReloadSettings();
}

} // namespace
