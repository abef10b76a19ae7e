/*
 * Writes the sheet of formatted kvarel blocks. setUpColumns() and writeTopRow() come first. Each
 * writeBlock() then appends an optional title, one labelled row per chosen field, the task table
 * and two spacing rows with a page break. row_ is the next free 0-based row, and every writer
 * takes rows through newRow(), so rows stand in the order of the calls. Column E holds wrapped
 * copies of fitted values only to size their rows; finish() hides it and reports whether any page
 * break could not be added.
 */
#include "export/FormattedSheet.h"

#include "common/Database.h"
#include "common/Text.h"
#include "export/ExportSource.h"
#include "export/FieldText.h"
#include "export/RowHeight.h"
#include "export/Workbook.h"

namespace zrv {

namespace {

enum Col { A, B, C, D, E };
constexpr double kWidthA = 9.57, kWidthB = 8.43, kWidthC = 9.57, kWidthD = 51.57;

void frame(CellStyle& s) { s.borders = BorderLeft | BorderTop | BorderBottom | BorderRight; }
void topLeftWrapped(CellStyle& s) {
    s.hAlign = HAlign::Left;
    s.vAlign = VAlign::Top;
    s.wrap = true;
}
void shaded(CellStyle& s) {
    s.bold = true;
    s.fill = kPaleBlue;
}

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
    topLeftWrapped(e);
    sheet_.setColumnStyle(E, e);
    e.fontSize = 10;  // the first cell of the column only
    sheet_.restyle(0, E, 0, E, [&](CellStyle& s) { s = e; });
}

void FormattedSheet::writeTopRow() {
    // Row 0 is the merged top row, so blocks start at row 1.
    row_ = 1;
    sheet_.restyle(0, A, 0, D, [](CellStyle& s) {
        s.hAlign = HAlign::Left;
        s.vAlign = VAlign::Top;
    });
    sheet_.merge(0, A, 0, D);
}

int FormattedSheet::newRow() { return row_++; }

void FormattedSheet::valueRow(const QString& label, const CellValue& value, bool fitted, bool isNull) {
    const int r = newRow();
    sheet_.setText(r, A, label);
    sheet_.set(r, C, value);
    // E holds a wrapped copy as wide as the merged C:D; the row is as high
    // as that copy needs. Nothing is copied, and nothing fitted, for Null.
    if (fitted && !isNull) {
        sheet_.set(r, E, CellValue::ofText(value.text));
        // The height is estimated from the text and E's width, which equals the merged C:D, so the
        // visible cell shows the whole text.
        sheet_.setRowHeight(r, estimatedRowHeight(value.text, sheet_.columnWidth(E)));
    }
}

// A field missing from the selection gives a negative column, which source_.value() reads as Null.
int FormattedSheet::column(const char* field) {
    // Looked up once per run: a field's column by name.
    auto it = columns_.find(field);
    if (it == columns_.end()) it = columns_.emplace(field, source_.column(QLatin1String(field))).first;
    return it->second;
}

void FormattedSheet::fieldRow(const ExportField& f, int k) {
    const QVariant v = source_.value(k, column(f.field));
    CellValue cell;
    if (f.box == FieldBox::Vazba)  // a Null counts as not bound here
        cell = CellValue::ofText(fromDbBool(v) ? QStringLiteral("Ano") : QStringLiteral("Ne"));
    else
        cell = fieldCell(v, fieldKind(QLatin1String(f.field)));
    valueRow(QString::fromUtf8(f.label), cell, f.fitted, v.isNull());
}

void FormattedSheet::evaluationRows(int k) {
    static const char* const grades[] = {"hodnoceni1", "hodnoceni2", "hodnoceni3", "hodnoceni4", "hodnoceni5",
                                         "hodnoceni6", "hodnoceni7", "hodnoceni8", "hodnoceni9", "hodnoceni10"};
    const QStringList& types = source_.typeNames();
    // One row per type name. There are at most ten names, which matches the ten grade columns.
    for (int i = 1; i <= types.size(); ++i) {
        const QVariant v = source_.value(k, column(grades[i - 1]));
        valueRow(types[i - 1] + QStringLiteral(" : "), fieldCell(v, FieldKind::Text), false, v.isNull());
    }
}

void FormattedSheet::entryRows(int k) {
    std::vector<const ExportField*> chosen;
    for (const ExportField& f : kExportFields)
        if (f.rows == ExportField::Rows::Entry && options_.field(f.box)) chosen.push_back(&f);
    // With no entry field chosen, not even the kvarel's entries are looked up.
    if (chosen.empty()) return;
    const QVector<int>& entries = source_.entriesOf(k);
    const Rows& rows = source_.entries();
    const int n = int(entries.size());
    // Rows are grouped entry by entry. A kvarel without entries gets no entry rows at all.
    for (int e = 0; e < n; ++e)
        for (const ExportField* f : chosen) {
            auto it = entryColumns_.find(f->field);
            if (it == entryColumns_.end())
                it = entryColumns_.emplace(f->field, rows.columnIndex(QLatin1String(f->field))).first;
            const QVariant v = rows.value(entries[e], it->second);
            // With two or more entries, each label is numbered, for example "caption (2) :". A
            // single entry uses the field's plain label.
            const QString label = n > 1 ? QStringLiteral("%1 (%2) :").arg(QString::fromUtf8(f->caption)).arg(e + 1)
                                        : QString::fromUtf8(f->label);
            valueRow(label, fieldCell(v, FieldKind::Text), f->fitted, v.isNull());
        }
}

void FormattedSheet::taskTable(int k) {
    const QVector<int>& tasks = source_.tasksOf(k);
    // The table is written only when it was chosen and the kvarel has tasks; otherwise no rows are
    // taken.
    if (!options_.dilci || tasks.isEmpty()) return;
    const Rows& rows = source_.tasks();
    const int spacing = newRow();
    sheet_.merge(spacing, A, spacing, D);
    const int header = newRow();
    sheet_.setText(header, A, QStringLiteral("Termín"));
    sheet_.setText(header, B, QStringLiteral("Odpovědnost"));
    sheet_.setText(header, D, QStringLiteral("Úkol"));
    sheet_.restyle(header, A, header, D, shaded);
    for (int t : tasks) {
        const int r = newRow();
        // A task's empty values leave their cells empty.
        const QVariant termin = rows.value(t, QStringLiteral("termin"));
        if (!termin.isNull()) sheet_.set(r, A, fieldCell(termin, FieldKind::Date));
        const QVariant who = rows.value(t, QStringLiteral("zodpovida"));
        if (!who.isNull()) sheet_.setText(r, B, trim(who.toString()));
        const QVariant what = rows.value(t, QStringLiteral("ukol"));
        if (!what.isNull()) sheet_.setText(r, D, trim(withoutCarriageReturns(what.toString())));
    }
    // This is the last task row, so the frame below covers the header and every task.
    const int last = row_ - 1;
    for (int r = header; r <= last; ++r)
        sheet_.merge(r, B, r, C);
    sheet_.restyle(header, A, last, D, [](CellStyle& s) {
        topLeftWrapped(s);
        frame(s);
    });
    sheet_.restyle(header, A, header, A, [](CellStyle& s) { s.fontSize = 10; });
}

void FormattedSheet::writeBlock(int k) {
    // A title of spaces alone counts as none, and then no title rows are written.
    const QString title = trim(options_.nadpis);
    if (!title.isEmpty()) {
        const int r = newRow();
        sheet_.restyle(r, A, r, D, [](CellStyle& s) {
            s.hAlign = HAlign::Center;
            s.vAlign = VAlign::Top;
        });
        sheet_.merge(r, A, r, D);
        sheet_.setText(r, A, title);
        sheet_.restyle(r, A, r, A, [](CellStyle& s) {
            s.fontName = QStringLiteral("Arial CE");
            s.bold = true;
            s.fontSize = 12;
        });
        const int spacing = newRow();
        sheet_.merge(spacing, A, spacing, D);
    }

    const int first = row_;  // 0-based index of the block's first row
    bool entriesWritten = false;
    for (const ExportField& f : kExportFields) {
        if (f.rows == ExportField::Rows::Entry) {
            // All chosen rows of an entry stand together, entry by entry.
            if (!entriesWritten) entryRows(k);
            entriesWritten = true;
        } else if (options_.field(f.box)) {
            if (f.rows == ExportField::Rows::Evaluation)
                evaluationRows(k);
            else
                fieldRow(f, k);
        }
    }
    const int last = row_ - 1;

    // A block without rows gets no merge, alignment, frame or fill: they
    // would reach the row above it.
    if (last >= first) {
        for (int r = first; r <= last; ++r) {
            sheet_.merge(r, A, r, B);
            sheet_.merge(r, C, r, D);
        }
        sheet_.restyle(first, A, last, D, [](CellStyle& s) {
            topLeftWrapped(s);
            frame(s);
        });
        sheet_.restyle(first, A, first, A, [](CellStyle& s) { s.fontSize = 10; });
        // Only the label cells A:B are bold and shaded.
        sheet_.restyle(first, A, last, B, shaded);
    }

    taskTable(k);

    // Page end: two merged spacing rows, the page breaking above the second.
    const int spacing = newRow();
    sheet_.merge(spacing, A, spacing, D);
    const int next = newRow();
    sheet_.merge(next, A, next, D);
    // A break that is refused is only remembered; later blocks are still written, without breaks.
    if (!sheet_.addPageBreakBefore(next)) breaksRanOut_ = true;
}

bool FormattedSheet::finish() {
    sheet_.setColumnHidden(E, true);
    // The selection is set at the first cell of the sheet.
    sheet_.select(0, 0);
    return !breaksRanOut_;
}

}  // namespace zrv
