#include "engine/store/SqliteSettingsStore.h"

#include "engine/core/Log.h"

#include <sqlite3.h>

#include <chrono>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <pwd.h>
#include <system_error>
#include <vector>
#include <unistd.h>

namespace fs = std::filesystem;

namespace engine {
namespace {

// Marks the file as ours, so that a foreign database at our path is set aside rather than written into.
constexpr int kApplicationId = 0x42574C4B; // "BWLK"
constexpr int kSchemaVersion = 1;
// The one table, exactly as created; a file of ours holds nothing else.
constexpr const char* kTableSql = "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL,"
                                  " kind INTEGER NOT NULL CHECK(kind BETWEEN 0 AND 2), value NOT NULL) WITHOUT ROWID";
enum Kind { KindInt = 0, KindFloat = 1, KindString = 2 };

// Short enough that a frame never stalls for long when another process holds the file.
constexpr int kBusyTimeoutMs = 100;

std::string Message(sqlite3* db, int rc) {
    return std::string(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)) + " (code " + std::to_string(rc) + ")";
}

// Only these say that the file itself is bad; a full disk, a denied or failed read, a busy or read-only
// file say nothing about its content, and such a file must be kept as it is.
bool ShowsDamage(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_FORMAT;
}

// A quick check that only found rows breaking the table's own rules (a kind outside 0-2, a missing
// value): the pages are sound, and the rows are dropped one by one when they are read.
bool OnlyRowFaults(const std::string& report) {
    size_t start = 0;
    while (start < report.size()) {
        size_t end = report.find('\n', start);
        if (end == std::string::npos) end = report.size();
        const std::string line = report.substr(start, end - start);
        if (line.rfind("CHECK constraint failed in settings", 0) != 0 && line.rfind("NULL value in settings.", 0) != 0)
            return false;
        start = end + 1;
    }
    return true;
}

// A file name as an SQLite URI, for opening with parameters.
std::string Uri(const fs::path& file, const char* params) {
    std::string uri = "file:";
    for (char c : file.string()) {
        if (c == '%' || c == '?' || c == '#') {
            static const char* hex = "0123456789ABCDEF";
            uri += '%';
            uri += hex[(static_cast<unsigned char>(c) >> 4) & 15];
            uri += hex[static_cast<unsigned char>(c) & 15];
        } else {
            uri += c;
        }
    }
    return uri + "?" + params;
}

// Runs one statement that returns at most one row and gives the first column of it as text.
int QueryText(sqlite3* db, const char* sql, std::string& out) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(st);
    if (rc == SQLITE_ROW) {
        const unsigned char* t = sqlite3_column_text(st, 0);
        out = t ? reinterpret_cast<const char*>(t) : "";
        rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
        out.clear();
        rc = SQLITE_OK;
    }
    sqlite3_finalize(st);
    return rc;
}

std::string Timestamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    localtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

fs::path WithSuffix(const fs::path& p, const std::string& suffix) { return fs::path(p.string() + suffix); }

// Moves the file and its journal files aside under one new name, keeping them a pair that SQLite can
// still open together. Returns the new path of the main file, or empty when it could not be moved.
fs::path MoveAside(const fs::path& file, std::string& error) {
    const std::string base = file.string() + ".damaged-" + Timestamp();
    fs::path target = base;
    std::error_code ec;
    for (int n = 2; fs::exists(target, ec) || fs::exists(WithSuffix(target, "-wal"), ec); ++n)
        target = base + "-" + std::to_string(n);
    if (fs::exists(file, ec)) {
        fs::rename(file, target, ec);
        if (ec) {
            error = ec.message();
            return {};
        }
    }
    for (const char* journal : {"-wal", "-shm", "-journal"}) {
        const fs::path j = WithSuffix(file, journal);
        if (!fs::exists(j, ec)) continue;
        fs::rename(j, WithSuffix(target, journal), ec);
        // A stale journal left next to a fresh file could be replayed into it, so it must not stay.
        if (ec) fs::remove(j, ec);
    }
    return target;
}

} // namespace

fs::path SqliteSettingsStore::DefaultDataDir(std::string_view appFolder) {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg && fs::path(xdg).is_absolute()) return fs::path(xdg) / appFolder;
    const char* home = std::getenv("HOME");
    if (!(home && *home)) {
        const passwd* pw = getpwuid(getuid());
        home = pw && pw->pw_dir && *pw->pw_dir ? pw->pw_dir : ".";
    }
    return fs::path(home) / ".local" / "share" / appFolder;
}

SqliteSettingsStore::SqliteSettingsStore(const fs::path& location, SqliteStoreOptions options)
    : options_(std::move(options)) {
    const fs::path where = location.empty() ? fs::path(".") : location;
    file_ = where.extension() == ".db" ? where : where / kFileName;
    lastTry_ = std::chrono::steady_clock::now();
    const bool hadContent = HasContent();

    std::error_code ec;
    if (file_.has_parent_path()) fs::create_directories(file_.parent_path(), ec);
    if (ec) {
        loaded_ = true; // no folder, so no file and nothing to lose by creating one later
        failing_ = true;
        Log::Error("settings store: cannot create the data folder \"", file_.parent_path().string(), "\" (",
                   ec.message(), "); settings are kept in memory only until it can be created");
        return;
    }

    std::string reason;
    OpenResult r = TryOpen(true, false, false, reason);
    if (r == OpenResult::Damaged) {
        std::string moveError;
        movedAside_ = MoveAside(file_, moveError);
        if (movedAside_.empty()) {
            mayRetry_ = false;
            failing_ = true;
            Log::Error("settings store: \"", file_.string(), "\" cannot be used (", reason,
                       ") and cannot be moved aside (", moveError,
                       "); it is left untouched and settings are kept in memory only");
            return;
        }
        Log::Error("settings store: \"", file_.string(), "\" cannot be used (", reason, "); moved it to \"",
                   movedAside_.string(), "\" and starting a fresh store");
        r = TryOpen(true, false, false, reason);
    }
    if (r == OpenResult::Ok) return;
    failing_ = true;
    if (r != OpenResult::ReadOnly && hadContent) {
        // Load what can be read; a folder that is read-only may still let the file be read as it stands.
        std::string why;
        r = TryOpen(true, true, false, why);
        if (r != OpenResult::ReadOnly) r = TryOpen(true, true, true, why);
    }
    if (r == OpenResult::ReadOnly) {
        Log::Error("settings store: \"", file_.string(), "\" cannot be written (", reason,
                   "); its progress is loaded and play goes on, but nothing is saved until it can be written");
        return;
    }
    loaded_ = !hadContent;
    mayRetry_ = loaded_;
    if (loaded_)
        Log::Error("settings store: cannot open \"", file_.string(), "\" (", reason,
                   "); settings are kept in memory only and saved once the file can be opened");
    else
        Log::Error("settings store: cannot open or read \"", file_.string(), "\" (", reason,
                   "); it is kept untouched and read again at the next start, settings are kept in memory only"
                   " and the progress of this session cannot be saved");
}

SqliteSettingsStore::~SqliteSettingsStore() {
    lastTry_ = {}; // the last chance: try the file once more whatever the interval
    Flush();
    if (PendingChanges() > 0)
        Log::Error("settings store: at quit ", PendingChanges(), " changes could not be saved to \"", file_.string(),
                   "\"; they are lost");
    Close();
}

// A file that cannot even be looked at may hold progress: only a file known to be absent or empty counts
// as having none, so that writing into it later can lose nothing.
bool SqliteSettingsStore::HasContent() const {
    for (const char* suffix : {"", "-wal"}) {
        const fs::path p = WithSuffix(file_, suffix);
        std::error_code ec;
        const fs::file_status st = fs::status(p, ec);
        if (st.type() == fs::file_type::not_found) continue;
        if (ec) return true;
        const auto size = fs::file_size(p, ec);
        if (ec || size > 0) return true;
    }
    return false;
}

void SqliteSettingsStore::Close() {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(deleteKey_);
    sqlite3_finalize(deleteAll_);
    upsert_ = deleteKey_ = deleteAll_ = nullptr;
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

SqliteSettingsStore::OpenResult SqliteSettingsStore::TryOpen(bool load, bool readOnly, bool immutable,
                                                             std::string& reason) {
    if (load) values_.clear();
    sqlite3* db = nullptr;
    int flags = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    std::string name = file_.string();
    if (immutable) {
        // Reads the file as it stands, without the lock files a read-only folder cannot hold.
        name = Uri(file_, "immutable=1");
        flags |= SQLITE_OPEN_URI;
    }
    int rc = sqlite3_open_v2(name.c_str(), &db, flags,
                             options_.fileLayer.empty() ? nullptr : options_.fileLayer.c_str());
    std::vector<std::string> badRows;
    // Every failure below closes the handle and says whether the file itself is at fault.
    auto fail = [&](int code, std::string why) {
        reason = std::move(why);
        if (load) values_.clear();
        sqlite3_close(db);
        return ShowsDamage(code) ? OpenResult::Damaged : OpenResult::Unavailable;
    };
    if (rc != SQLITE_OK) return fail(rc, Message(db, rc));
    // Until the file is known to be ours, closing must not fold its write-ahead log into it: a damaged or
    // foreign file is set aside together with its journals, as they were.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    const bool ro = readOnly || sqlite3_db_readonly(db, "main") == 1;
    if (ro && !readOnly) reason = "the file is read-only";

    // Only reads until the file is known to be ours: a foreign file must be set aside byte for byte.
    std::string text, appId, version, objects;
    if ((rc = QueryText(db, "PRAGMA application_id", appId)) != SQLITE_OK ||
        (rc = QueryText(db, "PRAGMA user_version", version)) != SQLITE_OK ||
        (rc = QueryText(db, "SELECT count(*) FROM sqlite_schema", objects)) != SQLITE_OK)
        return fail(rc, Message(db, rc));

    if (objects == "0" && appId == "0") {
        if (ro) {
            sqlite3_close(db);
            if (load) loaded_ = true;
            return OpenResult::ReadOnly; // an empty file: nothing to load
        }
        const std::string create = std::string("BEGIN IMMEDIATE;") + kTableSql + ";"
                                   "PRAGMA application_id=" + std::to_string(kApplicationId) + ";"
                                   "PRAGMA user_version=" + std::to_string(kSchemaVersion) + ";"
                                   "COMMIT;";
        if ((rc = sqlite3_exec(db, create.c_str(), nullptr, nullptr, nullptr)) != SQLITE_OK)
            return fail(rc, "cannot create the table: " + Message(db, rc));
    } else if (appId != std::to_string(kApplicationId) || version != std::to_string(kSchemaVersion)) {
        return fail(SQLITE_FORMAT, "not a settings file of this game or of another version (application id " +
                                       appId + ", version " + version + ")");
    } else {
        // Our id on a file whose table is not ours (changed rules, extra triggers or indexes) is foreign too:
        // its rules could refuse every write or drop rows behind our back.
        std::string table;
        if ((rc = QueryText(db, "SELECT group_concat(sql, ';') FROM sqlite_schema", table)) != SQLITE_OK)
            return fail(rc, Message(db, rc));
        if (table != kTableSql) return fail(SQLITE_FORMAT, "its table is not the one this game writes");
        if ((rc = QueryText(db, "PRAGMA quick_check", text)) != SQLITE_OK) return fail(rc, Message(db, rc));
        if (text != "ok" && !OnlyRowFaults(text)) {
            // The report lists every bad cell; its start is enough to tell what happened.
            for (char& c : text) c = c == '\n' ? ' ' : c;
            if (text.size() > 160) text = text.substr(0, 160) + "...";
            return fail(SQLITE_CORRUPT, "failed the quick check: " + text);
        }
    }

    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);

    if (!ro) {
#ifdef __EMSCRIPTEN__
        // The browser's file system has no shared memory for a write-ahead log: a rollback journal instead.
        const std::string journal = "delete";
#else
        const std::string journal = "wal";
#endif
        if ((rc = QueryText(db, ("PRAGMA journal_mode=" + journal).c_str(), text)) != SQLITE_OK)
            return fail(rc, Message(db, rc));
        if (text != journal)
            Log::Warn("settings store: \"", file_.string(), "\" cannot use a write-ahead log (journal mode ", text,
                      "); flushes are slower but still safe");
        if ((rc = sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr)) != SQLITE_OK)
            return fail(rc, Message(db, rc));
    }

    if (load) {
        sqlite3_stmt* select = nullptr;
        rc = sqlite3_prepare_v2(db, "SELECT key, kind, value FROM settings", -1, &select, nullptr);
        if (rc != SQLITE_OK) return fail(rc, "unexpected table layout: " + Message(db, rc));
        while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
            const char* k = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
            std::string key(k ? k : "", static_cast<size_t>(sqlite3_column_bytes(select, 0)));
            const bool kindIsInt = sqlite3_column_type(select, 1) == SQLITE_INTEGER;
            const sqlite3_int64 kind = sqlite3_column_int64(select, 1);
            const int type = sqlite3_column_type(select, 2);
            if (!kindIsInt || kind < KindInt || kind > KindString) {
                Log::Error("settings store: \"", file_.string(), "\" key \"", key, "\": field kind is not 0, 1 or 2",
                           "; the row is dropped and the key reads as its default");
                badRows.push_back(std::move(key));
                continue;
            }
            bool ok = false;
            if (kind == KindInt && type == SQLITE_INTEGER) {
                const sqlite3_int64 v = sqlite3_column_int64(select, 2);
                if ((ok = v >= INT_MIN && v <= INT_MAX)) values_[key] = static_cast<int>(v);
            } else if (kind == KindFloat && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
                values_[key] = static_cast<float>(sqlite3_column_double(select, 2));
                ok = true;
            } else if (kind == KindString && type == SQLITE_TEXT) {
                const char* t = reinterpret_cast<const char*>(sqlite3_column_text(select, 2));
                values_[key] = std::string(t ? t : "", static_cast<size_t>(sqlite3_column_bytes(select, 2)));
                ok = true;
            }
            if (!ok)
                Log::Error("settings store: \"", file_.string(), "\" key \"", key, "\": field value does not hold a ",
                           kind == KindInt ? "32-bit int" : kind == KindFloat ? "float" : "text",
                           "; the key reads as its default");
        }
        sqlite3_finalize(select);
        if (rc != SQLITE_DONE) return fail(rc, "cannot read the settings: " + Message(db, rc));
        // A dropped row goes from the file at the next flush that can write.
        for (auto& key : badRows) dirty_.insert(std::move(key));
        loaded_ = true;
    }
    if (ro) {
        sqlite3_close(db);
        return OpenResult::ReadOnly;
    }

    db_ = db;
    auto prepare = [&](const char* sql, sqlite3_stmt** st) {
        rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, st, nullptr);
        return rc == SQLITE_OK;
    };
    if (!prepare("INSERT INTO settings(key, kind, value) VALUES(?1, ?2, ?3)"
                 " ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                 &upsert_) ||
        !prepare("DELETE FROM settings WHERE key = ?1", &deleteKey_) || !prepare("DELETE FROM settings", &deleteAll_)) {
        reason = "unexpected table layout: " + Message(db, rc);
        if (load) values_.clear();
        Close();
        return OpenResult::Unavailable;
    }
    return OpenResult::Ok;
}

void SqliteSettingsStore::Open() {
    std::error_code ec;
    if (file_.has_parent_path()) fs::create_directories(file_.parent_path(), ec);
    if (ec) return;
    std::string reason;
    const OpenResult r = TryOpen(false, false, false, reason);
    if (r == OpenResult::Ok) {
        Log::Info("settings store: \"", file_.string(), "\" can be written again; ", PendingChanges(),
                  " pending changes are saved now");
    } else if (r == OpenResult::Damaged) {
        mayRetry_ = false;
        Log::Error("settings store: \"", file_.string(), "\" now shows damage (", reason,
                   "); it is left untouched and the progress of this session cannot be saved");
    } else {
        Log::Debug("settings store: \"", file_.string(), "\" still cannot be opened for writing (", reason, ")");
    }
}

const SettingValue* SqliteSettingsStore::Find(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

int SqliteSettingsStore::GetInt(const std::string& key, int def) const { return SettingAs(Find(key), def); }
float SqliteSettingsStore::GetFloat(const std::string& key, float def) const {
    return SettingAs(Find(key), def);
}
std::string SqliteSettingsStore::GetString(const std::string& key, const std::string& def) const {
    return SettingAs(Find(key), def);
}
bool SqliteSettingsStore::HasKey(const std::string& key) const { return values_.count(key) != 0; }

void SqliteSettingsStore::Set(const std::string& key, SettingValue value) {
    values_[key] = std::move(value);
    // Kept also while no file is open: a later flush that can open it writes them all.
    dirty_.insert(key);
}
void SqliteSettingsStore::SetInt(const std::string& key, int value) { Set(key, value); }
void SqliteSettingsStore::SetString(const std::string& key, const std::string& value) { Set(key, value); }
void SqliteSettingsStore::SetFloat(const std::string& key, float value) {
    if (std::isnan(value)) {
        Log::Error("settings store: refused NaN for float key \"", key, "\"; the key keeps its value");
        return;
    }
    Set(key, value);
}

void SqliteSettingsStore::DeleteKey(const std::string& key) {
    values_.erase(key);
    // Marked even when not in memory: the file may hold an unreadable row under that key.
    dirty_.insert(key);
}

void SqliteSettingsStore::DeleteAll() {
    values_.clear();
    dirty_.clear();
    deleteAllPending_ = true;
}

bool SqliteSettingsStore::WriteDirty(std::string& error) {
    auto run = [&](sqlite3_stmt* st) {
        const int rc = sqlite3_step(st);
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        if (rc != SQLITE_DONE) error = Message(db_, rc);
        return rc == SQLITE_DONE;
    };
    if (deleteAllPending_ && !run(deleteAll_)) return false;
    for (const std::string& key : dirty_) {
        const SettingValue* v = Find(key);
        sqlite3_stmt* st = v ? upsert_ : deleteKey_;
        sqlite3_bind_text64(st, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
        if (v) {
            sqlite3_bind_int(st, 2, static_cast<int>(v->index()));
            if (const int* i = std::get_if<int>(v)) sqlite3_bind_int(st, 3, *i);
            else if (const float* f = std::get_if<float>(v)) sqlite3_bind_double(st, 3, *f);
            else {
                const std::string& s = std::get<std::string>(*v);
                sqlite3_bind_text64(st, 3, s.data(), s.size(), SQLITE_STATIC, SQLITE_UTF8);
            }
        }
        if (!run(st)) {
            error = "key \"" + key + "\": " + error;
            return false;
        }
    }
    return true;
}

void SqliteSettingsStore::Flush() {
    if (!db_) {
        if (!mayRetry_) return;
        const auto now = std::chrono::steady_clock::now();
        if (now - lastTry_ < std::chrono::duration<double>(options_.reopenSeconds)) return;
        lastTry_ = now;
        Open();
        if (!db_) return;
    }
    if (PendingChanges() == 0) {
        failing_ = false;
        return;
    }
    std::string error;
    int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    bool ok = rc == SQLITE_OK;
    if (!ok) error = Message(db_, rc);
    if (ok) ok = WriteDirty(error);
    if (ok) {
        rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
        if (!(ok = rc == SQLITE_OK)) error = Message(db_, rc);
    }
    if (!ok) {
        if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        const std::string msg = Log::Join("settings store: flush to \"", file_.string(), "\" failed (", error,
                                          "); ", PendingChanges(), " changes are kept for the next flush");
        // A file that stays unwritable would otherwise log once per frame.
        if (failing_) Log::Debug(msg);
        else Log::Error(msg);
        failing_ = true;
        return;
    }
    if (failing_) Log::Info("settings store: flush to \"", file_.string(), "\" works again");
    failing_ = false;
    dirty_.clear();
    deleteAllPending_ = false;
    if (onCommit_) onCommit_();
}

} // namespace engine
