#include "export/ExportSource.h"

#include "evaluation/EvaluationTypeNames.h"

#include <vector>

namespace zrv {

namespace {

QHash<qint64, QVector<int>> byKvarel(const Rows& rows) {
    QHash<qint64, QVector<int>> out;
    const int id = rows.columnIndex(QStringLiteral("id_kvarelu"));
    for (int r = 0; r < rows.count(); ++r)
        out[rows.value(r, id).toLongLong()].push_back(r);
    return out;
}

QString shownColumns() {
    QStringList columns{QStringLiteral("id")};
    for (const ExportField& f : kExportFields)
        if (f.rows == ExportField::Rows::Field) columns << QLatin1String(f.field);
    for (int i = 1; i <= 10; ++i)
        columns << QStringLiteral("hodnoceni%1").arg(i);
    return columns.join(QStringLiteral(", "));
}

}  // namespace

QString ExportSource::selectSql(const KvarelFilter& filter, const QString& sortField, bool descending) {
    static const QString columns = shownColumns();
    QString sql = QStringLiteral("SELECT %1 FROM kvarely").arg(columns);
    if (!filter.isEmpty()) sql += QLatin1Char(' ') + filter.whereClause();
    // The field comes from the fixed table of captions, never from typing.
    if (sortField.isEmpty())
        sql += QStringLiteral(" ORDER BY rowid");
    else
        sql += QStringLiteral(" ORDER BY %1%2, rowid").arg(sortField, descending ? QStringLiteral(" DESC") : QString());
    return sql;
}

Rows ExportSource::select(Database& db, const KvarelFilter& filter, const QString& sortField, bool descending) {
    return db.query(selectSql(filter, sortField, descending), filter.params());
}

ExportSource ExportSource::read(Database& db, const KvarelFilter& filter, const QString& sortField, bool descending,
                                const ExportOptions& shown) {
    Read r;
    // One statement each (the type names a few small ones), in the order of
    // their usual length, the shortest first: an attempt that another copy's
    // save spoils is given up after the read that saw the save, and short
    // reads in front waste the least.
    std::vector<std::function<void()>> reads;
    if (shown.showsTypeNames()) reads.push_back([&] { r.typeNames = evaluationTypeNamesOfFirstRows(db); });
    if (shown.showsTasks())
        reads.push_back(
            [&] { r.tasks = db.query(QStringLiteral("SELECT * FROM ukoly ORDER BY id_kvarelu, termin, rowid")); });
    reads.push_back([&] { r.kvarely = select(db, filter, sortField, descending); });
    if (shown.showsEntries())
        reads.push_back(
            [&] { r.entries = db.query(QStringLiteral("SELECT * FROM legislativa ORDER BY id_kvarelu, rowid")); });
    // Runs the reads in order while `unchanged` holds after each.
    const auto readAll = [&](const std::function<bool()>& unchanged) {
        for (size_t i = 0; i < reads.size(); ++i) {
            if (i > 0 && betweenReadsForTest) betweenReadsForTest();
            reads[i]();
            if (!unchanged()) return false;
        }
        return true;
    };
    // Each statement on its own holds the shared lock only while it runs, so
    // another copy's save waits for one statement, not for the whole read. A
    // save committed since the attempt began changes the data version, and
    // the rows would mix two moments: start again at once. While other
    // copies keep saving, the read transaction holds their saves off for the
    // whole read instead.
    constexpr int kAttempts = 3;
    const auto dataVersion = [&db] { return db.scalar(QStringLiteral("PRAGMA data_version")).toLongLong(); };
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const qint64 before = dataVersion();
        if (readAll([&] { return dataVersion() == before; })) return ExportSource(std::move(r));
    }
    Database::ReadTransaction moment(db);
    readAll([] { return true; });
    moment.end();
    return ExportSource(std::move(r));
}

ExportSource::ExportSource(Read r)
    : kvarely_(std::move(r.kvarely)),
      tasks_(std::move(r.tasks)),
      entries_(std::move(r.entries)),
      // A kvarel holds grade texts for ten types at most.
      typeNames_(r.typeNames.mid(0, 10)),
      idColumn_(kvarely_.columnIndex(QStringLiteral("id"))),
      tasksById_(byKvarel(tasks_)),
      entriesById_(byKvarel(entries_)) {}

qint64 ExportSource::idOf(int k) const { return kvarely_.value(k, idColumn_).toLongLong(); }

const QVector<int>& ExportSource::tasksOf(int k) const {
    auto it = tasksById_.constFind(idOf(k));
    return it == tasksById_.constEnd() ? none_ : *it;
}

const QVector<int>& ExportSource::entriesOf(int k) const {
    auto it = entriesById_.constFind(idOf(k));
    return it == entriesById_.constEnd() ? none_ : *it;
}

}  // namespace zrv
