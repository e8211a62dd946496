// The settings store on an embedded SQLite file: reads from memory, one transaction per flush.
#pragma once
#include "engine/store/SettingValue.h"
#include "engine/store/SettingsStore.h"

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

/// How a SqliteSettingsStore reaches its file.
struct SqliteStoreOptions {
    /// The SQLite file layer by name; empty for the system's (tests give FaultyFileLayer::kName).
    std::string fileLayer;
    /// Seconds between two tries to open a file that could not be opened for writing; 0 tries every flush.
    double reopenSeconds = 5.0;
};

/// Every value is loaded into memory at open; writes change memory at once and reach the file at the
/// next Flush, all in one transaction (WAL journal, synchronous=NORMAL: a committed flush survives a
/// killed process; a power cut may lose the last few flushes but never leaves a half-written one).
/// Nothing here throws. Only a file shown to be damaged or foreign (not a database, not ours, a failed
/// check of its pages) is moved aside and a fresh one started; a single unreadable row is dropped. For
/// any other fault (full disk, unreadable or read-only file) the file is kept as it is, what can be read
/// is loaded, play goes on in memory (IsSaving() false) and later flushes try again to open and write
/// it, keeping every pending change. All of it is logged naming the file.
class SqliteSettingsStore final : public SettingsStore {
public:
    /// Name of the database file inside a data folder.
    static constexpr const char* kFileName = "settings.db";
    /// The folder an application keeps its data in, `appFolder` being its own folder's name:
    /// $XDG_DATA_HOME/appFolder when that is an absolute path, else ~/.local/share/appFolder ($HOME, or
    /// the account's home when HOME is unset).
    static std::filesystem::path DefaultDataDir(std::string_view appFolder);

    /// Opens or creates the store. `location` is a data folder (created when missing) that holds
    /// kFileName, or the database file itself when it ends in ".db"; empty is the working folder.
    explicit SqliteSettingsStore(const std::filesystem::path& location, SqliteStoreOptions options = {});
    /// The flush at quit: what cannot be written then is lost, and that is an error in the log.
    ~SqliteSettingsStore() override;
    SqliteSettingsStore(const SqliteSettingsStore&) = delete;
    SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

    int GetInt(const std::string& key, int def = 0) const override;
    float GetFloat(const std::string& key, float def = 0.0f) const override;
    std::string GetString(const std::string& key, const std::string& def = "") const override;
    void SetInt(const std::string& key, int value) override;
    /// NaN is refused (logged, key unchanged): SQLite cannot keep it.
    void SetFloat(const std::string& key, float value) override;
    void SetString(const std::string& key, const std::string& value) override;
    bool HasKey(const std::string& key) const override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    /// Commits pending changes in one transaction; does nothing when none are pending. When the file is
    /// not open for writing it first tries to open it (at most every reopenSeconds). On failure every
    /// change stays pending; the first failure of a run is an error in the log, the others debug lines.
    void Flush() override;
    bool IsSaving() const override { return db_ != nullptr && !failing_; }
    std::filesystem::path DataFolder() const override { return file_.parent_path(); }

    /// Runs after every committed flush (the browser copies the file to its persistent storage then).
    void SetOnCommit(std::function<void()> onCommit) { onCommit_ = std::move(onCommit); }

    /// The database file (also when it could not be used and the store runs on memory).
    const std::filesystem::path& FilePath() const { return file_; }
    /// True while the file is open for writing (flushes may still fail, see IsSaving).
    bool IsPersistent() const { return db_ != nullptr; }
    /// True when the file's values were loaded, read-only included (or there was no file to load).
    bool IsLoaded() const { return loaded_; }
    /// Where a damaged file was moved at open; empty when none was.
    const std::filesystem::path& MovedAsidePath() const { return movedAside_; }
    /// Changes not yet committed: changed or deleted keys, plus one for a pending delete-all.
    std::size_t PendingChanges() const { return dirty_.size() + (deleteAllPending_ ? 1 : 0); }

private:
    enum class OpenResult { Ok, ReadOnly, Damaged, Unavailable };
    void Open();
    OpenResult TryOpen(bool load, bool readOnly, bool immutable, std::string& reason);
    bool HasContent() const;
    void Close();
    void Set(const std::string& key, SettingValue value);
    const SettingValue* Find(const std::string& key) const;
    bool WriteDirty(std::string& error);

    std::filesystem::path file_;
    std::filesystem::path movedAside_;
    SqliteStoreOptions options_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* deleteKey_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
    std::unordered_map<std::string, SettingValue> values_;
    std::unordered_set<std::string> dirty_;
    bool deleteAllPending_ = false;
    bool loaded_ = false;   ///< the file's content is known: later writes into it lose nothing
    bool mayRetry_ = true;  ///< a later flush may open the file and write into it
    bool failing_ = false;  ///< the last try to open or flush failed; the next failure is not logged again
    std::chrono::steady_clock::time_point lastTry_{};
    std::function<void()> onCommit_;
};

} // namespace engine
