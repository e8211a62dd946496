// The SQLite store: what reaches the file, damaged files, failing flushes and a killed writer.
#include "StoreFixture.h"

#include "engine/store/SqliteSettingsStore.h"

#include <sqlite3.h>

#include <chrono>
#include <climits>
#include <cmath>
#include <cstring>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <poll.h>
#include <sys/wait.h>

using namespace engine;
namespace fs = std::filesystem;

namespace {
// A file that does not exist reads as an empty string, which the damage test relies on when a case
// leaves no log.
std::string ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}
void WriteBytes(const fs::path& p, const std::string& bytes, std::streamoff at = 0) {
    // Opening for both reading and writing keeps the existing content, so bytes can be patched in
    // at an offset and anything beyond them stays. That mode fails on a missing file, and the
    // second open then creates it.
    std::fstream out(p, std::ios::binary | std::ios::in | std::ios::out);
    if (!out) out.open(p, std::ios::binary | std::ios::out);
    out.seekp(at);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}
// A writer killed after its last commit: the file keeps its write-ahead log and shared-memory index.
void KilledAfterWriting(const fs::path& file, int keys) {
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        SqliteSettingsStore s(file);
        for (int i = 0; i < keys; ++i) s.SetString("logged" + std::to_string(i), std::string(50, 'w'));
        s.Flush();
        // _exit skips the destructor of the store, so the connection is never closed. A normal
        // close of the last connection would fold the log into the main file and delete it.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_TRUE(fs::exists(fs::path(file.string() + "-wal")));
}
// Goes around the store with a plain SQLite connection. sqlite3_open creates a missing file, which
// is how the foreign database comes into being.
void Exec(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* err = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
    sqlite3_free(err);
    sqlite3_close(db);
}
} // namespace

class SqliteStore : public StoreFixture {
protected:
    // The store accepts a folder or the path of a database file. Helpers that pass this path and
    // tests that pass dir must end up at the same file.
    fs::path File() const { return dir / SqliteSettingsStore::kFileName; }
};

TEST_F(SqliteStore, ValuesAndKindsSurviveReopen) {
    // The length is given because a plain literal would stop at the zero byte and leave just "a".
    const std::string nulInside("a\0b", 3);
    // The quote would end an SQL literal if the key were pasted into the statement text, so this
    // key survives only when it is handled as data.
    const std::string hostile = "x'); DROP TABLE settings; --";
    {
        SqliteSettingsStore s(dir);
        ASSERT_TRUE(s.IsPersistent()) << AllErrors();
        s.SetInt("min", INT_MIN);
        s.SetInt("max", INT_MAX);
        s.SetFloat("tenth", 0.1f);
        s.SetFloat("inf", INFINITY);
        s.SetString("nul", nulInside);
        s.SetString(hostile, "ünïcode ✓");
        s.SetInt("was-int", 5);
        s.Flush();
        s.SetString("was-int", "5"); // changed kind, left to the closing flush
        s.SetFloat("unflushed", 1.25f);
    }
    SqliteSettingsStore s(dir);
    EXPECT_EQ(s.GetInt("min"), INT_MIN);
    EXPECT_EQ(s.GetInt("max"), INT_MAX);
    EXPECT_EQ(s.GetFloat("tenth"), 0.1f);
    EXPECT_EQ(s.GetFloat("inf"), INFINITY);
    EXPECT_EQ(s.GetString("nul"), nulInside);
    EXPECT_EQ(s.GetString(hostile), "ünïcode ✓");
    // The key now holds a string, so the int read gives the default even though the text looks
    // like a number.
    EXPECT_EQ(s.GetInt("was-int", -1), -1);
    EXPECT_EQ(s.GetString("was-int"), "5");
    EXPECT_EQ(s.GetFloat("unflushed"), 1.25f);
    EXPECT_TRUE(errors.empty()) << AllErrors();
}

TEST_F(SqliteStore, DeletionsPersist) {
    {
        SqliteSettingsStore s(dir);
        for (const char* k : {"a", "b", "c"}) s.SetInt(k, 1);
        s.Flush();
        s.DeleteKey("a");
        s.Flush();
    }
    {
        SqliteSettingsStore s(dir);
        EXPECT_FALSE(s.HasKey("a"));
        EXPECT_TRUE(s.HasKey("b"));
        // The wipe and the new key go out in the same flush, so the wipe must remove the rows
        // loaded from the file without taking the later write with it.
        s.DeleteAll();
        s.SetInt("after-wipe", 2);
        s.Flush();
    }
    SqliteSettingsStore s(dir);
    EXPECT_FALSE(s.HasKey("b"));
    EXPECT_FALSE(s.HasKey("c"));
    EXPECT_EQ(s.GetInt("after-wipe"), 2);
}

TEST_F(SqliteStore, DamagedFileIsMovedAsideAndAFreshStoreStarts) {
    struct Damage {
        const char* name;
        // A plain function pointer, so the lambdas below cannot capture anything and work on the
        // path alone.
        void (*apply)(const fs::path& file);
    };
    const Damage damages[] = {
        {"garbage bytes", [](const fs::path& f) { WriteBytes(f, std::string(5000, '\x5a')); }},
        {"foreign database", [](const fs::path& f) { Exec(f, "CREATE TABLE prefs(k, v); INSERT INTO prefs VALUES(1, 2);"); }},
        // Our id and version over a table with other rules would refuse every write of ours.
        {"our id on another table", [](const fs::path& f) {
             Exec(f, "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL"
                     " CHECK(kind BETWEEN 1 AND 2), value NOT NULL) WITHOUT ROWID;"
                     "INSERT INTO settings VALUES('key1', 2, 'v');"
                     "PRAGMA application_id=1113017419; PRAGMA user_version=1;");
         }},
        {"our table with a trigger", [](const fs::path& f) {
             { SqliteSettingsStore s(f); s.SetString("key1", "v"); }
             // The store is closed by the inner block before the trigger is added. The table
             // itself is unchanged, but each insert into it would abort.
             Exec(f, "CREATE TRIGGER t BEFORE INSERT ON settings BEGIN SELECT RAISE(ABORT, 'no'); END;");
         }},
        {"torn page", [](const fs::path& f) {
             {
                 SqliteSettingsStore s(f);
                 // 400 values of 100 bytes make at least 40000 bytes, so the file reaches well
                 // past the range overwritten below.
                 for (int i = 0; i < 400; ++i) s.SetString("key" + std::to_string(i), std::string(100, 'v'));
             }
             // The offset is 8192 + 100 = 8292 and the damage ends at 11292, before 12288. With
             // pages of 4096 bytes that is inside the third page, so the header on the first page
             // stays intact and the file still looks like a database.
             WriteBytes(f, std::string(3000, '\xff'), 4096 * 2 + 100);
         }},
        // The journals go with the file they belong to; left beside a fresh file, SQLite would drop them.
        {"garbage bytes over a file with its log", [](const fs::path& f) {
             KilledAfterWriting(f, 5);
             WriteBytes(f, std::string(5000, '\x5a'));
         }},
        {"torn page of a file with its log", [](const fs::path& f) {
             {
                 SqliteSettingsStore s(f);
                 for (int i = 0; i < 400; ++i) s.SetString("key" + std::to_string(i), std::string(100, 'v'));
             }
             // The first store closed normally, so its 400 rows are in the main file, and the
             // killed writer then leaves a log beside it. The damage hits the main file alone.
             KilledAfterWriting(f, 1);
             WriteBytes(f, std::string(3000, '\xff'), 4096 * 2 + 100);
         }},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.name);
        // Each case starts from an empty folder, so files moved aside by the case before cannot be
        // mistaken for its own.
        fs::remove_all(dir);
        fs::create_directories(dir);
        errors.clear();
        d.apply(File());
        // The bytes of the file and its log are taken before the store opens them, because opening
        // may already change or move them.
        const std::string damagedBytes = ReadBytes(File());
        const fs::path log = File().string() + "-wal", index = File().string() + "-shm";
        const bool logged = fs::exists(log);
        const std::string logBytes = ReadBytes(log);
        {
            SqliteSettingsStore s(dir);
            ASSERT_TRUE(s.IsPersistent()) << AllErrors();
            ASSERT_FALSE(s.MovedAsidePath().empty()) << AllErrors();
            EXPECT_TRUE(ErrorMentions({File().string(), "moved it to", s.MovedAsidePath().string()})) << AllErrors();
            // Compared inside EXPECT_TRUE so that a failure does not print thousands of raw bytes.
            EXPECT_TRUE(ReadBytes(s.MovedAsidePath()) == damagedBytes); // kept as it was, not overwritten
            if (logged) {
                EXPECT_TRUE(ReadBytes(s.MovedAsidePath().string() + "-wal") == logBytes) << "the log moved with it";
                // The index is working memory that SQLite may rewrite when it opens the file, so
                // its presence is checked and not its content.
                EXPECT_TRUE(fs::exists(s.MovedAsidePath().string() + "-shm"));
            }
            EXPECT_FALSE(s.HasKey("key1"));
            // This key lived in the log of the killed writer; finding it here would mean that the
            // old log was replayed into the fresh file.
            EXPECT_FALSE(s.HasKey("logged0"));
            s.SetInt("fresh", 1);
        }
        // The second start must accept the file that the first one made, with the value written by
        // its closing flush.
        SqliteSettingsStore s(dir);
        EXPECT_TRUE(s.MovedAsidePath().empty());
        EXPECT_EQ(s.GetInt("fresh"), 1);
    }
}

TEST_F(SqliteStore, UnreadableRowReadsAsDefaultWithAnErrorNamingKeyAndField) {
    { SqliteSettingsStore s(dir); s.SetInt("good", 1); s.SetInt("bad", 2); }
    // The row keeps its int kind but now holds text. One such row costs its own value, not the
    // whole file.
    Exec(File(), "UPDATE settings SET value = 'oops' WHERE key = 'bad'");
    SqliteSettingsStore s(dir);
    EXPECT_TRUE(s.MovedAsidePath().empty());
    EXPECT_EQ(s.GetInt("good"), 1);
    EXPECT_EQ(s.GetInt("bad", -1), -1);
    EXPECT_TRUE(ErrorMentions({File().string(), "\"bad\"", "value"})) << AllErrors();
}

TEST_F(SqliteStore, NoUsableLocationFallsBackToMemory) {
    fs::create_directories(dir);
    // A folder cannot be made below a plain file, so the store has no place to put its database.
    WriteBytes(dir / "plain-file", "x");
    SqliteSettingsStore s(dir / "plain-file" / "sub");
    EXPECT_FALSE(s.IsPersistent());
    EXPECT_TRUE(ErrorMentions({(dir / "plain-file").string(), "memory only"})) << AllErrors();
    s.SetInt("k", 4);
    s.Flush();
    EXPECT_EQ(s.GetInt("k"), 4);
}

TEST_F(SqliteStore, FailedFlushKeepsEveryChangeForTheNextFlush) {
    SqliteSettingsStore s(dir);
    s.SetInt("gone", 1);
    s.Flush();
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once, so the flushes of the store fail until the
    // ROLLBACK below.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    s.SetInt("gold", 500);
    s.DeleteKey("gone");
    s.Flush();
    s.Flush(); // a second failure in a row is not logged again
    EXPECT_EQ(errors.size(), 1u) << AllErrors();
    EXPECT_TRUE(ErrorMentions({File().string(), "failed", "kept"})) << AllErrors();
    // One change is the new "gold" and the other the deletion of "gone". Flushing twice neither
    // drops nor doubles them.
    EXPECT_EQ(s.PendingChanges(), 2u);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    s.Flush();
    EXPECT_EQ(s.PendingChanges(), 0u);
    // Opened while s is still alive, so the values must already be in the file and cannot come
    // from a closing flush.
    SqliteSettingsStore reopened(dir / "settings.db");
    EXPECT_EQ(reopened.GetInt("gold"), 500);
    EXPECT_FALSE(reopened.HasKey("gone"));
}

// A child writes frames of counters and reports each committed frame on a pipe; it is killed at a
// random moment, and the reopened file must hold at least the last reported frame, whole.
TEST_F(SqliteStore, KilledWriterLosesNoCommittedFrame) {
    // Each frame writes its number into all 200 counters, so a frame that was saved in part would
    // show up as mixed values.
    constexpr int kCounters = 200;
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        close(fds[0]);
        SqliteSettingsStore s(dir);
        // The exit codes 2 and 3 tell a store without a file from a failed report; they appear in
        // the status printed when the child ends on its own.
        if (!s.IsPersistent()) _exit(2);
        for (int frame = 1;; ++frame) {
            for (int i = 0; i < kCounters; ++i) s.SetInt("counter" + std::to_string(i), frame);
            s.SetString("label", "frame " + std::to_string(frame));
            s.SetInt("frame", frame);
            s.Flush();
            // The number is sent only after Flush returns, so the parent never hears of a frame
            // that is still being written.
            if (write(fds[1], &frame, sizeof frame) != sizeof frame) _exit(3);
        }
    }
    // The parent must drop its own writing end, or the pipe would never report its end after the
    // child dies and the drain loop could stop only by timeout.
    close(fds[1]);
    std::string received;
    // Returns false on a timeout, an error or the end of the pipe, and true only when bytes were
    // added.
    auto readAvailable = [&](int timeoutMs) {
        pollfd p{fds[0], POLLIN, 0};
        if (poll(&p, 1, timeoutMs) <= 0) return false;
        char buf[4096];
        const ssize_t n = read(fds[0], buf, sizeof buf);
        if (n > 0) received.append(buf, static_cast<size_t>(n));
        return n > 0;
    };
    // Let it run for a while and for enough frames, also on a loaded machine.
    const auto start = std::chrono::steady_clock::now();
    for (auto ran = std::chrono::milliseconds(0); ran < std::chrono::seconds(20);
         ran = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)) {
        // Stops once more than 300 ms have passed and 20 frame numbers have arrived; the loop
        // condition gives up after 20 seconds.
        if (ran > std::chrono::milliseconds(300) && received.size() >= sizeof(int) * 20) break;
        readAvailable(10);
    }
    kill(pid, SIGKILL);
    // Reports sent before the kill are still in the pipe. They must be read to the end, or
    // lastReported would be too low and the check too weak.
    while (readAvailable(1000)) {
    }
    close(fds[0]);
    int status = 0;
    // Waiting for the child also makes sure that its file locks are gone before the store is
    // opened again.
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child ended on its own: " << status;
    ASSERT_GE(received.size(), sizeof(int) * 5) << "the child committed too few frames to prove anything";
    int lastReported = 0;
    // Picks the last whole number received. With 4-byte ints, 80 bytes hold 20 numbers and the
    // last starts at 19 * 4 = 76. memcpy avoids reading an int from a char buffer that may not be
    // aligned for it.
    std::memcpy(&lastReported, received.data() + (received.size() / sizeof(int) - 1) * sizeof(int), sizeof(int));

    SqliteSettingsStore s(dir);
    ASSERT_TRUE(s.MovedAsidePath().empty()) << AllErrors();
    const int frame = s.GetInt("frame");
    EXPECT_GE(frame, lastReported);
    EXPECT_LE(frame, lastReported + 1); // the kill may land between a commit and its report
    for (int i = 0; i < kCounters; ++i) ASSERT_EQ(s.GetInt("counter" + std::to_string(i)), frame) << i;
    EXPECT_EQ(s.GetString("label"), "frame " + std::to_string(frame));
}

TEST(SqliteDataDir, XdgDataHomeWhenAbsoluteElseHome) {
    // Copies the value, because the pointer from getenv may no longer hold it after the setenv
    // calls below. An unset variable stays distinct from an empty one.
    const auto keep = [](const char* name) -> std::optional<std::string> {
        const char* v = std::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    const auto oldXdg = keep("XDG_DATA_HOME"), oldHome = keep("HOME");
    struct Case {
        const char* xdg;
        const char* app;
        fs::path expected;
    };
    // The environment belongs to the whole process, so HOME is fixed here for predictable paths
    // and put back at the end.
    setenv("HOME", "/home/player", 1);
    for (const Case& c : {Case{"/data", "bulwark", "/data/bulwark"},
                          Case{"relative/dir", "bulwark", "/home/player/.local/share/bulwark"},
                          Case{"", "bulwark", "/home/player/.local/share/bulwark"},
                          Case{nullptr, "bulwark", "/home/player/.local/share/bulwark"},
                          Case{"/data", "other", "/data/other"}, Case{nullptr, "other", "/home/player/.local/share/other"}}) {
        SCOPED_TRACE(std::string(c.xdg ? c.xdg : "(unset)") + " " + c.app);
        if (c.xdg) setenv("XDG_DATA_HOME", c.xdg, 1);
        else unsetenv("XDG_DATA_HOME");
        EXPECT_EQ(SqliteSettingsStore::DefaultDataDir(c.app), c.expected);
    }
    // A variable that was unset before is removed again and not left as an empty string.
    for (auto [name, value] : {std::pair{"XDG_DATA_HOME", oldXdg}, std::pair{"HOME", oldHome}}) {
        if (value) setenv(name, value->c_str(), 1);
        else unsetenv(name);
    }
}
