/*
 * Adds the database extension to a file name that lacks it.
 */
#include "schema/MdbFileName.h"

namespace zrv {

QString withMdbExtension(const QString& fileName) {
    static const QString ext = QStringLiteral(".mdb");
    // Worked: "data" becomes "data.mdb", "Data.MDB" stays as it is, and the four-character "a.md"
    // also stays unchanged.
    if (fileName.size() > ext.size() && !fileName.endsWith(ext, Qt::CaseInsensitive)) return fileName + ext;
    return fileName;
}

}  // namespace zrv
