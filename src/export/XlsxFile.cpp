/*
 * Writes a Workbook model to an .xlsx file through libxlsxwriter. writeXlsx opens the library
 * workbook with its scratch folder set, then hands each Sheet to an Emitter. The Emitter lays out
 * columns, row heights, merges, cells, page breaks, the selection and the active sheet, in that
 * order. It builds one library format per style id on first use and keeps it for reuse. Any
 * library error met while emitting becomes an ExportError, and the workbook is still closed before
 * the error leaves. The file itself is produced by workbook_close, whose error is reported
 * together with errno.
 */
#include "export/XlsxFile.h"

#include "common/TemporaryBeside.h"
#include "export/Workbook.h"

#include <xlsxwriter.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <string>
#include <vector>

namespace zrv {

namespace {

// The library's error with the system's cause when it has one (errno).
QString libraryCause(lxw_error e, int error) {
    const QString library = QString::fromUtf8(lxw_strerror(e));
    // With errno at zero the message names only the library's error; otherwise fileErrorText
    // receives the system error together with the library's text.
    return error ? fileErrorText(error, library) : QStringLiteral("chyba knihovny zápisu (%1)").arg(library);
}

// A reader turns "_xHHHH_" in a text into the character HHHH; a text that
// holds it literally gets its underscore written that way ("_x005F_").
QString escapeLiteralCodes(const QString& text) {
    // Most texts hold no underscore: the scan for one character is the
    // quicker test.
    if (!text.contains(QLatin1Char('_')) || !text.contains(QLatin1String("_x"))) return text;
    // The capture holds "x", the four hex digits and the closing underscore, and the replacement
    // puts "_x005F_" in front of it. So "_x0041_" becomes "_x005F_x0041_", which a reader shows as
    // the literal "_x0041_" rather than "A".
    static const QRegularExpression code(QStringLiteral("_(x[0-9A-Fa-f]{4}_)"));
    QString out = text;
    return out.replace(code, QStringLiteral("_x005F_\\1"));
}

// The zero-based index of the last worksheet column; a sheet has 16384 columns.
constexpr int kLastColumn = 16383;
// Excel's standard column width in characters.
constexpr double kStandardWidth = 8.43;

// UTF-8 of a text into a buffer that is reused from cell to cell.
const char* utf8(const QString& text, std::string& buf) {
    // The buffer is emptied first, so it holds only this text. The returned pointer stays valid
    // until the next call that uses the same buffer.
    buf.clear();
    const char16_t* p = reinterpret_cast<const char16_t*>(text.utf16());
    const char16_t* end = p + text.size();
    for (; p < end; ++p) {
        char32_t c = *p;
        // A high surrogate followed by a low one becomes one code point. For example, 0xD83D then
        // 0xDE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, and the low unit is consumed by
        // the ++p.
        if (c >= 0xD800 && c < 0xDC00 && p + 1 < end && p[1] >= 0xDC00 && p[1] < 0xE000)
            c = 0x10000 + ((c - 0xD800) << 10) + (*++p - 0xDC00);
        if (c < 0x80) {
            buf += char(c);
        } else if (c < 0x800) {
            buf += char(0xC0 | (c >> 6));
            buf += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            buf += char(0xE0 | (c >> 12));
            buf += char(0x80 | ((c >> 6) & 0x3F));
            buf += char(0x80 | (c & 0x3F));
        } else {
            buf += char(0xF0 | (c >> 18));
            buf += char(0x80 | ((c >> 12) & 0x3F));
            buf += char(0x80 | ((c >> 6) & 0x3F));
            buf += char(0x80 | (c & 0x3F));
        }
    }
    // The pointer points into buf, so the library call must use it before utf8 runs again.
    return buf.c_str();
}

// Turns the sheets of one Workbook into worksheets of one library workbook. Formats created here
// belong to that workbook, and the cache is valid only for it.
class Emitter {
public:
    // One cache slot per style id, all null until first use. An id must stay below styles().size()
    // for its slot to exist.
    Emitter(lxw_workbook* wb, const Workbook& book) : wb_(wb), book_(book), formats_(book.styles().size(), nullptr) {}

    // An id of zero or below means the cell has no style and gets the library's default format.
    lxw_format* format(int id) {
        if (id <= 0) return nullptr;
        if (formats_[id]) return formats_[id];
        // A format is built only the first time its id is asked for. Only the properties the style
        // sets are applied; all others keep the library's defaults.
        const CellStyle& s = book_.style(uint16_t(id));
        lxw_format* f = workbook_add_format(wb_);
        if (!s.fontName.isEmpty()) format_set_font_name(f, s.fontName.toUtf8().constData());
        if (s.fontSize > 0) format_set_font_size(f, s.fontSize);
        if (s.bold) format_set_bold(f);
        // Horizontal and vertical alignment both go through format_set_align, and each call adds
        // to the format. A style that is left-aligned and top-aligned gets both.
        if (s.hAlign == HAlign::Left) format_set_align(f, LXW_ALIGN_LEFT);
        if (s.hAlign == HAlign::Center) format_set_align(f, LXW_ALIGN_CENTER);
        if (s.vAlign == VAlign::Top) format_set_align(f, LXW_ALIGN_VERTICAL_TOP);
        if (s.wrap) format_set_text_wrap(f);
        if (s.borders & BorderLeft) format_set_left(f, LXW_BORDER_THIN);
        if (s.borders & BorderTop) format_set_top(f, LXW_BORDER_THIN);
        if (s.borders & BorderBottom) format_set_bottom(f, LXW_BORDER_THIN);
        if (s.borders & BorderRight) format_set_right(f, LXW_BORDER_THIN);
        // A fill of zero means no fill; any other value becomes a solid pattern with that
        // background colour.
        if (s.fill) {
            format_set_pattern(f, LXW_PATTERN_SOLID);
            format_set_bg_color(f, s.fill);
        }
        if (!s.numFormat.isEmpty()) format_set_num_format(f, s.numFormat.toUtf8().constData());
        // The cached format is returned for every later cell with this id, so cells that share a
        // style share one library format.
        return formats_[id] = f;
    }

    // The worksheet is built in a fixed order: columns, row heights, merges, cells, page breaks,
    // then the selection and activation.
    void sheet(const Sheet& sh, bool active) {
        lxw_worksheet* ws = workbook_add_worksheet(wb_, sh.name().toUtf8().constData());
        // workbook_add_worksheet gives null for a sheet name the library refuses; the message
        // names that sheet.
        if (!ws) throw ExportError(QStringLiteral("List „%1“ nelze do sešitu přidat.").arg(sh.name()));
        columns(ws, sh);
        // Only rows with a height of zero or more get one; a negative height leaves the default
        // row height.
        for (int r = 0; r < sh.rowCount(); ++r)
            if (const SheetRow* row = sh.row(r); row && row->height >= 0)
                worksheet_set_row(ws, r, row->height, nullptr);
        // Every cell of a styled range is in the model and written below,
        // so the merge itself carries no format.
        for (const Merge& m : sh.merges())
            check(worksheet_merge_range(ws, m.firstRow, m.firstCol, m.lastRow, m.lastCol, "", nullptr));
        // Cells are written after the merges, so the first cell of a merged range gets the model's
        // value and style in place of the empty string the merge put there.
        for (int r = 0; r < sh.rowCount(); ++r)
            for (const Cell& c : sh.row(r)->cells)
                cell(ws, r, c);
        // The library takes the break rows as a list ending in 0. For example, breaks at 40 and 80
        // are passed as {40, 80, 0}.
        if (!sh.pageBreaks().empty()) {
            std::vector<lxw_row_t> breaks(sh.pageBreaks().begin(), sh.pageBreaks().end());
            breaks.push_back(0);
            check(worksheet_set_h_pagebreaks(ws, breaks.data()));
        }
        // The selection is a single cell.
        worksheet_set_selection(ws, sh.selectedRow(), sh.selectedCol(), sh.selectedRow(), sh.selectedCol());
        // Only the sheet whose index equals the book's activeIndex is activated.
        if (active) worksheet_activate(ws);
    }

private:
    // Columns: widths, hidden ones, and the style of cells holding nothing;
    // after a closing format every column of the sheet gets its alignment.
    void columns(lxw_worksheet* ws, const Sheet& sh) {
        const int allStyle = sh.allCellsStyleId();
        int next = 0;
        for (const auto& [col, c] : sh.columns()) {
            if (allStyle >= 0 && col > next) worksheet_set_column(ws, next, col - 1, kStandardWidth, format(allStyle));
            // A column's own style wins; otherwise the all-cells style applies, and below 0 there
            // is no format.
            const int style = c.style >= 0 ? c.style : allStyle;
            // Zero-initialised, so hidden is the only option this call sets.
            lxw_row_col_options opt{};
            opt.hidden = c.hidden;
            // A negative width means the standard width.
            worksheet_set_column_opt(ws, col, col, c.width >= 0 ? c.width : kStandardWidth,
                                     style >= 0 ? format(style) : nullptr, &opt);
            next = col + 1;
        }
        // This is skipped when the last listed column is 16383 itself, because then no columns are
        // left after it.
        if (allStyle >= 0 && next <= kLastColumn)
            worksheet_set_column(ws, next, kLastColumn, kStandardWidth, format(allStyle));
    }

    // Writes one model cell by its kind, with the cell's style as the format.
    void cell(lxw_worksheet* ws, int r, const Cell& c) {
        lxw_format* f = format(c.style);
        switch (c.value.kind) {
            // An empty cell without a style is not written at all, so it stays absent from the
            // sheet.
            case CellValue::Kind::Empty:
                if (f) check(worksheet_write_blank(ws, r, c.col, f));
                break;
            case CellValue::Kind::Text:
                // An empty text makes an empty cell, as typing it would.
                if (c.value.text.isEmpty()) {
                    if (f) check(worksheet_write_blank(ws, r, c.col, f));
                } else {
                    // The text is escaped first and then encoded into the reused buffer.
                    check(worksheet_write_string(ws, r, c.col, utf8(escapeLiteralCodes(c.value.text), buf_), f));
                }
                break;
            case CellValue::Kind::Number:
                check(worksheet_write_number(ws, r, c.col, c.value.number, f));
                break;
            case CellValue::Kind::Date: {
                // Only the date is used; the time fields are zero.
                lxw_datetime dt{
                    c.value.date.year(), uint8_t(c.value.date.month()), uint8_t(c.value.date.day()), 0, 0, 0};
                check(worksheet_write_datetime(ws, r, c.col, &dt, f));
                break;
            }
        }
    }

    // Any library error ends the export with an ExportError. errno is not consulted here, so the
    // text names the library error alone.
    static void check(lxw_error e) {
        if (e != LXW_NO_ERROR) throw ExportError(QStringLiteral("Sešit nelze zapsat: %1.").arg(libraryCause(e, 0)));
    }

    lxw_workbook* wb_;
    const Workbook& book_;
    std::vector<lxw_format*> formats_;
    // The scratch buffer for utf8, reused from cell to cell.
    std::string buf_;
};

}  // namespace

void writeXlsx(const Workbook& book, const QString& file, const QString& scratchDir, const QString& shown) {
    // Kept for the whole call, because options.tmpdir points into this array.
    const QByteArray scratch = QFile::encodeName(scratchDir);
    lxw_workbook_options options{};
    // The options field takes a non-const pointer.
    options.tmpdir = const_cast<char*>(scratch.constData());
    // errno is cleared so that a value left by earlier calls is not reported as the cause of a
    // failed open.
    errno = 0;
    lxw_workbook* wb = workbook_new_opt(QFile::encodeName(file).constData(), &options);
    // A null workbook means the file could not be created; errno supplies the reason.
    if (!wb)
        throw ExportError(
            QStringLiteral("Sešit %1 nelze vytvořit: %2.").arg(QDir::toNativeSeparators(shown), fileErrorText(errno)));
    // On any exception while emitting, the workbook is closed to release it and the exception is
    // rethrown. The close's own result is not looked at.
    try {
        Emitter emit(wb, book);
        for (size_t i = 0; i < book.sheets().size(); ++i)
            emit.sheet(*book.sheets()[i], int(i) == book.activeIndex());
    } catch (...) {
        workbook_close(wb);
        throw;
    }
    // Cleared again because emitting may have set errno.
    errno = 0;
    // workbook_close writes the file and releases wb whatever it returns, so wb is not used after
    // this line.
    const lxw_error closed = workbook_close(wb);
    if (closed != LXW_NO_ERROR)
        throw ExportError(QStringLiteral("Sešit %1 nelze zapsat: %2.")
                              .arg(QDir::toNativeSeparators(shown), libraryCause(closed, errno)));
}

}  // namespace zrv
