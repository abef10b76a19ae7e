// Writes a workbook model as an .xlsx file. The file is written under a
// temporary name in the target folder and renamed over the target only when
// it is complete, so a failure leaves an existing file as it was.
#pragma once

#include <QString>

namespace zrv {

class Workbook;

// Throws ExportError with a Czech message when the file cannot be written.
void writeXlsx(const Workbook& book, const QString& path);

}  // namespace zrv
