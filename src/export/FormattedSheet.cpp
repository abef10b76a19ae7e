#include "export/FormattedSheet.h"

#include "export/ExportSource.h"
#include "export/Workbook.h"

namespace zrv {

namespace {

enum Col { A, B, C, D, E };
constexpr double kWidthA = 9.57, kWidthB = 8.43, kWidthC = 9.57, kWidthD = 51.57;

}  // namespace

FormattedSheet::FormattedSheet(Workbook& book, Sheet& sheet, ExportSource& source, const ExportOptions& options)
    : book_(book), sheet_(sheet), source_(source), options_(options) {}

void FormattedSheet::setUpColumns() {
    sheet_.setColumnWidth(A, kWidthA);
    sheet_.setColumnWidth(B, kWidthB);
    sheet_.setColumnWidth(C, kWidthC);
    sheet_.setColumnWidth(D, kWidthD);
    // E is as wide as C and D together: the merged value cell.
    sheet_.setColumnWidth(E, sheet_.columnWidth(C) + sheet_.columnWidth(D));
    CellStyle e;
    e.hAlign = HAlign::Left;
    e.vAlign = VAlign::Top;
    e.wrap = true;
    sheet_.setColumnStyle(E, e);
    e.fontSize = 10;  // the first cell of the column only
    sheet_.restyle(0, E, 0, E, [&](CellStyle& s) { s = e; });
}

void FormattedSheet::writeTopRow() {
    row_ = 1;
    sheet_.restyle(0, A, 0, D, [](CellStyle& s) {
        s.hAlign = HAlign::Left;
        s.vAlign = VAlign::Top;
    });
    sheet_.merge(0, A, 0, D);
}

void FormattedSheet::writeBlock(int) {}

bool FormattedSheet::finish() { return true; }

}  // namespace zrv
