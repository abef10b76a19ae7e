// What one cell of an exported workbook holds: a text, a number or a date,
// each kept as what the data is, so that nothing the recipient's spreadsheet
// reads as a formula, a number or a date is ever made from a text.
#pragma once

#include <QDate>
#include <QString>

namespace zrv {

struct CellValue {
    enum class Kind { Empty, Text, Number, Date };
    Kind kind = Kind::Empty;
    QString text;  // Text: the text; Number and Date: how the value reads
    double number = 0;
    QDate date;

    static CellValue ofText(const QString& t) { return {Kind::Text, t, 0, {}}; }
    static CellValue ofNumber(double n, const QString& shown) { return {Kind::Number, shown, n, {}}; }
    static CellValue ofDate(const QDate& d, const QString& shown) { return {Kind::Date, shown, 0, d}; }
    bool isEmpty() const { return kind == Kind::Empty; }
};

}  // namespace zrv
