// A page of the file caught half written, as a reader can find it while
// another copy's save writes the file (on a network share above all): in
// this process, the first write of a database page is made in two halves,
// with a wait between them.
#pragma once

#include <functional>

namespace zrv::test {

// From now on, for files the engine opens in this process: `between` runs
// between the two halves of that first page, and `refused` runs the first
// time the lock that keeps readers out (needed to write the database) is
// refused because another copy reads the file.
void writeFirstPageInHalves(std::function<void()> between, std::function<void()> refused);

}  // namespace zrv::test
