// A temporary folder for the database files of one test.
#pragma once

#include <QString>
#include <QTemporaryDir>

namespace zrv::test {

class TempDir {
public:
    QString path(const QString& name) const { return dir_.filePath(name); }
    QString root() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
};

}  // namespace zrv::test
