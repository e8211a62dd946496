/*
 * Puts a thin layer between SQLite and the system's file layer. Install copies the system layer
 * and replaces its file-opening and path functions; Open then gives each file a method table whose
 * functions either return an error code or forward to the real file. The faults are looked up on
 * every call, so switching one also affects files that are already open. Install has to run before
 * a database is opened with this layer's name.
 */
#include "engine/store/FaultyFileLayer.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <mutex>

namespace engine {
namespace {

sqlite3_vfs g_layer;
sqlite3_vfs* g_real = nullptr;

// Our file first, the system layer's file right behind it in the same allocation.
struct File {
    // Must stay the first member: SQLite hands back a pointer to this base, and Real casts it to
    // the whole struct.
    sqlite3_file base;
    sqlite3_file* real;
};
sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }
const FaultyFileLayer::Faults& Now() { return FaultyFileLayer::Current(); }

int Close(sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); }
int Read(sqlite3_file* f, void* buf, int n, sqlite3_int64 at) {
    if (Now().readFails) return SQLITE_IOERR_READ;
    return Real(f)->pMethods->xRead(Real(f), buf, n, at);
}
int Write(sqlite3_file* f, const void* buf, int n, sqlite3_int64 at) {
    // Tested before read-only, so with both faults on a write reports a full disk.
    if (Now().diskFull) return SQLITE_FULL;
    if (Now().readOnly) return SQLITE_READONLY;
    return Real(f)->pMethods->xWrite(Real(f), buf, n, at);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    // A full disk does not stop truncation; only the read-only fault does.
    if (Now().readOnly) return SQLITE_READONLY;
    return Real(f)->pMethods->xTruncate(Real(f), size);
}
int Sync(sqlite3_file* f, int flags) {
    // Data accepted before the fault was switched on can still fail here, when it is flushed.
    if (Now().diskFull) return SQLITE_IOERR_FSYNC;
    return Real(f)->pMethods->xSync(Real(f), flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return Real(f)->pMethods->xFileSize(Real(f), size); }
int Lock(sqlite3_file* f, int level) { return Real(f)->pMethods->xLock(Real(f), level); }
int Unlock(sqlite3_file* f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); }
int CheckReservedLock(sqlite3_file* f, int* out) { return Real(f)->pMethods->xCheckReservedLock(Real(f), out); }
int FileControl(sqlite3_file* f, int op, void* arg) {
    // A full disk also refuses to make room for a growing file.
    if (Now().diskFull && (op == SQLITE_FCNTL_SIZE_HINT || op == SQLITE_FCNTL_CHUNK_SIZE)) return SQLITE_FULL;
    return Real(f)->pMethods->xFileControl(Real(f), op, arg);
}
int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
int DeviceCharacteristics(sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    return Real(f)->pMethods->xShmMap(Real(f), region, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) { return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags); }
void ShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
int ShmUnmap(sqlite3_file* f, int deleteFlag) { return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag); }
int Fetch(sqlite3_file* f, sqlite3_int64 at, int n, void** out) {
    // Memory-mapped reads would slip past the read fault.
    if (Now().readFails) {
        *out = nullptr;
        // Success with a null pointer tells SQLite that no mapping is available, so it falls back
        // to Read, where the fault is reported.
        return SQLITE_OK;
    }
    return Real(f)->pMethods->xFetch(Real(f), at, n, out);
}
int Unfetch(sqlite3_file* f, sqlite3_int64 at, void* p) { return Real(f)->pMethods->xUnfetch(Real(f), at, p); }

// The 3 is the version of the method table; it tells SQLite that the shared-memory and the fetch
// functions are both present.
const sqlite3_io_methods kMethods = {3,        Close,       Read,        Write,    Truncate,      Sync,
                                     FileSize, Lock,        Unlock,      CheckReservedLock, FileControl,
                                     SectorSize, DeviceCharacteristics, ShmMap, ShmLock, ShmBarrier,
                                     ShmUnmap, Fetch,       Unfetch};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    File* file = reinterpret_cast<File*>(f);
    // SQLite closes a file after a failed open only when its methods are set, so the early returns
    // below must leave this null.
    file->base.pMethods = nullptr;
    file->real = reinterpret_cast<sqlite3_file*>(file + 1);
    // Temporary files are not counted, so they still open under the open fault.
    const bool database = (flags & (SQLITE_OPEN_MAIN_DB | SQLITE_OPEN_WAL | SQLITE_OPEN_MAIN_JOURNAL)) != 0;
    if (Now().openFails && database) return SQLITE_CANTOPEN;
    if (Now().readOnly && (flags & SQLITE_OPEN_READWRITE)) {
        // A read-only folder: existing database files open read-only, nothing new can be made.
        if ((flags & SQLITE_OPEN_CREATE) && !(flags & SQLITE_OPEN_MAIN_DB)) return SQLITE_CANTOPEN;
        // A main database asked for with read-write and create (flags 0x106) is opened as 0x101,
        // read-only. If it does not exist, the system's open fails, because the create flag is
        // gone.
        flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    }
    const int rc = g_real->xOpen(g_real, name, file->real, flags, outFlags);
    // Follows the real file rather than the result code: whenever the system layer set its
    // methods, SQLite must be able to reach Close through ours.
    if (file->real->pMethods) file->base.pMethods = &kMethods;
    return rc;
}
int Delete(sqlite3_vfs*, const char* name, int syncDir) {
    if (Now().readOnly) return SQLITE_IOERR_DELETE;
    return g_real->xDelete(g_real, name, syncDir);
}
int Access(sqlite3_vfs*, const char* name, int flags, int* out) {
    const int rc = g_real->xAccess(g_real, name, flags, out);
    // The query itself succeeds; only the answer changes to not writable. Checks for existence
    // keep the real answer.
    if (rc == SQLITE_OK && Now().readOnly && flags == SQLITE_ACCESS_READWRITE) *out = 0;
    return rc;
}
int FullPathname(sqlite3_vfs*, const char* name, int n, char* out) { return g_real->xFullPathname(g_real, name, n, out); }

} // namespace

FaultyFileLayer::Faults& FaultyFileLayer::Current() {
    static Faults faults;
    return faults;
}

void FaultyFileLayer::Install() {
    static std::once_flag once;
    std::call_once(once, [] {
        // A null name asks for the default layer, which must be known before its fields are
        // copied.
        g_real = sqlite3_vfs_find(nullptr);
        g_layer = *g_real; // time, randomness, sleep and dynamic loading stay the system's
        g_layer.iVersion = std::min(g_real->iVersion, 3);
        // SQLite allocates this many bytes per open file, enough for our struct and the system's
        // behind it: 16 and 120 would give 136.
        g_layer.szOsFile = static_cast<int>(sizeof(File)) + g_real->szOsFile;
        g_layer.pNext = nullptr;
        g_layer.zName = kName;
        g_layer.pAppData = nullptr;
        g_layer.xOpen = Open;
        g_layer.xDelete = Delete;
        g_layer.xAccess = Access;
        g_layer.xFullPathname = FullPathname;
        // The 0 keeps the system's layer as the default, so only connections that name this one
        // are affected.
        sqlite3_vfs_register(&g_layer, 0);
    });
}

} // namespace engine
