// A bench for the evaluation scales window: a copy of a file made by the
// creation code, the administrator logged in, the shell's and the scales
// windows registered, and helpers that put kvarely in place and read back.
#pragma once

#include "common/Context.h"
#include "common/Database.h"
#include "common/SettingsStore.h"
#include "evaluation/HodnoceniForms.h"
#include "evaluation/frmHodnoceni.h"
#include "evaluation/frmHodnoceniAdd.h"
#include "schema/NewDatabaseFile.h"
#include "shell/Startup.h"
#include "support/ScriptedDialogs.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <QFile>

namespace zrv::test {

inline QString createdScalesFile() {
    static TempDir dir;
    static const QString path = [] {
        const QString p = dir.path(QStringLiteral("vzor.mdb"));
        NewDatabaseFile::create(p, defaultDatabasePassword());
        return p;
    }();
    return path;
}

class HodnoceniTest : public ::testing::Test {
protected:
    HodnoceniTest() {
        freshFile();
        ctx.st.Prihlasen = true;
        ctx.st.AktUzivatel = QStringLiteral("Administrator");
        ctx.st.NastCis = QStringLiteral("moje");
        ctx.st.NastHod = QStringLiteral("doporučené");
        registerShellForms(ctx);
        registerHodnoceniForms(ctx);
    }

    Database& db() { return *ctx.st.db; }

    // A new copy of the created file becomes the open database.
    void freshFile() {
        const QString path = dir.path(QStringLiteral("zrv%1.mdb").arg(++files_));
        EXPECT_TRUE(QFile::copy(createdScalesFile(), path));
        ctx.st.db = Database::open(path, defaultDatabasePassword());
    }

    frmHodnoceni* open() { return dynamic_cast<frmHodnoceni*>(ctx.forms.show(frmHodnoceni::kName)); }
    bool isOpen() { return ctx.forms.isLoaded(frmHodnoceni::kName); }

    // A kvarel with grade texts for types 1, 2, 3 …
    void addKvarel(int id, const QStringList& grades) {
        QStringList cols{QStringLiteral("id")};
        Params values{id};
        for (int i = 0; i < grades.size(); ++i) {
            cols << QStringLiteral("hodnoceni%1").arg(i + 1);
            values << grades.at(i);
        }
        QStringList marks;
        for (int i = 0; i < cols.size(); ++i)
            marks << QStringLiteral("?");
        db().execute(QStringLiteral("INSERT INTO kvarely (%1) VALUES (%2)").arg(cols.join(','), marks.join(',')),
                     values);
    }

    // hodnoceni1 … hodnoceni<n> of a kvarel.
    QStringList grades(int id, int n = 4) {
        QStringList out;
        for (int i = 1; i <= n; ++i)
            out << db().scalar(QStringLiteral("SELECT hodnoceni%1 FROM kvarely WHERE id = ?").arg(i), {id}).toString();
        return out;
    }

    // "klasifikace|status" of a kvarel.
    QString significance(int id) {
        const Rows rows = db().query(QStringLiteral("SELECT klasifikace, status FROM kvarely WHERE id = ?"), {id});
        return rows.isEmpty() ? QString() : rows.value(0, 0).toString() + '|' + rows.value(0, 1).toString();
    }

    // Every row of the scales, as "cr|popis|typ|muzivatel|mdatum".
    QStringList scales() {
        QStringList out;
        const Rows rows =
            db().query(QStringLiteral("SELECT cr, popis, typ, muzivatel, mdatum FROM hodnoceni ORDER BY cr"));
        for (int r = 0; r < rows.count(); ++r) {
            QStringList cells;
            for (int c = 0; c < 5; ++c)
                cells << rows.value(r, c).toString();
            out << cells.join('|');
        }
        return out;
    }

    // Types a text into a box as the user does: got focus, edit, lost focus.
    static void type(TextBox& box, const QString& text) {
        box.userGotFocus();
        box.userEdit(text);
        box.userLostFocus();
    }

    TempDir dir;
    MemorySettingsStore settings;
    ScriptedDialogs dialogs;
    Context ctx{settings, dialogs};

private:
    int files_ = 0;
};

}  // namespace zrv::test
