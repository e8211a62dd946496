// The persistent settings store: ints, floats and texts by key, with defaults for missing keys.
#pragma once
#include <filesystem>
#include <string>

namespace engine {

/// Reads come from memory and never fail; a key holds one kind of value, and reading it as another
/// kind returns the default. Writes are visible at once and reach the disk at the next Flush.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    virtual int GetInt(const std::string& key, int def = 0) const = 0;
    virtual float GetFloat(const std::string& key, float def = 0.0f) const = 0;
    virtual std::string GetString(const std::string& key, const std::string& def = "") const = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual void SetFloat(const std::string& key, float value) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual bool HasKey(const std::string& key) const = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void DeleteAll() = 0;
    /// Commits every change since the last flush (one transaction). Called once per frame and on pause
    /// and quit by the app loop.
    virtual void Flush() = 0;
    /// False while changes cannot reach lasting storage (the file cannot be opened or written: a full
    /// disk, an unreadable or read-only file). Play goes on in memory and the store keeps trying.
    virtual bool IsSaving() const { return true; }
    /// The folder the store keeps its file in, where the application's other data files belong too;
    /// empty for a store without one (memory).
    virtual std::filesystem::path DataFolder() const { return {}; }

    /// The store the game uses. Tests and the app install one; before that a memory store serves.
    static SettingsStore& Current();
    /// Installs a store (not owned; nullptr restores the built-in memory store).
    static void SetCurrent(SettingsStore* store);
};

} // namespace engine
