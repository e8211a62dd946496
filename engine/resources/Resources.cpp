/*
 * Resolves asset paths against one root folder, reads texts and finds sprites there, and keeps
 * registries of templates and procedural sprites in memory. The root is searched for on first use
 * and then kept until SetRoot replaces it. The loading calls pass their path through CheckPath
 * before they touch the disk or a registry, while HasTemplate, FindTemplate and the Register calls
 * do not.
 */
#include "engine/resources/Resources.h"

#include "engine/core/Error.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace engine {
namespace {
// A function-local static is built on first use, so it can be called even while other files'
// globals are being initialised. An empty string stands for "not chosen yet".
std::string& RootStorage() {
    static std::string root;
    return root;
}

std::string FindRoot() {
    if (const char* env = std::getenv("BULWARK_ASSETS"); env && *env) return env;
    char buf[4096];
    // readlink returns a length and writes no terminator, so one byte of the buffer is held back
    // for it. When the link cannot be read, the result is -1 and the relative folder below is
    // used.
    ssize_t n = readlink("/proc/self/exe", buf, sizeof(buf) - 1);
    if (n > 0) {
        buf[n] = '\0';
        fs::path candidate = fs::path(buf).parent_path() / "assets";
        if (fs::is_directory(candidate)) return candidate.string();
    }
    return "assets";
}

std::map<std::string, Template>& Templates() {
    static std::map<std::string, Template> t;
    return t;
}
std::set<std::string>& ProceduralSprites() {
    static std::set<std::string> s;
    return s;
}

std::optional<std::string> ReadFile(const fs::path& p) {
    std::error_code ec;
    // Folders count as missing here, and the error_code overload reports a failed lookup as false
    // instead of throwing.
    if (!fs::is_regular_file(p, ec)) return std::nullopt;
    std::ifstream in(p, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}
} // namespace

const std::string& Resources::Root() {
    if (RootStorage().empty()) RootStorage() = FindRoot();
    return RootStorage();
}

// Applies from the next lookup on; an empty dir makes Root search again.
void Resources::SetRoot(const std::string& dir) { RootStorage() = dir; }

void Resources::CheckPath(const std::string& path) {
    if (path.empty()) throw Error("resource path is empty");
    if (path.find('\\') != std::string::npos)
        throw Error("resource path \"" + path + "\" is refused: backslashes are not allowed");
    if (path.front() == '/')
        throw Error("resource path \"" + path + "\" is refused: it must be relative to the assets folder");
    // Looked up for every spawned template: split in place rather than through a stream.
    for (size_t start = 0; start <= path.size();) {
        size_t slash = path.find('/', start);
        size_t end = slash == std::string::npos ? path.size() : slash;
        // Only a whole segment of two dots is refused: "a/../b" has one at positions 2 to 3, while
        // "a..b" is a single segment of length 4 and passes.
        if (end - start == 2 && path.compare(start, 2, "..") == 0)
            throw Error("resource path \"" + path + "\" is refused: \"..\" is not allowed");
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
}

std::optional<std::string> Resources::TryLoadText(const std::string& path) {
    CheckPath(path);
    // The first candidate that can be read wins, so the order of this list decides between files
    // that differ only in extension.
    for (const char* ext : {"", ".json", ".txt"}) {
        if (auto text = ReadFile(fs::path(Root()) / (path + ext))) return text;
    }
    return std::nullopt;
}

std::string Resources::LoadText(const std::string& path) {
    if (auto text = TryLoadText(path)) return *text;
    throw Error("resource \"" + path + "\" not found in " + Root());
}

Sprite Resources::LoadSprite(const std::string& path) {
    CheckPath(path);
    // Checked before the disk, so a procedural sprite hides a file of the same path.
    if (ProceduralSprites().count(path)) return {path, ""};
    fs::path file = fs::path(Root()) / (path + ".png");
    std::error_code ec;
    if (fs::is_regular_file(file, ec)) return {path, file.string()};
    throw Error("sprite \"" + path + "\" not found (no " + file.string() + " and no procedural sprite)");
}

void Resources::RegisterSprite(const std::string& path) { ProceduralSprites().insert(path); }

// Registering a path again overwrites the template in place. References and pointers handed out
// earlier stay valid, since std::map does not move its nodes, but they then see the new builder.
void Resources::RegisterTemplate(const std::string& path, Template t) { Templates()[path] = std::move(t); }

const Template& Resources::LoadTemplate(const std::string& path) {
    CheckPath(path);
    auto it = Templates().find(path);
    if (it == Templates().end()) throw Error("template \"" + path + "\" is not registered");
    return it->second;
}

bool Resources::HasTemplate(const std::string& path) { return Templates().count(path) != 0; }

// Does not call CheckPath: an unregistered path, even a malformed one, gives nullptr instead of an
// exception.
const Template* Resources::FindTemplate(const std::string& path) {
    auto it = Templates().find(path);
    return it == Templates().end() ? nullptr : &it->second;
}

} // namespace engine
