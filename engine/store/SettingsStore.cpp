/*
 * Resolves the current store through one shared pointer, where null selects the built-in memory
 * store.
 */
#include "engine/store/SettingsStore.h"

#include "engine/store/MemorySettingsStore.h"

namespace engine {
namespace {
SettingsStore*& Installed() {
    static SettingsStore* store = nullptr;
    return store;
}
} // namespace

SettingsStore& SettingsStore::Current() {
    // Static, so values written here are still there after another store is installed and later
    // removed.
    static MemorySettingsStore builtin;
    SettingsStore* s = Installed();
    return s ? *s : builtin;
}

void SettingsStore::SetCurrent(SettingsStore* store) { Installed() = store; }

} // namespace engine
