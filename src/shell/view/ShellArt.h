// The program's own pictures, drawn rather than shipped: the window icon and
// the background picture of the main window.
#pragma once

#include <QIcon>
#include <QPixmap>

namespace zrv {

QIcon programIcon();
// 804 × 570 pixels.
QPixmap backgroundPicture();

}  // namespace zrv
