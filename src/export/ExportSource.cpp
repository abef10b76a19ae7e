#include "export/ExportSource.h"

#include "evaluation/EvaluationTypeNames.h"

namespace zrv {

QString ExportSource::selectSql(const KvarelFilter& filter, const QString& sortField, bool descending) {
    QString sql = QStringLiteral("SELECT * FROM kvarely");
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

ExportSource::ExportSource(Database& db, Rows kvarely)
    : db_(db), kvarely_(std::move(kvarely)), idColumn_(kvarely_.columnIndex(QStringLiteral("id"))) {}

qint64 ExportSource::idOf(int k) const { return kvarely_.value(k, idColumn_).toLongLong(); }

const QStringList& ExportSource::typeNames() {
    if (!typeNames_) {
        // A kvarel holds grade texts for ten types at most.
        typeNames_ = evaluationTypeNamesOfFirstRows(db_).mid(0, 10);
    }
    return *typeNames_;
}

namespace {

QHash<qint64, QVector<int>> byKvarel(const Rows& rows) {
    QHash<qint64, QVector<int>> out;
    const int id = rows.columnIndex(QStringLiteral("id_kvarelu"));
    for (int r = 0; r < rows.count(); ++r)
        out[rows.value(r, id).toLongLong()].push_back(r);
    return out;
}

}  // namespace

const Rows& ExportSource::tasks() {
    if (!tasks_) {
        tasks_ = db_.query(QStringLiteral("SELECT * FROM ukoly ORDER BY id_kvarelu, termin, rowid"));
        tasksById_ = byKvarel(*tasks_);
    }
    return *tasks_;
}

const QVector<int>& ExportSource::tasksOf(int k) {
    tasks();
    auto it = tasksById_.constFind(idOf(k));
    return it == tasksById_.constEnd() ? none_ : *it;
}

const Rows& ExportSource::entries() {
    if (!entries_) {
        entries_ = db_.query(QStringLiteral("SELECT * FROM legislativa ORDER BY id_kvarelu, rowid"));
        entriesById_ = byKvarel(*entries_);
    }
    return *entries_;
}

const QVector<int>& ExportSource::entriesOf(int k) {
    entries();
    auto it = entriesById_.constFind(idOf(k));
    return it == entriesById_.constEnd() ? none_ : *it;
}

}  // namespace zrv
