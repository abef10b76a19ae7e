#include "common/Numbers.h"

#include <cmath>

namespace zrv {

double leadingNumber(const QString& text) {
    QString s;
    s.reserve(text.size());
    for (QChar c : text)
        if (c != QLatin1Char(' ')) s.append(c);

    qsizetype i = 0;
    auto digitAt = [&](qsizetype k) { return k < s.size() && s.at(k) >= u'0' && s.at(k) <= u'9'; };
    if (i < s.size() && (s.at(i) == u'-' || s.at(i) == u'+')) ++i;
    const qsizetype intStart = i;
    while (digitAt(i))
        ++i;
    bool digits = i > intStart;
    if (i < s.size() && s.at(i) == u'.') {
        const qsizetype fracStart = ++i;
        while (digitAt(i))
            ++i;
        digits = digits || i > fracStart;
    }
    if (!digits) return 0;
    qsizetype end = i;
    // An exponent counts only when digits follow it.
    if (i < s.size() && (s.at(i) == u'e' || s.at(i) == u'E')) {
        qsizetype k = i + 1;
        if (k < s.size() && (s.at(k) == u'-' || s.at(k) == u'+')) ++k;
        if (digitAt(k)) {
            while (digitAt(k))
                ++k;
            end = k;
        }
    }
    return decimalNumber(s.left(end));
}

double decimalNumber(const QString& text) {
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (ok) return value;
    // Qt reports an overflow as an infinity of the number's sign and an
    // underflow as 0, both as failures: a number too large is still a
    // number, and must not read as 0.
    return std::isinf(value) ? value : 0;
}

std::optional<int16_t> toInteger16(double value) {
    if (!std::isfinite(value)) return std::nullopt;
    const double r = std::nearbyint(value);  // default rounding: half to even
    if (r < -32768.0 || r > 32767.0) return std::nullopt;
    return static_cast<int16_t>(r);
}

}  // namespace zrv
