/*
 * Splits the 15-digit scientific form of the magnitude into bare digits and an exponent, then lets
 * the exponent pick exponent, leading-point or plain placement.
 */
#include "evaluation/NumberText.h"

#include <cfloat>
#include <cmath>

namespace zrv {

QString numberText(double value) {
    if (value == 0 || !std::isfinite(value)) return QStringLiteral("0");
    // Rounded to 15 significant digits first: d.dddddddddddddde±x.
    const QString e = QString::number(std::fabs(value), 'e', 14);
    const qsizetype ePos = e.indexOf(u'e');
    QString digits = e.left(ePos);
    digits.remove(u'.');
    const int exponent = e.mid(ePos + 1).toInt();
    // 0.25 gives 2.50000000000000e-01: digits 25, exponent -1.
    while (digits.size() > 1 && digits.endsWith(u'0'))
        digits.chop(1);

    QString out = value < 0 ? QStringLiteral("-") : QString();
    if (exponent >= 15 || exponent < -4) {
        out += digits.left(1);
        if (digits.size() > 1) out += u'.' + digits.mid(1);
        out += u'E';
        out += exponent < 0 ? u'-' : u'+';
        out += QString::number(std::abs(exponent)).rightJustified(2, u'0');
    } else if (exponent < 0) {
        // Exponent -1 adds no zeros (.25); 0.005 adds two (.005).
        out += u'.' + QString(-exponent - 1, u'0') + digits;
    } else {
        const qsizetype whole = exponent + 1;
        // 1500 (digits 15, whole 4) pads to 1500; 123.5 (digits 1235, whole 3) splits to 123.5.
        if (digits.size() <= whole) {
            out += digits + QString(whole - digits.size(), u'0');
        } else {
            out += digits.left(whole) + u'.' + digits.mid(whole);
        }
    }
    return out;
}

std::optional<float> singlePrecision(double value) {
    // The float conversion is only defined inside float's range, so larger magnitudes are refused
    // before the cast.
    if (!std::isfinite(value) || std::fabs(value) > double(FLT_MAX)) return std::nullopt;
    return static_cast<float>(value);
}

}  // namespace zrv
