// Our own model of an exported workbook: sheets in their final order with
// typed cells, cell styles, merges, column widths and hidden columns, row
// heights, page breaks, the selected cell and the active sheet. The export
// builds it completely (the sheet set and order are known only at the end)
// and XlsxFile writes it out. Rows and columns count from 0 here.
#pragma once

#include "export/CellValue.h"

#include <QString>
#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <tuple>
#include <vector>

namespace zrv {

// Thrown when the data does not fit what a workbook holds; the message is
// the Czech text shown to the user.
class ExportError : public std::runtime_error {
public:
    explicit ExportError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

// What a sheet holds at most (the limits of the workbook format).
inline constexpr int kMaxRows = 1048576;
inline constexpr int kMaxTextLength = 32767;
inline constexpr int kMaxPageBreaks = 1023;

enum class HAlign : uint8_t { General, Left, Center };
enum class VAlign : uint8_t { Bottom, Top };

// Thin borders on the sides of one cell.
enum Border : uint8_t { BorderLeft = 1, BorderTop = 2, BorderBottom = 4, BorderRight = 8 };

// The look of a cell. The default look is the sheet's standard font,
// aligned bottom, no wrapping, no border, no fill and no number format.
struct CellStyle {
    QString fontName;     // empty: the standard font
    double fontSize = 0;  // points; 0: the standard size
    bool bold = false;
    HAlign hAlign = HAlign::General;
    VAlign vAlign = VAlign::Bottom;
    bool wrap = false;
    uint8_t borders = 0;  // Border bits
    uint32_t fill = 0;    // 0xRRGGBB; 0 for none (black fill is never used)
    QString numFormat;    // empty: General

    bool operator==(const CellStyle&) const = default;
    bool operator<(const CellStyle& o) const {
        return std::tie(fontName, fontSize, bold, hAlign, vAlign, wrap, borders, fill, numFormat) <
               std::tie(o.fontName, o.fontSize, o.bold, o.hAlign, o.vAlign, o.wrap, o.borders, o.fill, o.numFormat);
    }
};

// The pale blue of shaded cells and header bands.
inline constexpr uint32_t kPaleBlue = 0x99CCFF;
inline const QString kDateFormat = QStringLiteral("dd.mm.yyyy");

struct Cell {
    uint16_t col = 0;
    uint16_t style = 0;  // index into Workbook::styles()
    CellValue value;
};

struct SheetRow {
    std::vector<Cell> cells;  // ascending col
    double height = -1;       // points; below 0: the default height
};

struct Merge {
    int firstRow, firstCol, lastRow, lastCol;
};

class Workbook;

class Sheet {
public:
    Sheet(Workbook& book, const QString& name) : book_(book), name_(name) {}
    const QString& name() const { return name_; }

    // Writes the value into the cell, keeping its style (a date also gets
    // the date format dd.mm.yyyy). Refuses a text longer than a cell holds
    // and a row past the last one.
    void set(int row, int col, const CellValue& value);
    void setText(int row, int col, const QString& text) { set(row, col, CellValue::ofText(text)); }
    // The cell, or null when nothing was written or styled there.
    const Cell* cell(int row, int col) const;
    // Changes the style of every cell of the range; cells not yet there are
    // made empty with that style.
    template <typename F>
    void restyle(int firstRow, int firstCol, int lastRow, int lastCol, F change);
    void merge(int firstRow, int firstCol, int lastRow, int lastCol);
    const std::vector<Merge>& merges() const { return merges_; }

    void setColumnWidth(int col, double width) { columns_[col].width = width; }
    double columnWidth(int col) const;  // below 0: never set
    void setColumnHidden(int col, bool hidden) { columns_[col].hidden = hidden; }
    bool columnHidden(int col) const;
    // The style of every cell of a column that holds nothing.
    void setColumnStyle(int col, const CellStyle& style);

    // The closing format of a data sheet: every cell, written or not, gets
    // this alignment and wrapping.
    void alignAllCells(HAlign h, VAlign v, bool wrap);
    int allCellsStyleId() const { return allStyleId_; }

    void setRowHeight(int row, double points);
    // A manual page break above the row; false past the most a sheet holds.
    bool addPageBreakBefore(int row);
    const std::vector<int>& pageBreaks() const { return pageBreaks_; }

    void select(int row, int col) { selRow_ = row, selCol_ = col; }
    int selectedRow() const { return selRow_; }
    int selectedCol() const { return selCol_; }

    int rowCount() const { return int(rows_.size()); }
    const SheetRow* row(int r) const { return r < int(rows_.size()) ? &rows_[r] : nullptr; }

    struct Column {
        double width = -1;
        bool hidden = false;
        int style = -1;  // -1: none
    };
    const std::map<int, Column>& columns() const { return columns_; }

private:
    Cell& at(int row, int col);
    SheetRow& rowAt(int row);

    Workbook& book_;
    QString name_;
    std::vector<SheetRow> rows_;
    std::vector<Merge> merges_;
    std::map<int, Column> columns_;
    std::vector<int> pageBreaks_;
    int allStyleId_ = -1;
    int selRow_ = 0, selCol_ = 0;
};

class Workbook {
public:
    Workbook();
    // A new sheet in front of the active one; it becomes the active sheet.
    Sheet& addSheetBeforeActive(const QString& name);
    void removeSheet(const QString& name);
    Sheet* sheet(const QString& name);
    const std::vector<std::unique_ptr<Sheet>>& sheets() const { return sheets_; }
    int activeIndex() const { return active_; }

    // The index of the style, added when new; style 0 is the default look.
    uint16_t styleId(const CellStyle& style);
    const CellStyle& style(uint16_t id) const { return styles_[id]; }
    const std::vector<CellStyle>& styles() const { return styles_; }

private:
    std::vector<std::unique_ptr<Sheet>> sheets_;
    int active_ = -1;
    std::vector<CellStyle> styles_;
    std::map<CellStyle, uint16_t> index_;
};

template <typename F>
void Sheet::restyle(int firstRow, int firstCol, int lastRow, int lastCol, F change) {
    // The cells of a range mostly share a few styles: each is changed once.
    uint16_t from[4], to[4];
    int known = 0;
    for (int r = firstRow; r <= lastRow; ++r)
        for (int c = firstCol; c <= lastCol; ++c) {
            Cell& cl = at(r, c);
            int i = 0;
            while (i < known && from[i] != cl.style)
                ++i;
            if (i == known) {
                CellStyle s = book_.style(cl.style);
                change(s);
                const uint16_t id = book_.styleId(s);
                if (known == 4) known = 0;
                i = known++;
                from[i] = cl.style;
                to[i] = id;
            }
            cl.style = to[i];
        }
}

}  // namespace zrv
