// The resource loader: packaged assets by path below one assets folder.
#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace engine {

class GameObject;

/// A template object: a named builder that fills a fresh root object with components and children.
/// Scene::Instantiate runs it; content/ registers them by path.
struct Template {
    std::string name;                           ///< the name every instance gets (the pool keys on it)
    std::function<void(GameObject& root)> build; ///< fills the root; may create children
    explicit operator bool() const { return static_cast<bool>(build); }
};

/// A sprite reference: the path it was loaded from and, for files, the file on disk. Drawing is the
/// renderer's business; procedural sprites have an empty file.
struct Sprite {
    std::string path;
    std::string file;
    bool operator==(const Sprite&) const = default;
};

/// Paths are relative, '/'-separated and carry no extension ("Config/LevelConfig"). A path from data is
/// confined to the assets folder: absolute paths, ".." segments and backslashes are refused.
class Resources {
public:
    /// The assets folder in use. Found in this order: SetRoot, $BULWARK_ASSETS, "assets" next to the
    /// executable, "assets" in the working directory.
    static const std::string& Root();
    static void SetRoot(const std::string& dir);

    /// Throws engine::Error when the path is refused.
    static void CheckPath(const std::string& path);
    /// The text of "<root>/<path>" with any of the extensions "", ".json", ".txt". Throws engine::Error
    /// naming the path when it is missing or refused.
    static std::string LoadText(const std::string& path);
    /// Like LoadText, but nothing instead of an error for a missing file (refused paths still throw).
    static std::optional<std::string> TryLoadText(const std::string& path);

    /// A sprite: a ".png" file below the root, or a procedural sprite registered under that path.
    /// Throws engine::Error naming the path when neither exists.
    static Sprite LoadSprite(const std::string& path);
    static void RegisterSprite(const std::string& path);

    /// Template registry, filled by content/.
    static void RegisterTemplate(const std::string& path, Template t);
    /// Throws engine::Error naming the path for an unknown template.
    static const Template& LoadTemplate(const std::string& path);
    static bool HasTemplate(const std::string& path);
    /// The registered template, or nullptr when none is registered under that path.
    static const Template* FindTemplate(const std::string& path);
};

} // namespace engine
