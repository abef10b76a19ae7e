// Another copy of the program in the middle of a save, a real process: it
// holds a lock of the file from its start until the test lets it go, so that
// this copy's statements meanwhile wait out their busy timeout, however long
// they wait.
#pragma once

#include <QProcess>
#include <QString>
#include <memory>

namespace zrv::test {

class HeldLock {
public:
    enum class Kind {
        Write,      // the write lock, with a row half saved: readers go on
        Exclusive,  // the lock that keeps readers out too
    };
    // Returns once the other copy holds the lock of the file at `path`.
    explicit HeldLock(const QString& path, Kind kind = Kind::Write);
    ~HeldLock() { release(); }
    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;

    // Returns once the other copy has let the lock go, keeping nothing, and
    // ended.
    void release();

private:
    std::unique_ptr<QProcess> holder_;
};

}  // namespace zrv::test
