// The algorithm editor and the threshold window on a copy of a created file:
// a logged-in user of a chosen group, the main window loaded, scripted
// dialogs and settings in memory.
#pragma once

#include "EvaluationFixture.h"

#include "common/Context.h"
#include "evaluation/HodnoceniVForms.h"
#include "evaluation/frmHodnoceniV.h"
#include "evaluation/frmHranice.h"
#include "shell/MDIKvarely.h"
#include "shell/Startup.h"
#include "support/ScriptedDialogs.h"

namespace zrv::test {

class WindowBench : public EvaluationFile {
public:
    WindowBench() {
        ctx.st.db = db;
        logInAdministrator(ctx.st);
        ctx.st.NastCis = QStringLiteral("moje");
        ctx.st.NastHod = QStringLiteral("doporučené");
        registerShellForms(ctx);
        registerHodnoceniVForms(ctx);
        ctx.forms.show(MDIKvarely::kName);
    }
    Database& database() { return *ctx.st.db; }

    // The logged-in user belongs to a group whose rights string is `prava`.
    void setRights(const QString& prava) {
        database().execute(QStringLiteral("INSERT INTO skupiny (skupina, prava) VALUES ('zkouska', ?)"), {prava});
        database().execute(QStringLiteral("UPDATE uzivatele SET skupina = 'zkouska' WHERE uzivatel = 'Administrator'"));
    }

    frmHodnoceniV* editor() { return dynamic_cast<frmHodnoceniV*>(ctx.forms.show(frmHodnoceniV::kName)); }
    frmHranice* threshold() { return dynamic_cast<frmHranice*>(ctx.forms.show(frmHranice::kName)); }

    struct Slot {
        QString actual;
        QString algoritmus;
        QString muzivatel;
        QVariant mdatum;
    };
    QVector<Slot> slots() {
        QVector<Slot> out;
        const Rows r =
            database().query(QStringLiteral("SELECT actual, algoritmus, muzivatel, mdatum FROM vypocet ORDER BY cr"));
        for (int i = 0; i < r.count(); ++i)
            out.push_back(
                {r.value(i, 0).toString(), r.value(i, 1).toString(), r.value(i, 2).toString(), r.value(i, 3)});
        return out;
    }

    MemorySettingsStore settings;
    ScriptedDialogs dialogs;
    Context ctx{settings, dialogs};
};

}  // namespace zrv::test
