/*
 * Trims and tests text by walking inward from each end past U+0020 only. firstNonBlank and
 * endNonBlank give the bounds that the trims cut at.
 */
#include "common/Text.h"

namespace zrv {

static qsizetype firstNonBlank(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && text.at(i) == QLatin1Char(' '))
        ++i;
    return i;
}

static qsizetype endNonBlank(const QString& text) {
    qsizetype n = text.size();
    while (n > 0 && text.at(n - 1) == QLatin1Char(' '))
        --n;
    return n;
}

QString trimLeft(const QString& text) { return text.mid(firstNonBlank(text)); }

QString trimRight(const QString& text) { return text.left(endNonBlank(text)); }

QString trim(const QString& text) {
    const qsizetype begin = firstNonBlank(text);
    // An all-blank text returns early. For it endNonBlank gives 0, which lies below begin.
    if (begin == text.size()) return QString();
    return text.mid(begin, endNonBlank(text) - begin);
}

bool isBlank(const QString& text) { return firstNonBlank(text) == text.size(); }

}  // namespace zrv
