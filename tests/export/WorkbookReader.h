// Reads a written workbook back through an independent reader (openpyxl,
// run by the system's python3), so that a file only our own code accepts
// cannot pass: sheets in order, the active sheet, and per sheet its cells
// (value, type, font, alignment, borders, fill, number format), merges,
// column widths and hidden columns, row heights, page breaks and the
// selected cell.
#pragma once

#include <gtest/gtest.h>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace zrv::test {

inline const char* kDumpScript = R"PY(
import json, sys, datetime, openpyxl
from openpyxl.utils import get_column_letter
wb = openpyxl.load_workbook(sys.argv[1])
out = {"sheets": wb.sheetnames, "active": wb.active.title, "data": {}}
def color(c):
    return c.rgb if c is not None and c.type == "rgb" else None
for ws in wb.worksheets:
    cells = {}
    for row in ws.iter_rows():
        for c in row:
            b = c.border
            fill = c.fill.fgColor if c.fill is not None and c.fill.fill_type == "solid" else None
            v = c.value
            t = c.data_type
            if isinstance(v, datetime.datetime):
                v = v.strftime("%Y-%m-%d"); t = "d"
            cells[c.coordinate] = {
                "v": v, "t": t, "fmt": c.number_format,
                "font": c.font.name, "size": c.font.sz, "bold": bool(c.font.b),
                "h": c.alignment.horizontal, "va": c.alignment.vertical, "wrap": bool(c.alignment.wrap_text),
                "l": b.left.style, "r": b.right.style, "tp": b.top.style, "bt": b.bottom.style,
                "fill": color(fill),
            }
    cols = {}
    for k, d in ws.column_dimensions.items():
        lo = d.min or openpyxl.utils.column_index_from_string(k)
        for i in range(lo, min(d.max or lo, 40) + 1):
            cols[get_column_letter(i)] = {
                "width": d.width if d.customWidth else None, "hidden": bool(d.hidden),
                "h": d.alignment.horizontal, "va": d.alignment.vertical, "wrap": bool(d.alignment.wrap_text)}
    rows = {str(k): d.height for k, d in ws.row_dimensions.items() if d.height is not None}
    sel = ws.sheet_view.selection[0].activeCell if ws.sheet_view.selection else None
    out["data"][ws.title] = {
        "cells": cells, "merges": sorted(str(m) for m in ws.merged_cells.ranges),
        "cols": cols, "rows": rows, "breaks": [b.id for b in ws.row_breaks.brk],
        "selection": sel, "maxRow": ws.max_row,
    }
print(json.dumps(out))
)PY";

// One sheet as read back.
class SheetDump {
public:
    SheetDump() = default;
    explicit SheetDump(QJsonObject o) : o_(std::move(o)) {}
    QJsonObject cell(const QString& ref) const {
        return o_.value(QStringLiteral("cells")).toObject().value(ref).toObject();
    }
    // The value as text: strings as they are, numbers as written by JSON,
    // dates as yyyy-MM-dd; "<none>" for an empty cell.
    QString text(const QString& ref) const {
        const QJsonValue v = cell(ref).value(QStringLiteral("v"));
        if (v.isNull() || v.isUndefined()) return QStringLiteral("<none>");
        if (v.isDouble()) return QString::number(v.toDouble());
        return v.toString();
    }
    QString type(const QString& ref) const { return cell(ref).value(QStringLiteral("t")).toString(); }
    QString str(const QString& ref, const char* key) const { return cell(ref).value(QLatin1String(key)).toString(); }
    bool flag(const QString& ref, const char* key) const { return cell(ref).value(QLatin1String(key)).toBool(); }
    QStringList merges() const {
        QStringList out;
        for (const auto& v : o_.value(QStringLiteral("merges")).toArray())
            out << v.toString();
        return out;
    }
    // A column's width in characters, as set (the file stores it with the
    // cell padding of the standard font added); -1 when the column keeps the
    // standard width.
    double width(const QString& column) const {
        const QJsonObject c = o_.value(QStringLiteral("cols")).toObject().value(column).toObject();
        if (c.isEmpty()) return -1;
        const double stored = c.value(QStringLiteral("width")).toDouble();
        const double chars = (stored * 7 - 5) / 7;
        return stored <= 0 || qAbs(chars - 8.43) < 0.01 ? -1 : chars;
    }
    // A column's own alignment ("h", "va") or wrapping ("wrap"), which the
    // cells of the column that hold nothing show.
    QJsonValue columnStyle(const QString& column, const char* key) const {
        return o_.value(QStringLiteral("cols")).toObject().value(column).toObject().value(QLatin1String(key));
    }
    bool hidden(const QString& column) const {
        return o_.value(QStringLiteral("cols"))
            .toObject()
            .value(column)
            .toObject()
            .value(QStringLiteral("hidden"))
            .toBool();
    }
    double rowHeight(int row) const {
        const QJsonValue v = o_.value(QStringLiteral("rows")).toObject().value(QString::number(row));
        return v.isDouble() ? v.toDouble() : -1;
    }
    // Rows after which a page ends (1-based).
    QList<int> breaks() const {
        QList<int> out;
        for (const auto& v : o_.value(QStringLiteral("breaks")).toArray())
            out << v.toInt();
        return out;
    }
    QString selection() const { return o_.value(QStringLiteral("selection")).toString(); }
    int maxRow() const { return o_.value(QStringLiteral("maxRow")).toInt(); }
    bool isNull() const { return o_.isEmpty(); }

private:
    QJsonObject o_;
};

struct WorkbookDump {
    QStringList sheets;
    QString active;
    QJsonObject data;
    SheetDump sheet(const QString& name) const { return SheetDump(data.value(name).toObject()); }
};

inline WorkbookDump readWorkbook(const QString& path) {
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromUtf8(kDumpScript), path});
    EXPECT_TRUE(p.waitForFinished(120000));
    const QByteArray out = p.readAllStandardOutput();
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const QJsonObject o = QJsonDocument::fromJson(out).object();
    WorkbookDump d;
    for (const auto& v : o.value(QStringLiteral("sheets")).toArray())
        d.sheets << v.toString();
    d.active = o.value(QStringLiteral("active")).toString();
    d.data = o.value(QStringLiteral("data")).toObject();
    return d;
}

}  // namespace zrv::test
