// An overview test bench: a copy of a file made by the creation code, a
// logged-in user, the main window and the overview's windows registered, a
// stand-in record window, and a helper that stores kvarely.
#pragma once

#include "common/Context.h"
#include "common/Controls.h"
#include "common/Database.h"
#include "common/Form.h"
#include "common/SettingsStore.h"
#include "register/OverviewForms.h"
#include "register/frmKvarelyGrid.h"
#include "schema/NewDatabaseFile.h"
#include "shell/MDIKvarely.h"
#include "shell/Startup.h"
#include "support/CopiedDatabase.h"
#include "support/ScriptedDialogs.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <QDate>
#include <QFile>

namespace zrv::test {

// The record window of another subsystem: keeps what it read when it loaded.
class RecordStandIn : public Form {
public:
    RecordStandIn(Context& ctx) : Form(QStringLiteral("frmKvarely")), ctx_(ctx) {}
    void load() override {
        action = ctx_.st.KvarAkce;
        auto* grid = ctx_.forms.find<frmKvarelyGrid>(frmKvarelyGrid::kName);
        if (grid) number = grid->grdKvar.text(grid->grdKvar.row(), 0);
    }
    QString action;
    QString number;

private:
    Context& ctx_;
};

// One kvarel as a test writes it; unset values stay Null.
struct Kvarel {
    int id = 0;
    QVariant stredisko, cinnost, slozka, kvarel, dopad, monitoring, vazba, klasifikace, cil, hodnota, termin, vlastnik,
        zdroje, poznamky, splneno, hodnoceni1, hodnoceni2, hodnoceni3;
};

class OverviewBench {
public:
    explicit OverviewBench(const QString& login = QStringLiteral("Administrator")) {
        ctx.st.db = openCopy(dir);
        logInAdministrator(ctx.st);
        ctx.st.AktUzivatel = login;
        ctx.st.PrehledRadekAktivni = true;
        ctx.st.PrehledVzestupne = true;
        registerShellForms(ctx);
        registerOverviewForms(ctx);
        ctx.forms.registerForm(QStringLiteral("frmKvarely"), [this] { return std::make_unique<RecordStandIn>(ctx); });
    }

    Database& db() { return *ctx.st.db; }

    void add(const Kvarel& k) {
        db().execute(QStringLiteral("INSERT INTO kvarely (id, stredisko, cinnost, slozka, kvarel, dopad, monitoring, "
                                    "vazba, klasifikace, cil, hodnota, termin, vlastnik, zdroje, poznamky, splneno, "
                                    "hodnoceni1, hodnoceni2, hodnoceni3) "
                                    "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
                     {k.id, k.stredisko, k.cinnost, k.slozka, k.kvarel, k.dopad, k.monitoring, k.vazba, k.klasifikace,
                      k.cil, k.hodnota, k.termin, k.vlastnik, k.zdroje, k.poznamky, k.splneno, k.hodnoceni1,
                      k.hodnoceni2, k.hodnoceni3});
    }
    // A kvarel with only a number and a text.
    void add(int id, const QString& text) {
        Kvarel k;
        k.id = id;
        k.kvarel = text;
        add(k);
    }

    // The main window, loaded as the program loads it.
    MDIKvarely* main() {
        if (!ctx.forms.isLoaded(MDIKvarely::kName)) ctx.forms.show(MDIKvarely::kName);
        return ctx.forms.find<MDIKvarely>(MDIKvarely::kName);
    }
    frmKvarelyGrid* overview() {
        main();
        return dynamic_cast<frmKvarelyGrid*>(ctx.forms.show(frmKvarelyGrid::kName));
    }

    // The texts of one grid column, data rows only.
    static QStringList column(const Grid& g, int col) {
        QStringList out;
        for (int r = 1; r < g.rows(); ++r)
            out << g.text(r, col);
        return out;
    }
    static QStringList header(const Grid& g) {
        QStringList out;
        for (int c = 1; c < g.cols(); ++c)
            out << g.text(0, c);
        return out;
    }

    TempDir dir;
    MemorySettingsStore settings;
    ScriptedDialogs dialogs;
    Context ctx{settings, dialogs};
};

}  // namespace zrv::test
