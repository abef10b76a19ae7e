/*
 * Reads and writes the overview's column list of caption/width pairs. parseColumnList scans from
 * one "#" to the next, taking a caption and then a width. formatColumnList writes the pairs back
 * with trimmed captions. isNoLayout recognises the texts that mean no layout is chosen.
 */
#include "register/ColumnList.h"

#include "common/Numbers.h"
#include "common/Text.h"

#include <cmath>

namespace zrv {

bool isNoLayout(const QString& list) {
    // Built once, then compared exactly against the whole list.
    static const QString never = QStringLiteral("#960#").repeated(29);
    return list.isEmpty() || list == never;
}

QVector<ColumnSpec> parseColumnList(const QString& list) {
    QVector<ColumnSpec> out;
    qsizetype pos = 0;
    while (true) {
        const qsizetype hash = list.indexOf(QLatin1Char('#'), pos);
        // With no further "#", the loop ends. For example, "A#10#B" gives only A/10, and the
        // trailing "B" is dropped.
        if (hash < 0) break;
        ColumnSpec c;
        c.caption = list.mid(pos, hash - pos);
        pos = hash + 1;
        qsizetype end = list.indexOf(QLatin1Char('#'), pos);
        // With no closing "#", the width is the rest of the text and pos moves to the end.
        const QString width = end < 0 ? list.mid(pos) : list.mid(pos, end - pos);
        pos = end < 0 ? list.size() : end + 1;
        const double w = leadingNumber(width);
        // The width is floored and kept within 0..32767. For example, 1200.9 becomes 1200 and
        // 40000 becomes 32767; a result that is not finite becomes 0.
        c.width = std::isfinite(w) ? int(qBound(0.0, std::floor(w), 32767.0)) : 0;
        out.push_back(c);
    }
    return out;
}

QString formatColumnList(const QVector<ColumnSpec>& columns) {
    QString out;
    // Widths are written as integers, so parsing and then formatting keeps the widths unchanged.
    for (const ColumnSpec& c : columns)
        out += trim(c.caption) + QLatin1Char('#') + QString::number(c.width) + QLatin1Char('#');
    return out;
}

}  // namespace zrv
