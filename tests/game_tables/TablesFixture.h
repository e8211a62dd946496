// Paths of the packaged assets and of this suite's fixtures, and a guard that restores the assets root.
#pragma once
#include "engine/resources/Resources.h"

#include <filesystem>
#include <string>

namespace tables_test {

inline std::string Fixture(const std::string& name) {
    return (std::filesystem::path(BULWARK_TESTS_DIR) / "game_tables" / "fixtures" / name).string();
}

/// Points the resource loader at dir for the life of the guard.
class AssetsRoot {
public:
    explicit AssetsRoot(const std::string& dir) : saved_(engine::Resources::Root()) { engine::Resources::SetRoot(dir); }
    ~AssetsRoot() { engine::Resources::SetRoot(saved_); }
    AssetsRoot(const AssetsRoot&) = delete;
    AssetsRoot& operator=(const AssetsRoot&) = delete;

private:
    std::string saved_;
};

} // namespace tables_test
