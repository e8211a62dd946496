// The SQLite store opening any bytes as its file: it must never crash, and whatever it keeps it reads back.
#include "FuzzSupport.h"

#include "engine/store/SqliteSettingsStore.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    namespace fs = std::filesystem;
    static const fs::path dir = fs::temp_directory_path() / ("bulwark_fuzz_store_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    {
        std::ofstream out(dir / engine::SqliteSettingsStore::kFileName, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    bool saved = false;
    {
        engine::SqliteSettingsStore s(dir, {"", 0.0});
        (void)s.GetInt("recentlevel");
        (void)s.GetString("Gold");
        (void)s.GetFloat("AutomaticMode");
        s.SetInt("fuzz", 7);
        s.SetString("text", "value");
        s.Flush();
        saved = s.IsSaving() && s.PendingChanges() == 0;
    }
    {
        engine::SqliteSettingsStore s(dir, {"", 0.0});
        if (saved && s.GetInt("fuzz") != 7) __builtin_trap(); // a committed write was lost
    }
    fs::remove_all(dir);
    return 0;
}
