/*
 * Keeps settings in memory only, so they vanish with the object. The getters share one lookup and
 * leave it to SettingAs to choose between the found value and the default.
 */
#include "engine/store/MemorySettingsStore.h"

#include "engine/core/Log.h"

#include <cmath>

namespace engine {

// Returns a pointer into the store, null for a missing key; the getters use it at once, before
// anything can change the entry.
const SettingValue* MemorySettingsStore::Find(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

int MemorySettingsStore::GetInt(const std::string& key, int def) const { return SettingAs(Find(key), def); }
float MemorySettingsStore::GetFloat(const std::string& key, float def) const {
    return SettingAs(Find(key), def);
}
std::string MemorySettingsStore::GetString(const std::string& key, const std::string& def) const {
    return SettingAs(Find(key), def);
}

void MemorySettingsStore::SetInt(const std::string& key, int value) { values_[key] = value; }
void MemorySettingsStore::SetFloat(const std::string& key, float value) {
    // Refusing leaves an existing value as it was and creates no entry for a new key. Infinities
    // pass this check.
    if (std::isnan(value)) {
        Log::Error("settings store: refused NaN for float key \"", key, "\"; the key keeps its value");
        return;
    }
    values_[key] = value;
}
void MemorySettingsStore::SetString(const std::string& key, const std::string& value) { values_[key] = value; }
bool MemorySettingsStore::HasKey(const std::string& key) const { return values_.count(key) != 0; }
void MemorySettingsStore::DeleteKey(const std::string& key) { values_.erase(key); }
void MemorySettingsStore::DeleteAll() { values_.clear(); }

} // namespace engine
