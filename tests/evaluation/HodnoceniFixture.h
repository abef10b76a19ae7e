// A bench for the evaluation scales window: a copy of a file made by the
// creation code, the administrator logged in, the shell's and the scales
// windows registered, and helpers that put kvarely in place and read back.
#pragma once

#include "evaluation/HodnoceniForms.h"
#include "evaluation/frmHodnoceni.h"
#include "evaluation/frmHodnoceniAdd.h"
#include "shell/Startup.h"
#include "support/CopiedDatabase.h"

#include <gtest/gtest.h>

namespace zrv::test {

class HodnoceniTest : public ::testing::Test, public LoggedInBench<> {
protected:
    HodnoceniTest() {
        ctx.st.NastCis = QStringLiteral("moje");
        ctx.st.NastHod = QStringLiteral("doporučené");
        registerShellForms(ctx);
        registerHodnoceniForms(ctx);
    }

    // A new copy of the created file becomes the open database.
    void freshFile() { ctx.st.db = openCopy(dir, QStringLiteral("zrv%1.mdb").arg(++files_)); }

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

private:
    int files_ = 0;
};

}  // namespace zrv::test
