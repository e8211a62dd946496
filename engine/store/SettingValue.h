// One stored value and the typed reads over it that both stores share.
#pragma once
#include <string>
#include <variant>

namespace engine {

/// The three kinds a key can hold; the alternative in use is the key's kind.
using SettingValue = std::variant<int, float, std::string>;

/// The value as T when it holds that kind, else def.
template <class T> T SettingAs(const SettingValue* v, const T& def) {
    if (v == nullptr) return def;
    const T* p = std::get_if<T>(v);
    return p ? *p : def;
}

} // namespace engine
