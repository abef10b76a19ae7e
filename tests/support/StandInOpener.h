// A stand-in for the desktop's opener program, first on the search path for
// the life of the object: it exits with the given code, as xdg-open does
// when it finds no program for a file (3) or hands it over (0).
#pragma once

#include "support/TempDir.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

namespace zrv::test {

class StandInOpener {
public:
    explicit StandInOpener(int exitCode) : oldPath_(qgetenv("PATH")) {
        QFile script(dir_.path(QStringLiteral("xdg-open")));
        script.open(QIODevice::WriteOnly);
        script.write(QByteArray("#!/bin/sh\nexit ") + QByteArray::number(exitCode) + '\n');
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("PATH", QFile::encodeName(dir_.root()) + ':' + oldPath_);
    }
    ~StandInOpener() { qputenv("PATH", oldPath_); }
    StandInOpener(const StandInOpener&) = delete;
    StandInOpener& operator=(const StandInOpener&) = delete;

private:
    TempDir dir_;
    QByteArray oldPath_;
};

}  // namespace zrv::test
