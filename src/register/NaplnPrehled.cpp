#include "register/NaplnPrehled.h"

#include "common/AppState.h"
#include "common/Controls.h"
#include "common/Database.h"
#include "common/Dates.h"
#include "common/Text.h"
#include "evaluation/EvaluationTypeNames.h"
#include "register/ColumnList.h"

#include <QDate>
#include <QHash>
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

enum class ValueKind { Number, Text, Bool, Single, Date };

ValueKind kindOf(const QString& field) {
    if (field == QLatin1String("vazba")) return ValueKind::Bool;
    if (field == QLatin1String("klasifikace")) return ValueKind::Single;
    if (field == QLatin1String("termin") || field == QLatin1String("splneno")) return ValueKind::Date;
    if (field == QLatin1String("id")) return ValueKind::Number;
    return ValueKind::Text;
}

// "dd.mm.yyyy" from the stored "yyyy-mm-dd"; the empty text for anything
// that is no valid date.
QString dateText(const QString& iso) {
    if (iso.size() < 10 || iso.at(4) != QLatin1Char('-') || iso.at(7) != QLatin1Char('-')) return QString();
    bool y = false, m = false, d = false;
    const int year = QStringView(iso).mid(0, 4).toInt(&y);
    const int month = QStringView(iso).mid(5, 2).toInt(&m);
    const int day = QStringView(iso).mid(8, 2).toInt(&d);
    if (!y || !m || !d || !QDate::isValid(year, month, day)) return QString();
    QString out(10, QLatin1Char('.'));
    const QChar* p = iso.constData();
    out[0] = p[8];
    out[1] = p[9];
    out[3] = p[5];
    out[4] = p[6];
    for (int i = 0; i < 4; ++i)
        out[6 + i] = p[i];
    return out;
}

// The texts of one fill; the texts of repeated numbers are made once.
class ValueTexts {
public:
    QString of(ValueKind kind, const RowCursor& row, int column) {
        if (row.isNull(column)) return QString();
        switch (kind) {
            case ValueKind::Number:
                return QString::number(row.integer(column));
            case ValueKind::Bool:
                return row.integer(column) ? true_ : false_;
            case ValueKind::Date:
                return dateText(row.text(column));
            case ValueKind::Single: {
                const float value = float(row.real(column));
                auto it = singles_.constFind(value);
                if (it == singles_.cend()) it = singles_.insert(value, czechSingle(value));
                return *it;
            }
            case ValueKind::Text:
                return trim(row.text(column));
        }
        return QString();
    }

private:
    const QString true_ = QStringLiteral("True");
    const QString false_ = QStringLiteral("False");
    QHash<float, QString> singles_;
};

}  // namespace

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

bool NaplnPrehled(AppState& st, Grid& grdKvar, const OverviewQuery& query) {
    if (st.overviewRebuildRunning) return false;
    FlagScope running(st.overviewRebuildRunning, true, false);
    FlagScope rowHandling(st.PrehledRadekAktivni, false, true);
    const QString list = query.columnList;  // this rebuild's own copy
    const KvarelFilter& filter = query.filter;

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
    const QString sortField = fieldForCaption(trim(query.sortCaption));
    const QString statement = overviewStatement(fields, sortField, query.ascending, filter);
    if (isBlank(list)) {
        // The result is still opened, as for any other list; the grid stays
        // as it was.
        db.visit(statement, filter.params(), [](const RowCursor&) {});
        return true;
    }

    const int k = int(columns.size());
    if (k == 0) {
        db.visit(statement, filter.params(), [](const RowCursor&) {});
        grdKvar.setCells(narrowed(grdKvar, 1), 1);
        grdKvar.setCurrent(grdKvar.row(), 0);
        return true;
    }

    QVector<int> at;  // result column of each grid column
    QVector<ValueKind> kinds;
    at.reserve(k + 1);
    kinds.reserve(k + 1);
    at << 0;
    kinds << ValueKind::Number;
    for (const Column& c : columns) {
        at << int(fields.indexOf(c.field));
        kinds << kindOf(c.field);
    }

    QVector<QStringList> cells;
    QStringList header{QString()};
    for (const Column& c : columns)
        header << c.caption;
    cells.push_back(header);
    ValueTexts texts;
    db.visit(statement, filter.params(), [&](const RowCursor& row) {
        QStringList line;
        line.reserve(k + 1);
        for (int c = 0; c <= k; ++c)
            line << texts.of(kinds.at(c), row, at.at(c));
        cells.push_back(std::move(line));
    });
    const int count = int(cells.size()) - kDataRowsFrom;
    grdKvar.setCells(std::move(cells), k + 1);
    grdKvar.setColWidth(0, 1);
    for (int c = 1; c <= k; ++c)
        grdKvar.setColWidth(c, columns.at(c - 1).width);
    if (count == 0)
        grdKvar.setCurrent(0, 1);
    else
        grdKvar.setCurrent(count, k);
    return true;
}

}  // namespace zrv
