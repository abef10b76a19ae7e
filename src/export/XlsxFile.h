// Writes a workbook model as an .xlsx file with libxlsxwriter, whose scratch
// files go to a folder given by the caller (the target's own, so that one
// disk decides whether the file fits).
#pragma once

#include <QString>

namespace zrv {

class Workbook;

// Writes `file`; `shown` is the name the user chose, for the messages.
// Throws ExportError with a Czech message naming the cause.
void writeXlsx(const Workbook& book, const QString& file, const QString& scratchDir, const QString& shown);

}  // namespace zrv
