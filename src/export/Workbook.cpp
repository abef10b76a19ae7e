/*
 * Implements the workbook model. A Sheet keeps its rows in a vector indexed by row, and each row's
 * cells stay sorted by column. Rows and cells are created on demand, and each style change goes
 * through the Workbook's style table, which stores each distinct CellStyle once and hands out its
 * index. The format's limits on rows, text length and page breaks are checked as data comes in,
 * failing with an ExportError or a false return. The workbook also keeps the sheet order and an
 * active-sheet index that insertion and removal keep in range.
 */
#include "export/Workbook.h"

#include <algorithm>

namespace zrv {

namespace {

QString rowLimitMessage(const QString& sheet) {
    return QStringLiteral(
               "List „%1“ by měl více řádků, než list sešitu pojme (%2). Zvolte méně kvarelů nebo "
               "méně položek.")
        .arg(sheet)
        .arg(kMaxRows);
}

}  // namespace

// Growing rows_ to row + 1 fills any skipped rows with empty rows of default height, so rowCount
// covers the highest row touched; index 1048576 or a negative one throws, naming the sheet.
SheetRow& Sheet::rowAt(int row) {
    if (row < 0 || row >= kMaxRows) throw ExportError(rowLimitMessage(name_));
    if (row >= int(rows_.size())) rows_.resize(row + 1);
    return rows_[row];
}

Cell& Sheet::at(int row, int col) {
    auto& cells = rowAt(row).cells;
    // Writing left to right takes this append path; otherwise a binary search finds the cell or
    // the place that keeps the columns ascending.
    if (cells.empty() || cells.back().col < col) {
        // A row mostly holds as many cells as the one above it.
        if (cells.empty() && row > 0) cells.reserve(rows_[row - 1].cells.size());
        // A new cell gets style 0, the default look that the Workbook constructor registers first.
        cells.push_back(Cell{uint16_t(col), 0, {}});
        return cells.back();
    }
    auto it = std::lower_bound(cells.begin(), cells.end(), col, [](const Cell& c, int v) { return c.col < v; });
    if (it != cells.end() && it->col == col) return *it;
    return *cells.insert(it, Cell{uint16_t(col), 0, {}});
}

void Sheet::set(int row, int col, const CellValue& value) {
    // The length is checked before at() runs, so a refused text leaves no new cell behind; the
    // message gives the row counted from 1.
    if (value.kind == CellValue::Kind::Text && value.text.size() > kMaxTextLength)
        throw ExportError(QStringLiteral("Text na listu „%1“ (řádek %2) je delší, než buňka sešitu pojme "
                                         "(%3 znaků). Export nebyl dokončen.")
                              .arg(name_)
                              .arg(row + 1)
                              .arg(kMaxTextLength));
    Cell& c = at(row, col);
    c.value = value;
    // A date only gets kDateFormat when its style has no number format yet. The style is copied
    // because styleId may add to the style vector that style() refers into.
    if (value.kind == CellValue::Kind::Date && book_.style(c.style).numFormat.isEmpty()) {
        CellStyle s = book_.style(c.style);
        s.numFormat = kDateFormat;
        c.style = book_.styleId(s);
    }
}

// A lookup that never creates a row or cell, unlike at().
const Cell* Sheet::cell(int row, int col) const {
    if (row < 0 || row >= int(rows_.size())) return nullptr;
    const auto& cells = rows_[row].cells;
    auto it = std::lower_bound(cells.begin(), cells.end(), col, [](const Cell& c, int v) { return c.col < v; });
    return it != cells.end() && it->col == col ? &*it : nullptr;
}

void Sheet::merge(int firstRow, int firstCol, int lastRow, int lastCol) {
    // Touching the last row makes the row count cover the merge and applies the row limit to it.
    rowAt(lastRow);
    merges_.push_back({firstRow, firstCol, lastRow, lastCol});
}

double Sheet::columnWidth(int col) const {
    auto it = columns_.find(col);
    return it == columns_.end() ? -1 : it->second.width;
}

bool Sheet::columnHidden(int col) const {
    auto it = columns_.find(col);
    return it != columns_.end() && it->second.hidden;
}

void Sheet::setColumnStyle(int col, const CellStyle& style) { columns_[col].style = book_.styleId(style); }

void Sheet::alignAllCells(HAlign h, VAlign v, bool wrap) {
    CellStyle all;
    all.hAlign = h, all.vAlign = v, all.wrap = wrap;
    // Kept so that cells never written can be given the same alignment when the sheet is written
    // out.
    allStyleId_ = book_.styleId(all);
    // Each style is changed once, then every cell takes its changed index.
    std::map<uint16_t, uint16_t> changed;
    auto realign = [&](uint16_t id) {
        auto it = changed.find(id);
        if (it != changed.end()) return it->second;
        CellStyle s = book_.style(id);
        s.hAlign = h, s.vAlign = v, s.wrap = wrap;
        return changed[id] = book_.styleId(s);
    };
    for (auto& r : rows_)
        for (auto& c : r.cells)
            c.style = realign(c.style);
    // Columns without a style (-1) stay without one; the others are realigned so that the empty
    // cells of the column match.
    for (auto& [col, column] : columns_)
        if (column.style >= 0) column.style = realign(uint16_t(column.style));
}

void Sheet::setRowHeight(int row, double points) { rowAt(row).height = points; }

bool Sheet::addPageBreakBefore(int row) {
    // Once 1023 breaks are stored, further breaks are dropped and the caller learns of it from
    // false.
    if (int(pageBreaks_.size()) >= kMaxPageBreaks) return false;
    pageBreaks_.push_back(row);
    return true;
}

// Registering the default look first makes it index 0.
Workbook::Workbook() { styleId(CellStyle{}); }

Sheet& Workbook::addSheetBeforeActive(const QString& name) {
    // With no sheet yet (active_ is -1) the sheet goes first; otherwise it takes the active
    // sheet's place, shifting that sheet right.
    const int at = active_ < 0 ? 0 : active_;
    sheets_.insert(sheets_.begin() + at, std::make_unique<Sheet>(*this, name));
    active_ = at;
    return *sheets_[at];
}

void Workbook::removeSheet(const QString& name) {
    for (size_t i = 0; i < sheets_.size(); ++i)
        if (sheets_[i]->name() == name) {
            sheets_.erase(sheets_.begin() + i);
            // Keeps the same sheet active when an earlier one goes. Example: sheets A, B, C with C
            // active at 2: removing A gives 1, still C; removing C gives 1, now B. Only the first
            // sheet of that name is removed.
            if (active_ > int(i) || active_ >= int(sheets_.size())) --active_;
            if (sheets_.empty())
                active_ = -1;
            else if (active_ < 0)
                active_ = 0;
            return;
        }
}

Sheet* Workbook::sheet(const QString& name) {
    for (auto& s : sheets_)
        if (s->name() == name) return s.get();
    return nullptr;
}

// Equal styles map to one index through the ordered map, so restyling many cells alike adds a
// single entry.
uint16_t Workbook::styleId(const CellStyle& style) {
    auto it = index_.find(style);
    if (it != index_.end()) return it->second;
    const auto id = uint16_t(styles_.size());
    styles_.push_back(style);
    index_.emplace(style, id);
    return id;
}

}  // namespace zrv
