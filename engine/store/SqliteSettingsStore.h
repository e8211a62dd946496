// The settings store on an embedded SQLite file: reads from memory, one transaction per flush.
#pragma once
#include "engine/store/SettingValue.h"
#include "engine/store/SettingsStore.h"

#include <cstddef>
#include <filesystem>
#include <unordered_map>
#include <unordered_set>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

/// Every value is loaded into memory at open; writes change memory at once and reach the file at the
/// next Flush, all in one transaction (WAL journal, synchronous=NORMAL: a committed flush survives a
/// killed process; a power cut may lose the last few flushes but never leaves a half-written one).
/// Nothing here throws: a file that is damaged is moved aside and a fresh one started; when no file
/// can be used at all the store keeps working on memory only. Both are logged as errors naming the file.
class SqliteSettingsStore final : public SettingsStore {
public:
    /// Name of the database file inside a data folder.
    static constexpr const char* kFileName = "settings.db";
    /// The folder the game keeps its data in: $XDG_DATA_HOME/bulwark when that is an absolute path,
    /// else ~/.local/share/bulwark ($HOME, or the account's home when HOME is unset).
    static std::filesystem::path DefaultDataDir();

    /// Opens or creates the store. `location` is a data folder (created when missing) that holds
    /// kFileName, or the database file itself when it ends in ".db".
    explicit SqliteSettingsStore(const std::filesystem::path& location = DefaultDataDir());
    /// Flushes what is pending, then closes the file.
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
    /// Commits pending changes in one transaction; does nothing when none are pending. On failure the
    /// error is logged (once per run of failures) and every change stays pending for the next flush.
    void Flush() override;

    /// The database file (also when it could not be used and the store runs on memory).
    const std::filesystem::path& FilePath() const { return file_; }
    /// False when no file could be used and values last only as long as this object.
    bool IsPersistent() const { return db_ != nullptr; }
    /// Where a damaged file was moved at open; empty when none was.
    const std::filesystem::path& MovedAsidePath() const { return movedAside_; }
    /// Changes not yet committed: changed or deleted keys, plus one for a pending delete-all.
    std::size_t PendingChanges() const { return dirty_.size() + (deleteAllPending_ ? 1 : 0); }

private:
    enum class OpenResult { Ok, Damaged, Unavailable };
    OpenResult TryOpen(std::string& reason);
    void Close();
    void Set(const std::string& key, SettingValue value);
    const SettingValue* Find(const std::string& key) const;
    bool WriteDirty(std::string& error);

    std::filesystem::path file_;
    std::filesystem::path movedAside_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* deleteKey_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
    std::unordered_map<std::string, SettingValue> values_;
    std::unordered_set<std::string> dirty_;
    bool deleteAllPending_ = false;
    bool failing_ = false; ///< the last flush failed; the next failure is not logged again
};

} // namespace engine
