// The ".mdb" rule of database file names, shared by the creation of a new
// file and the choice of the database file.
#pragma once

#include <QString>

namespace zrv {

// A name longer than four characters whose last four are not ".mdb" (in any
// letter case) gets ".mdb" appended; any other name is returned unchanged.
QString withMdbExtension(const QString& fileName);

}  // namespace zrv
