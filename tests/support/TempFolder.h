// A fresh folder under the system's temporary folder, unique to this process and object, removed with it.
#pragma once
#include <atomic>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>

#include <unistd.h>

namespace test_support {

/// Two suites (or two tests of one suite) running at once never share one: the name holds the process
/// id, a per-process count and a random part.
class TempFolder {
public:
    explicit TempFolder(const std::string& prefix = "bulwark") {
        static std::atomic<unsigned> count{0};
        const std::string name = prefix + "_" + std::to_string(::getpid()) + "_" + std::to_string(count++) + "_" +
                                 std::to_string(std::random_device{}());
        path_ = std::filesystem::temp_directory_path() / name;
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ec; // a test that made the folder read-only may leave it so; never throw here
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    /// A path inside the folder.
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

} // namespace test_support
