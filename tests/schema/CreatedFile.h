// One database file made by the creation code, shared by the tests of this
// program that only read it (or work on a copy of it).
#pragma once

#include "common/SettingsStore.h"
#include "schema/NewDatabaseFile.h"
#include "support/TempDir.h"

namespace zrv::test {

inline const QString& createdFile() {
    static TempDir dir;
    static const QString path = [] {
        const QString p = dir.path(QStringLiteral("zrv.mdb"));
        NewDatabaseFile::create(p, defaultDatabasePassword());
        return p;
    }();
    return path;
}

}  // namespace zrv::test
