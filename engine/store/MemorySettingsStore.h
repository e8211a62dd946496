// A settings store that lives only in memory: for tests and as the fallback when no file can be used.
#pragma once
#include "engine/store/SettingValue.h"
#include "engine/store/SettingsStore.h"

#include <unordered_map>

namespace engine {

/// Same rules as every store; Flush does nothing. NaN floats are refused (logged, key unchanged) so that
/// it behaves like the file store, which cannot keep them.
class MemorySettingsStore final : public SettingsStore {
public:
    int GetInt(const std::string& key, int def = 0) const override;
    float GetFloat(const std::string& key, float def = 0.0f) const override;
    std::string GetString(const std::string& key, const std::string& def = "") const override;
    void SetInt(const std::string& key, int value) override;
    void SetFloat(const std::string& key, float value) override;
    void SetString(const std::string& key, const std::string& value) override;
    bool HasKey(const std::string& key) const override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    void Flush() override {}

private:
    const SettingValue* Find(const std::string& key) const;
    std::unordered_map<std::string, SettingValue> values_;
};

} // namespace engine
