// The kvarely of one export (the selection, in its order) and what the
// chosen sheets show beside them: the evaluation-type names, the partial
// tasks and the regulation entries. All of it is read into memory at one
// moment of the register, before anything is asked or built; a kvarel's
// tasks and entries are then looked up by its id.
#pragma once

#include "common/Database.h"
#include "common/SharedTables.h"
#include "export/ExportOptions.h"

#include <QHash>
#include <QStringList>
#include <QVector>
#include <functional>

namespace zrv {

class ExportSource {
public:
    // The selection and what the sheets chosen in `shown` show beside it, as
    // the register stood at one moment: another copy's save lands wholly
    // before or wholly after it. What no chosen sheet shows is not read and
    // stays empty here. No lock is held when this returns.
    static ExportSource read(Database& db, const KvarelFilter& filter, const QString& sortField, bool descending,
                             const ExportOptions& shown);
    // Test seam, empty in the program: called between each two reads of
    // every attempt, the data version compared after the first of them.
    static inline std::function<void()> betweenReadsForTest;

    // The selected kvarely with the columns that a sheet shows: the id, the
    // field of each field box and the ten grade texts.
    const Rows& kvarely() const { return kvarely_; }
    int count() const { return kvarely_.count(); }
    // The column of a field of kvarely in the selection.
    int column(const QString& field) const { return kvarely_.columnIndex(field); }
    QVariant value(int k, int column) const { return column < 0 ? QVariant() : kvarely_.value(k, column); }

    // Names of the evaluation types in use, trimmed: as many as there are
    // distinct non-empty type names, type i named by the scale row
    // 10 × (i − 1) + 1; at most ten.
    const QStringList& typeNames() const { return typeNames_; }

    // Tasks of the k-th kvarel, earliest deadline first (none first), equal
    // deadlines in stored order: row numbers into tasks().
    const QVector<int>& tasksOf(int k) const;
    const Rows& tasks() const { return tasks_; }
    // Regulation entries of the k-th kvarel in stored order: row numbers into
    // entries().
    const QVector<int>& entriesOf(int k) const;
    const Rows& entries() const { return entries_; }

private:
    // The statement of the selection: the filter, then the order by the
    // field (descending with `descending`); rows of equal value, and all rows
    // without a sort field, keep the order in which they were stored.
    static QString selectSql(const KvarelFilter& filter, const QString& sortField, bool descending);
    static Rows select(Database& db, const KvarelFilter& filter, const QString& sortField, bool descending);
    struct Read {
        Rows kvarely, tasks, entries;
        QStringList typeNames;
    };
    explicit ExportSource(Read r);
    qint64 idOf(int k) const;

    Rows kvarely_, tasks_, entries_;
    QStringList typeNames_;
    int idColumn_;
    QHash<qint64, QVector<int>> tasksById_, entriesById_;
    QVector<int> none_;
};

}  // namespace zrv
