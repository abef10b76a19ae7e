// One copy of the program with the record window and the task window, the
// administrator logged in with every right, for the roles that tests of
// several copies start as processes of their own.
#pragma once

#include "common/Context.h"
#include "common/Database.h"
#include "common/SettingsStore.h"
#include "register/KvarelFixture.h"
#include "register/TaskForms.h"
#include "register/frmUkoly.h"
#include "register/record/KvarelForms.h"
#include "register/record/frmKvarely.h"
#include "shell/Startup.h"
#include "support/ChildProcess.h"
#include "support/CopiedDatabase.h"
#include "support/ScriptedDialogs.h"

namespace zrv::test {

class RecordCopy {
public:
    explicit RecordCopy(std::shared_ptr<Database> db) {
        ctx.st.db = std::move(db);
        logInAdministrator(ctx.st);
        grantRecordRights(ctx.st);
        registerShellForms(ctx);
        registerKvarelForms(ctx);
        registerTaskForms(ctx);
        ctx.forms.registerForm(QStringLiteral("frmKvarelyGrid"), [] { return std::make_unique<OverviewStandIn>(); });
    }

    frmKvarely* openNew() {
        ctx.st.KvarAkce = QStringLiteral("novy");
        return dynamic_cast<frmKvarely*>(ctx.forms.show(frmKvarely::kName));
    }
    // Kvarel `number` in `action`, picked in the overview as the user does.
    frmKvarely* open(const QString& action, int number) {
        auto* overview = dynamic_cast<OverviewStandIn*>(ctx.forms.show(QStringLiteral("frmKvarelyGrid")));
        overview->grdKvar.setSize(2, 2);
        overview->grdKvar.setText(1, 0, QString::number(number));
        overview->grdKvar.setCurrent(1, 1);
        ctx.st.KvarAkce = action;
        return dynamic_cast<frmKvarely*>(ctx.forms.show(frmKvarely::kName));
    }
    frmKvarely* record() { return ctx.forms.find<frmKvarely>(frmKvarely::kName); }

    // A task added through the task window, as from the grid's popup.
    void addTask(const QString& text) {
        ctx.st.UkolAkce = QStringLiteral("novy");
        auto* task = dynamic_cast<frmUkoly*>(ctx.forms.show(frmUkoly::kName));
        if (!task) return;
        task->txtUkol.userEdit(text);
        task->medTermin.userEdit(QStringLiteral("15.07.2030"));
        task->cmdUlozit.userClick();
    }
    // The task texts the record window's grid lists after a refill.
    QStringList listedTasks(frmKvarely& w) {
        w.NactiUkolyKvarelu();
        QStringList texts;
        for (int r = 1; r < w.grdUkoly.rows(); ++r)
            texts << w.grdUkoly.text(r, 3);
        return texts;
    }
    static void fillRequired(frmKvarely& w, const QString& text) {
        w.txtKvarel.setText(text);
        w.cmbCinnost.setText(QStringLiteral("Údržba"));
        w.cmbStredisko.setText(QStringLiteral("Dílna"));
    }

    MemorySettingsStore settings;
    ScriptedDialogs dialogs;
    Context ctx{settings, dialogs};
};

}  // namespace zrv::test
