// A page of the file caught half written, as a reader on another computer
// can find it while a save writes the file: the engine's files in this
// process go through a layer that writes the first page of the database it
// ever writes in two halves and waits between them.
#pragma once

#include <functional>

namespace zrv::test {

// From now on, for files the engine opens in this process: `between` runs
// between the two halves of that first page, and `refused` runs the first
// time the lock that keeps readers out (needed to write the database) is
// refused because another copy reads the file.
void writeFirstPageInHalves(std::function<void()> between, std::function<void()> refused);

}  // namespace zrv::test
