// The field text shared by the formatted sheet and the data sheets: how a
// stored value of kvarely, ukoly or legislativa becomes a cell.
//   Null → one blank " " (a text cell);
//   a text → as stored, not trimmed, every carriage return removed (line
//   feeds stay, so a text typed on several lines keeps its lines);
//   klasifikace → its single-precision value as a number (2.1 stays 2.1);
//   a date → a date, read as dd.mm.yyyy (four-digit year);
//   a yes/no field → "Ano" or "Ne".
#pragma once

#include "export/CellValue.h"

#include <QVariant>

namespace zrv {

enum class FieldKind { Text, Single, Date, YesNo };

// The kind of a field of kvarely, ukoly or legislativa by its name.
FieldKind fieldKind(const QString& field);

CellValue fieldCell(const QVariant& value, FieldKind kind);
// The text as the cell shows it (the value of fieldCell(...).text).
QString fieldText(const QVariant& value, FieldKind kind);

// A text without carriage returns (character 13).
QString withoutCarriageReturns(const QString& text);

}  // namespace zrv
