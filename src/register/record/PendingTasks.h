// Where the partial tasks of a new kvarel wait for its save. A kvarel number
// is 16-bit while ukoly.id_kvarelu is a Long: the tasks wait under a number
// above every kvarel number, so that no kvarel saved by any copy, no delete
// of a kvarel, no duplicate test of another window and no export takes them
// for a kvarel's. Each window claims a number that no task holds, inside the
// transaction of its first insert, and every row under it is its own.
#pragma once

#include <QtGlobal>
#include <optional>

namespace zrv {

class Database;

class PendingTasks {
public:
    // The number the window's tasks wait under; none while it has no task.
    std::optional<qint64> number() const { return number_; }

    // Inside the transaction that inserts a task: the number held, otherwise
    // a free one; none when no number is free.
    std::optional<qint64> forInsert(Database& db) const;
    // Inside the transaction of a task write under `number`, after the write:
    // the number the window holds once that commits. The last task gone, the
    // number is given up: another copy may claim it from then on, so the
    // next insert must claim again.
    std::optional<qint64> afterWrite(Database& db, qint64 number) const;
    // What afterWrite gave, once its transaction committed.
    void hold(std::optional<qint64> number) { number_ = number; }

    // Moves every task under the number to the kvarel saved as `kvarel`;
    // inside the save's transaction.
    void moveTo(Database& db, int kvarel) const;
    // Deletes every task under the number, in a transaction of its own.
    void discard(Database& db);

private:
    std::optional<qint64> number_;
};

}  // namespace zrv
