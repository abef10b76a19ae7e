// Tests of a lock held by another copy: the connections a test opens wait
// only briefly for it, so that the busy outcome comes without minutes of
// waiting.
#pragma once

#include "common/Database.h"

namespace zrv::test {

// Connections opened while it lives wait `ms` milliseconds for a lock.
class ShortBusyTimeout {
public:
    explicit ShortBusyTimeout(int ms) : before_(Database::busyTimeout()) { Database::setBusyTimeout(ms); }
    ~ShortBusyTimeout() { Database::setBusyTimeout(before_); }
    ShortBusyTimeout(const ShortBusyTimeout&) = delete;
    ShortBusyTimeout& operator=(const ShortBusyTimeout&) = delete;

private:
    int before_;
};

}  // namespace zrv::test
