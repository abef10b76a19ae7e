#include "export/RowHeight.h"

#include <QStringList>

namespace zrv {

namespace {

// Widths of Calibri 11 at 96 dpi, rounded, by class: accented letters count
// as their base letter.
int charPixels(QChar ch) {
    QChar base = ch;
    if (ch.decompositionTag() == QChar::Canonical) base = ch.decomposition().at(0);
    const char16_t c = base.unicode();
    if (c == u' ') return 3;
    if (QStringView(u"fijlrtI!|.,:;'()[]-").contains(QChar(c))) return 4;
    if (QStringView(u"mwMW%@").contains(QChar(c))) return 11;
    if (c >= u'0' && c <= u'9') return 7;
    if (base.isUpper()) return 8;
    if (base.isLower()) return 7;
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
    int lines = 0;
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        ++lines;
        int used = 0;
        for (const QString& word : paragraph.split(QLatin1Char(' '))) {
            const int w = textPixels(word);
            const int needed = used == 0 ? w : used + space + w;
            if (needed <= width) {
                used = needed;
                continue;
            }
            if (used > 0) ++lines;
            // A word wider than a line fills whole lines and goes on in the next.
            const int full = (w - 1) / width;
            lines += full;
            used = w - full * width;
        }
    }
    return qMax(1, lines);
}

double estimatedRowHeight(const QString& text, double widthChars) {
    return wrappedLines(text, widthChars) * kLineHeight;
}

}  // namespace zrv
