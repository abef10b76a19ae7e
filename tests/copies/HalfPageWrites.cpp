/*
 * Installs a SQLite VFS layer, registered as the default, that wraps the default VFS so a test can
 * catch a database page half written. openThroughLayer opens the real file inside the tail of the
 * engine's own allocation and points the outer file at one shared method table. Every method
 * forwards to the real file except two: xWrite splits the first write of a main database file into
 * two halves and runs `between` in the gap, and xLock runs `refused` the first time an exclusive
 * lock comes back busy. All state sits in one static Layer, whose two flags let each hook fire
 * once per process.
 */
#include "copies/HalfPageWrites.h"

#include <sqlite3.h>

namespace zrv::test {

namespace {

// Process-wide state shared by every wrapped file: the real VFS, the method table handed to each
// open file, the two callbacks and the flags that fire each callback once.
struct Layer {
    sqlite3_vfs vfs{};
    sqlite3_vfs* real = nullptr;
    sqlite3_io_methods methods{};
    std::function<void()> between, refused;
    // Set on the first split write and never cleared here, so every later write goes through
    // whole.
    bool pageWritten = false;
    bool lockRefused = false;
};

Layer& layer() {
    static Layer l;
    return l;
}

// The engine's file; the real file follows it in the same allocation.
struct File {
    // Must stay the first member, so the engine's sqlite3_file pointer can be cast to File.
    sqlite3_file base;
    bool database;
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real(); }

int writeInHalves(sqlite3_file* f, const void* data, int size, sqlite3_int64 offset) {
    sqlite3_file* r = real(f);
    Layer& l = layer();
    // Only the main database file is split, and only once; a write shorter than 2 bytes would
    // leave an empty first half.
    if (!reinterpret_cast<File*>(f)->database || l.pageWritten || size < 2)
        return r->pMethods->xWrite(r, data, size, offset);
    // Set before writing, so even a failed first half means no later write is split.
    l.pageWritten = true;
    // For example, 4096 bytes at offset 8192 become 2048 at 8192 and 2048 at 10240; an odd 4097
    // gives 2048, then 2049.
    const int half = size / 2;
    const int rc = r->pMethods->xWrite(r, data, half, offset);
    // When the first half fails, `between` does not run and the second half is not written.
    if (rc != SQLITE_OK) return rc;
    l.between();
    return r->pMethods->xWrite(r, static_cast<const char*>(data) + half, size - half, offset + half);
}

int lockTellingRefusal(sqlite3_file* f, int level) {
    sqlite3_file* r = real(f);
    // The real lock is tried first and its result is returned unchanged; the hook only observes
    // it.
    const int rc = r->pMethods->xLock(r, level);
    Layer& l = layer();
    if (rc == SQLITE_BUSY && level == SQLITE_LOCK_EXCLUSIVE && !l.lockRefused) {
        l.lockRefused = true;
        l.refused();
    }
    return rc;
}

int openThroughLayer(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags) {
    Layer& l = layer();
    File* file = reinterpret_cast<File*>(f);
    // Only the main database is marked; journals and other files opened through the layer are
    // written whole.
    file->database = (flags & SQLITE_OPEN_MAIN_DB) != 0;
    const int rc = l.real->xOpen(l.real, name, file->real(), flags, outFlags);
    // SQLite calls xClose through pMethods whenever it is non-null after xOpen. Mirroring the real
    // file's pointer keeps a failed open from being closed through the layer.
    file->base.pMethods = file->real()->pMethods ? &l.methods : nullptr;
    return rc;
}

}  // namespace

void writeFirstPageInHalves(std::function<void()> between, std::function<void()> refused) {
    Layer& l = layer();
    l.between = std::move(between);
    l.refused = std::move(refused);
    l.real = sqlite3_vfs_find(nullptr);
    // Version 1: no shared memory and no memory mapping, which a file kept
    // with a rollback journal does not use.
    sqlite3_io_methods& m = l.methods;
    m.iVersion = 1;
    m.xClose = [](sqlite3_file* f) { return real(f)->pMethods->xClose(real(f)); };
    m.xRead = [](sqlite3_file* f, void* data, int size, sqlite3_int64 offset) {
        return real(f)->pMethods->xRead(real(f), data, size, offset);
    };
    m.xWrite = writeInHalves;
    m.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) { return real(f)->pMethods->xTruncate(real(f), size); };
    m.xSync = [](sqlite3_file* f, int flags) { return real(f)->pMethods->xSync(real(f), flags); };
    m.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) { return real(f)->pMethods->xFileSize(real(f), size); };
    m.xLock = lockTellingRefusal;
    m.xUnlock = [](sqlite3_file* f, int level) { return real(f)->pMethods->xUnlock(real(f), level); };
    m.xCheckReservedLock = [](sqlite3_file* f, int* out) {
        return real(f)->pMethods->xCheckReservedLock(real(f), out);
    };
    m.xFileControl = [](sqlite3_file* f, int op, void* arg) {
        return real(f)->pMethods->xFileControl(real(f), op, arg);
    };
    m.xSectorSize = [](sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); };
    m.xDeviceCharacteristics = [](sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); };
    // Starts as a copy of the real VFS, so every method not overridden below stays the real one's.
    l.vfs = *l.real;
    l.vfs.pNext = nullptr;
    l.vfs.zName = "halfPageWrites";
    // The engine allocates this many bytes per open file: File itself, then the real VFS's file
    // right after it.
    l.vfs.szOsFile = int(sizeof(File)) + l.real->szOsFile;
    l.vfs.xOpen = openThroughLayer;
    // The second argument makes this the default VFS for files opened later without a VFS name.
    sqlite3_vfs_register(&l.vfs, 1);
}

}  // namespace zrv::test
