#include "register/NaplnPrehled.h"

#include "common/AppState.h"
#include "common/Controls.h"
#include "common/Database.h"
#include "common/Dates.h"
#include "common/Text.h"
#include "register/ColumnList.h"
#include "register/EvaluationTypeNames.h"

#include <QLocale>

namespace zrv {

namespace {

constexpr int kDataRowsFrom = 1;

// Sets a flag for the lifetime of the object, back to `after` at its end,
// also when an error leaves the fill early.
class FlagScope {
public:
    FlagScope(bool& flag, bool during, bool after) : flag_(flag), after_(after) { flag_ = during; }
    ~FlagScope() { flag_ = after_; }

private:
    bool& flag_;
    bool after_;
};

QString czechSingle(double value) {
    static const QLocale czech = [] {
        QLocale l(QLocale::Czech, QLocale::CzechRepublic);
        l.setNumberOptions(QLocale::OmitGroupSeparator);
        return l;
    }();
    // Single precision shows at most seven significant digits.
    return czech.toString(double(float(value)), 'g', 7);
}

// Keeps the cells of the first `cols` columns of every row.
QVector<QStringList> narrowed(const Grid& g, int cols) {
    QVector<QStringList> cells;
    cells.reserve(g.rows());
    for (int r = 0; r < g.rows(); ++r) {
        QStringList row;
        row.reserve(cols);
        for (int c = 0; c < cols; ++c)
            row << (c < g.cols() ? g.text(r, c) : QString());
        cells.push_back(std::move(row));
    }
    return cells;
}

bool rebuildRunning = false;

}  // namespace

QString overviewValueText(const QString& field, const QVariant& value) {
    if (value.isNull() || !value.isValid()) return QString();
    if (field == QLatin1String("vazba")) return fromDbBool(value) ? QStringLiteral("True") : QStringLiteral("False");
    if (field == QLatin1String("klasifikace")) return czechSingle(value.toDouble());
    if (field == QLatin1String("termin") || field == QLatin1String("splneno")) return formatDate(fromDbDate(value));
    return trim(value.toString());
}

QString overviewStatement(const QStringList& fields, const QString& sortField, bool ascending,
                          const KvarelFilter& filter) {
    // The field names come from the fixed caption table only.
    QString sql = QStringLiteral("SELECT ") +
                  (fields.isEmpty() ? QStringLiteral("id") : fields.join(QLatin1Char(','))) +
                  QStringLiteral(" FROM kvarely");
    if (!filter.isEmpty()) sql += QLatin1Char(' ') + filter.whereClause();
    // Rows that tie keep their stored order.
    if (sortField.isEmpty())
        sql += QStringLiteral(" ORDER BY rowid");
    else
        sql += QStringLiteral(" ORDER BY ") + sortField + (ascending ? QString() : QStringLiteral(" DESC")) +
               QStringLiteral(", rowid");
    return sql;
}

bool NaplnPrehled(AppState& st, Grid& grdKvar, const QString& columnList, const KvarelFilter& filter) {
    if (rebuildRunning) return false;
    FlagScope running(rebuildRunning, true, false);
    FlagScope rowHandling(st.PrehledRadekAktivni, false, true);
    const QString list = columnList;  // this rebuild's own copy

    if (isNoLayout(list)) {
        grdKvar.setCells(narrowed(grdKvar, 1), 1);
        grdKvar.setCurrent(grdKvar.row(), 0);
        return true;
    }
    if (!st.db) return true;
    Database& db = *st.db;

    // Recognise the captions: a field caption or the name of a type in use,
    // each compared trimmed and exactly.
    const QVector<ColumnSpec> specs = parseColumnList(list);
    QStringList typeNames;
    bool typesRead = false;
    struct Column {
        QString caption;
        int width;
        QString field;  // empty: the column names no field
    };
    QVector<Column> columns;
    for (const ColumnSpec& s : specs) {
        const QString caption = trim(s.caption);
        QString field = fieldForCaption(caption);
        if (field.isEmpty()) {
            if (!typesRead) {
                typeNames = evaluationTypeNames(db);
                typesRead = true;
            }
            // The last position of that name, when several carry it.
            for (int i = int(typeNames.size()); i >= 1; --i)
                if (!typeNames.at(i - 1).isEmpty() && typeNames.at(i - 1) == caption) {
                    field = QStringLiteral("hodnoceni%1").arg(i);
                    break;
                }
        }
        if (!field.isEmpty()) columns.push_back({s.caption, s.width, field});
    }

    QStringList fields{QStringLiteral("id")};
    for (const Column& c : columns)
        if (!fields.contains(c.field)) fields << c.field;
    const QString sortField = fieldForCaption(trim(st.PrehledTrideni));
    const Rows rows = db.query(overviewStatement(fields, sortField, st.PrehledVzestupne, filter), filter.params());

    if (isBlank(list)) return true;  // the grid stays as it was

    const int k = int(columns.size());
    if (k == 0) {
        grdKvar.setCells(narrowed(grdKvar, 1), 1);
        grdKvar.setCurrent(grdKvar.row(), 0);
        return true;
    }

    QVector<int> at;  // result column of each grid column
    at.reserve(k + 1);
    at << 0;
    for (const Column& c : columns)
        at << int(fields.indexOf(c.field));
    QVector<QString> fieldOf{QStringLiteral("id")};
    for (const Column& c : columns)
        fieldOf << c.field;

    QVector<QStringList> cells;
    cells.reserve(rows.count() + kDataRowsFrom);
    QStringList header{QString()};
    for (const Column& c : columns)
        header << c.caption;
    cells.push_back(header);
    for (int r = 0; r < rows.count(); ++r) {
        const QVector<QVariant>& row = rows.row(r);
        QStringList line;
        line.reserve(k + 1);
        line << (row.at(0).isNull() ? QString() : QString::number(row.at(0).toLongLong()));
        for (int c = 1; c <= k; ++c)
            line << overviewValueText(fieldOf.at(c), row.at(at.at(c)));
        cells.push_back(std::move(line));
    }
    grdKvar.setCells(std::move(cells), k + 1);
    grdKvar.setColWidth(0, 1);
    for (int c = 1; c <= k; ++c)
        grdKvar.setColWidth(c, columns.at(c - 1).width);
    if (rows.isEmpty())
        grdKvar.setCurrent(0, 1);
    else
        grdKvar.setCurrent(rows.count(), k);
    return true;
}

}  // namespace zrv
