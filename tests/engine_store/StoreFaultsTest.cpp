// Faults outside the file (full disk, unreadable file, read-only folder) through the store's file layer
// seam, and a row that breaks the table's rules: the file is never set aside for them.
#include "StoreFixture.h"

#include "engine/store/FaultyFileLayer.h"
#include "engine/store/SqliteSettingsStore.h"

#include <sqlite3.h>

#include <fstream>
#include <iterator>

using namespace engine;
namespace fs = std::filesystem;

namespace {
std::string ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}
} // namespace

class StoreFaults : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        FaultyFileLayer::Install();
        FaultyFileLayer::Reset();
    }
    void TearDown() override {
        FaultyFileLayer::Reset();
        StoreFixture::TearDown();
    }
    fs::path File() const { return dir / SqliteSettingsStore::kFileName; }
    static SqliteStoreOptions Seam() { return {FaultyFileLayer::kName, 0.0}; }
    /// A store file holding a player's progress, written without faults.
    void SaveProgress() {
        SqliteSettingsStore s(dir, Seam());
        s.SetInt("recentlevel", 37);
        s.SetString("Gold", "123456");
    }
    bool AnythingMovedAside() const {
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().filename().string().find(".damaged") != std::string::npos) return true;
        return false;
    }
};

// The file cannot be read at all: it stays as it was, play goes on in memory without saving, and the next
// start that can read it finds the progress.
TEST_F(StoreFaults, UnreadableFileIsKeptUntouchedAndReadAtTheNextStart) {
    struct Case {
        const char* name;
        bool FaultyFileLayer::Faults::*fault;
    };
    for (const Case& c : {Case{"unable to open", &FaultyFileLayer::Faults::openFails},
                          Case{"disk I/O error on read", &FaultyFileLayer::Faults::readFails}}) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir);
        SaveProgress();
        const std::string bytes = ReadBytes(File());
        errors.clear();
        FaultyFileLayer::Current().*c.fault = true;
        {
            SqliteSettingsStore s(dir, Seam());
            EXPECT_FALSE(s.IsSaving());
            EXPECT_TRUE(s.MovedAsidePath().empty()) << AllErrors();
            EXPECT_TRUE(ErrorMentions({File().string(), "kept untouched"})) << AllErrors();
            s.SetInt("recentlevel", 1); // a fresh game in memory must not overwrite the saved one
            s.Flush();
            FaultyFileLayer::Reset(); // readable again before quit: still not written over
            s.Flush();
            EXPECT_FALSE(s.IsSaving());
        }
        EXPECT_FALSE(AnythingMovedAside());
        EXPECT_TRUE(ReadBytes(File()) == bytes);
        EXPECT_TRUE(ErrorMentions({"at quit", "lost"})) << AllErrors();
        SqliteSettingsStore next(dir, Seam());
        EXPECT_EQ(next.GetInt("recentlevel"), 37);
        EXPECT_EQ(next.GetString("Gold"), "123456");
    }
}

TEST_F(StoreFaults, ReadOnlyFolderLoadsTheProgressAndSavesOnceWritable) {
    // A file held locked by another connection (a second copy of the game) is read as it stands too,
    // and written once it is let go; it is never taken for a damaged one.
    for (const bool held : {false, true}) {
        SCOPED_TRACE(held ? "held by another connection" : "read-only folder");
        fs::remove_all(dir);
        errors.clear();
        SaveProgress();
        const std::string bytes = ReadBytes(File());
        sqlite3* holder = nullptr;
        if (held) {
            ASSERT_EQ(sqlite3_open(File().c_str(), &holder), SQLITE_OK);
            ASSERT_EQ(sqlite3_exec(holder, "PRAGMA locking_mode=EXCLUSIVE; SELECT count(*) FROM settings;", nullptr,
                                   nullptr, nullptr),
                      SQLITE_OK);
        } else {
            FaultyFileLayer::Current().readOnly = true;
        }
        SqliteSettingsStore s(dir, Seam());
        EXPECT_EQ(s.GetInt("recentlevel"), 37) << AllErrors(); // not level 1
        EXPECT_EQ(s.GetString("Gold"), "123456");
        EXPECT_TRUE(s.IsLoaded());
        EXPECT_FALSE(s.IsSaving());
        EXPECT_TRUE(s.MovedAsidePath().empty());
        EXPECT_FALSE(AnythingMovedAside());
        EXPECT_TRUE(ErrorMentions({File().string(), "cannot be written", "loaded"})) << AllErrors();
        s.SetInt("recentlevel", 38);
        s.Flush();
        EXPECT_FALSE(s.IsSaving());
        EXPECT_TRUE(ReadBytes(File()) == bytes);
        EXPECT_EQ(s.PendingChanges(), 1u);

        FaultyFileLayer::Reset();
        sqlite3_close(holder);
        s.Flush();
        EXPECT_TRUE(s.IsSaving()) << AllErrors();
        EXPECT_EQ(s.PendingChanges(), 0u);
        SqliteSettingsStore reopened(dir / "settings.db");
        EXPECT_EQ(reopened.GetInt("recentlevel"), 38);
        EXPECT_EQ(reopened.GetString("Gold"), "123456");
    }
}

// A full disk when the first file is made: nothing is moved aside, and everything is written once space returns.
TEST_F(StoreFaults, FullDiskAtCreationKeepsEverythingForWhenSpaceReturns) {
    FaultyFileLayer::Current().diskFull = true;
    {
        SqliteSettingsStore s(dir, Seam());
        EXPECT_FALSE(s.IsSaving());
        EXPECT_TRUE(s.MovedAsidePath().empty()) << AllErrors();
        s.SetInt("recentlevel", 4);
        s.SetString("Gold", "77");
        s.Flush();
        EXPECT_FALSE(s.IsSaving());
        FaultyFileLayer::Reset();
        s.Flush();
        EXPECT_TRUE(s.IsSaving()) << AllErrors();
        EXPECT_EQ(s.PendingChanges(), 0u);
    }
    EXPECT_FALSE(AnythingMovedAside());
    SqliteSettingsStore reopened(dir, Seam());
    EXPECT_EQ(reopened.GetInt("recentlevel"), 4);
    EXPECT_EQ(reopened.GetString("Gold"), "77");
}

TEST_F(StoreFaults, FullDiskDuringPlayRetriesEveryFlushAndLosesNothing) {
    SqliteSettingsStore s(dir, Seam());
    s.SetInt("recentlevel", 2);
    s.Flush();
    ASSERT_TRUE(s.IsSaving());
    FaultyFileLayer::Current().diskFull = true;
    for (int frame = 3; frame <= 6; ++frame) {
        s.SetInt("recentlevel", frame);
        s.SetInt("frame" + std::to_string(frame), frame);
        s.Flush();
        EXPECT_FALSE(s.IsSaving());
    }
    EXPECT_EQ(errors.size(), 1u) << AllErrors(); // once, not once per frame
    EXPECT_EQ(s.PendingChanges(), 5u);
    FaultyFileLayer::Reset();
    s.Flush();
    EXPECT_TRUE(s.IsSaving());
    SqliteSettingsStore reopened(dir / "settings.db");
    EXPECT_EQ(reopened.GetInt("recentlevel"), 6);
    for (int frame = 3; frame <= 6; ++frame) EXPECT_EQ(reopened.GetInt("frame" + std::to_string(frame)), frame);
}

TEST_F(StoreFaults, FailedFlushAtQuitIsAnError) {
    {
        SqliteSettingsStore s(dir, Seam());
        s.SetInt("a", 1);
        s.Flush();
        FaultyFileLayer::Current().diskFull = true;
        s.SetInt("a", 2);
        s.Flush();
        errors.clear();
    }
    EXPECT_TRUE(ErrorMentions({"at quit", "1 changes", File().string()})) << AllErrors();
}

// One row with a kind outside 0-2 (written by some other tool) is dropped and named; the rest stays.
TEST_F(StoreFaults, RowWithABadKindIsDroppedAndTheRestKept) {
    SaveProgress();
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(File().c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, "PRAGMA ignore_check_constraints=1;"
                                   "INSERT INTO settings VALUES('strange', 7, 1);",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    {
        SqliteSettingsStore s(dir);
        EXPECT_TRUE(s.MovedAsidePath().empty()) << AllErrors();
        EXPECT_EQ(s.GetInt("recentlevel"), 37);
        EXPECT_EQ(s.GetString("Gold"), "123456");
        EXPECT_FALSE(s.HasKey("strange"));
        EXPECT_TRUE(ErrorMentions({File().string(), "\"strange\"", "kind", "dropped"})) << AllErrors();
    }
    EXPECT_FALSE(AnythingMovedAside());
    errors.clear();
    SqliteSettingsStore again(dir); // the row left the file with the quit flush
    EXPECT_TRUE(errors.empty()) << AllErrors();
    EXPECT_EQ(again.GetInt("recentlevel"), 37);
}
