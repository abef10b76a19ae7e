// The formatted sheet "kvarely": label and value columns (A:B and C:D
// merged), the hidden helper column E, the empty top row, and one block per
// kvarel: an optional title, the field rows with the evaluation-type and
// regulation-entry rows among them, framed with shaded labels, the
// partial-task table, and two spacing rows with a page break.
#pragma once

#include "export/ExportOptions.h"

#include <QString>
#include <cstddef>
#include <map>
#include <vector>

namespace zrv {

class Sheet;
class Workbook;
class ExportSource;
struct CellValue;
struct ExportField;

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
    // Adds a row and returns its index (from 0).
    int newRow();
    void valueRow(const QString& label, const CellValue& value, bool fitted, bool isNull);
    void fieldRow(const ExportField& field, int k);
    void evaluationRows(int k);
    void entryRows(int k);
    void taskTable(int k);
    int column(const char* field);

    Workbook& book_;
    Sheet& sheet_;
    ExportSource& source_;
    const ExportOptions& options_;
    int row_ = 0;  // rows written so far: the next row's index from 0
    bool breaksRanOut_ = false;
    std::map<const char*, int> columns_;
    std::map<const char*, int> entryColumns_;
};

}  // namespace zrv
