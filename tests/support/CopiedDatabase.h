// Database files for tests: one file from the creation code per test program,
// and each test working on its own copy of it; and a bench with that copy
// open, the administrator logged in, settings kept in memory and scripted
// dialogs.
#pragma once

#include "common/Context.h"
#include "common/Database.h"
#include "common/SettingsStore.h"
#include "schema/NewDatabaseFile.h"
#include "support/ScriptedDialogs.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <QFile>
#include <memory>

namespace zrv::test {

// The file the creation code made, once per test program; tests only copy it.
inline const QString& createdDatabaseFile() {
    static TempDir dir;
    static const QString path = [] {
        const QString p = dir.path(QStringLiteral("vzor.mdb"));
        NewDatabaseFile::create(p, defaultDatabasePassword());
        return p;
    }();
    return path;
}

// A new copy of the created file in `dir`; returns its path.
inline QString copyCreatedFile(const TempDir& dir, const QString& name = QStringLiteral("zrv.mdb")) {
    const QString path = dir.path(name);
    EXPECT_TRUE(QFile::copy(createdDatabaseFile(), path));
    return path;
}

// A new copy of the created file in `dir`, open.
inline std::shared_ptr<Database> openCopy(const TempDir& dir, const QString& name = QStringLiteral("zrv.mdb")) {
    return Database::open(copyCreatedFile(dir, name), defaultDatabasePassword());
}

// The administrator logged in, as after a login with the seeded account.
inline void logInAdministrator(AppState& st) {
    st.Prihlasen = true;
    st.AktUzivatel = QStringLiteral("Administrator");
}

// Every right of the record window's parts granted, as a login of the
// administrator sets the flags.
inline void grantRecordRights(AppState& st) {
    for (bool AppState::*flag : {&AppState::PravoModPolozka, &AppState::PravoModHodnoceni, &AppState::PravoModPozadavek,
                                 &AppState::PravoModProgram, &AppState::PravoModDilci, &AppState::PravoModPoznamky,
                                 &AppState::PravoModDokumenty})
        st.*flag = true;
}

// A copy of the created file open in a context where the administrator is
// logged in; `Dialogs` answers the questions the windows ask.
template <typename Dialogs = ScriptedDialogs>
class LoggedInBench {
public:
    LoggedInBench() {
        ctx.st.db = openCopy(dir);
        logInAdministrator(ctx.st);
    }

    Database& db() { return *ctx.st.db; }

    TempDir dir;
    MemorySettingsStore settings;
    Dialogs dialogs;
    Context ctx{settings, dialogs};
};

}  // namespace zrv::test
