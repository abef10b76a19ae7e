// The formatted sheet "kvarely": label and value columns (A:B and C:D
// merged), the hidden helper column E, the empty top row, and one block per
// kvarel.
#pragma once

#include "export/ExportOptions.h"

namespace zrv {

class Sheet;
class Workbook;
class ExportSource;

class FormattedSheet {
public:
    static inline const QString kName = QStringLiteral("kvarely");

    FormattedSheet(Workbook& book, Sheet& sheet, ExportSource& source, const ExportOptions& options);

    // Column widths and column E's look, written before the progress shows.
    void setUpColumns();
    // Row 1: an empty merged row A1:D1.
    void writeTopRow();
    // The block of the k-th kvarel of the selection.
    void writeBlock(int k);
    // Column E hidden, A1 selected; false when the page breaks ran out.
    bool finish();

private:
    Workbook& book_;
    Sheet& sheet_;
    ExportSource& source_;
    const ExportOptions& options_;
    int row_ = 0;  // the last row written, from 1 as the sheet counts rows
};

}  // namespace zrv
