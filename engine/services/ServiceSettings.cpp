/*
 * Builds a name-to-text map in two passes over the same list of keys: the JSON file first, then
 * the environment. Fields outside that list are ignored, and a missing file simply leaves the
 * first pass empty.
 */
#include "engine/services/ServiceSettings.h"

#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace engine {

std::filesystem::path ServiceSettings::DefaultFile() {
    // An empty folder stays empty; appending the name to it would give a relative path, looked up
    // in the working directory.
    const std::filesystem::path folder = SettingsStore::Current().DataFolder();
    return folder.empty() ? folder : folder / "services.json";
}

ServiceSettings ServiceSettings::Load(const std::filesystem::path& file, const std::vector<Key>& keys) {
    ServiceSettings s;
    std::error_code ec;
    if (!file.empty() && std::filesystem::is_regular_file(file, ec)) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        // With exceptions turned off, malformed text gives a discarded value, which the next check
        // catches.
        nlohmann::json root = nlohmann::json::parse(text.str(), nullptr, false);
        if (root.is_discarded() || !root.is_object()) {
            Log::Error("service settings ", file.string(), ": not a JSON object; file ignored");
        } else {
            for (const Key& k : keys) {
                auto it = root.find(k.name);
                if (it == root.end() || it->is_null()) continue;
                if (it->is_string()) s.values_[k.name] = it->get<std::string>();
                else if (it->is_number_integer()) s.values_[k.name] = std::to_string(it->get<int64_t>());
                else Log::Error("service settings ", file.string(), ": field \"", k.name, "\" must be a text; skipped");
            }
        }
    }
    for (const Key& k : keys) {
        if (k.env.empty()) continue;
        // An empty variable counts as unset, so it cannot blank a value from the file.
        if (const char* v = std::getenv(k.env.c_str()); v && *v) s.values_[k.name] = v;
    }
    return s;
}

std::string ServiceSettings::Get(const std::string& name) const {
    auto it = values_.find(name);
    return it == values_.end() ? std::string() : it->second;
}

} // namespace engine
