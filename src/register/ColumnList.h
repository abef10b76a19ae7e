// The overview's column list: pairs of a caption, "#", a width in twips and
// "#" ("Středisko#1200#Činnost#1365#"). Kept in PrehledSloupce, the setting
// "prehled" and the named layouts.
#pragma once

#include <QString>
#include <QVector>

namespace zrv {

struct ColumnSpec {
    QString caption;  // as written, blanks included
    int width = 0;    // twips
};

// The overview's own list, used while none is stored.
inline const QString kDefaultColumnList =
    QStringLiteral("Středisko#1200#Činnost#1365#Složka#1995#Kvarel#3000#Dopad#3000#");

// The empty text, or what a never-filled grid of 30 columns writes back
// (29 times "#960#"): no layout is chosen. Compared exactly.
bool isNoLayout(const QString& list);

// The pairs in order. Text after the last "#" is no pair; a caption whose
// width is missing takes the rest of the text as its width. A width that is
// not a number reads as the number it begins with (0 for none), kept within
// 0..32767.
QVector<ColumnSpec> parseColumnList(const QString& list);

// Caption trimmed, "#", width, "#" for each column.
QString formatColumnList(const QVector<ColumnSpec>& columns);

}  // namespace zrv
