#include "export/RowHeight.h"

#include <algorithm>

namespace zrv {

namespace {

// Widths of Calibri 11 at 96 dpi, rounded, by class; an accented letter
// counts as its base letter.
int charPixels(QChar ch) {
    const char16_t c = ch.unicode();
    if (c == u' ') return 3;
    if (QStringView(u"fijlrtI!|.,:;'()[]-íìïřťľĺ").contains(ch)) return 4;
    if (QStringView(u"mwMW%@").contains(ch)) return 11;
    if (c >= u'0' && c <= u'9') return 7;
    if (ch.isUpper()) return 8;
    return 7;
}

}  // namespace

int textPixels(QStringView text) {
    int px = 0;
    for (QChar c : text)
        px += charPixels(c);
    return px;
}

int wrappedLines(const QString& text, double widthChars) {
    // The cell's inner width: the column's pixels less the padding.
    const int width = qMax(1, int(widthChars * 7 + 0.5));
    const int space = charPixels(QLatin1Char(' '));
    int lines = 1;
    int used = 0;  // pixels taken on the current line
    // Places one word (the text between blanks) after those before it.
    auto place = [&](int w) {
        const int needed = used == 0 ? w : used + space + w;
        if (needed <= width) {
            used = needed;
            return;
        }
        if (used > 0) ++lines;
        // A word wider than a line fills whole lines and goes on in the next.
        const int full = w > 0 ? (w - 1) / width : 0;
        lines += full;
        used = w - full * width;
    };
    int word = 0;
    for (QChar c : text) {
        if (c == QLatin1Char('\n')) {
            place(word);
            word = 0;
            ++lines;
            used = 0;
        } else if (c == QLatin1Char(' ')) {
            place(word);
            word = 0;
        } else {
            word += charPixels(c);
        }
    }
    place(word);
    return lines;
}

double estimatedRowHeight(const QString& text, double widthChars) {
    return std::min(wrappedLines(text, widthChars) * kLineHeight, kMaxRowHeight);
}

}  // namespace zrv
