// Text conventions: the trim removes blanks (U+0020) only, never tabs or
// line breaks; "blank" is the empty text or spaces only.
#pragma once

#include <QString>

namespace zrv {

QString trim(const QString& text);
QString trimLeft(const QString& text);
QString trimRight(const QString& text);
bool isBlank(const QString& text);

}  // namespace zrv
