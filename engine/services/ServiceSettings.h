// Identifiers and keys of outside services, read from a JSON settings file and the environment.
#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace engine {

/// Values are texts; a key that is set nowhere reads as "". The environment wins over the file, so a
/// build or a shell can supply identifiers without editing files. Never throws: a file that is not a
/// JSON object, or a field that is not a text or a number, is logged as an error naming the file and
/// the field and skipped. Values are never logged (some are credentials).
class ServiceSettings {
public:
    /// One setting: its name in the file and the environment variable that overrides it.
    struct Key {
        std::string name;
        std::string env;
    };
    /// The usual file: "services.json" in the data folder of the current settings store; empty (no
    /// file) when that store keeps no folder.
    static std::filesystem::path DefaultFile();
    /// Reads the keys from the file (when it exists) and then from the environment.
    static ServiceSettings Load(const std::filesystem::path& file, const std::vector<Key>& keys);

    /// The value, "" when the key is set nowhere.
    std::string Get(const std::string& name) const;
    bool Has(const std::string& name) const { return values_.count(name) != 0; }
    void Set(const std::string& name, std::string value) { values_[name] = std::move(value); }

private:
    std::map<std::string, std::string> values_;
};

} // namespace engine
