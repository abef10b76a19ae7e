// A record-window test bench: a copy of a file made by the creation code,
// the administrator logged in, the main window and the record window
// registered, and a stand-in overview whose grid row names the kvarel to open.
#pragma once

#include "common/Context.h"
#include "common/Database.h"
#include "common/Form.h"
#include "common/SettingsStore.h"
#include "register/TaskForms.h"
#include "register/frmUkoly.h"
#include "register/record/KvarelForms.h"
#include "register/record/frmKvarely.h"
#include "schema/NewDatabaseFile.h"
#include "shell/MDIKvarely.h"
#include "shell/Startup.h"
#include "support/CopiedDatabase.h"
#include "support/ScriptedDialogs.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <QDate>
#include <QFile>
#include <map>

namespace zrv::test {

// The overview as the record window reads it: grdKvar, column 0 the number.
class OverviewStandIn : public Form {
public:
    OverviewStandIn() : Form(QStringLiteral("frmKvarelyGrid")) { grdKvar.setSize(1, 2); }
    Grid grdKvar{this, QStringLiteral("grdKvar")};
};

using Fields = std::map<QString, QVariant>;

class KvarelTest : public ::testing::Test {
protected:
    KvarelTest() {
        Database::setReverseUnorderedSelects(true);
        ctx.st.db = openCopy(dir);
        logInAdministrator(ctx.st);
        ctx.st.KvarCombaAktivni = true;
        ctx.st.HodnComboAktivni = true;
        grantRecordRights(ctx.st);
        registerShellForms(ctx);
        registerKvarelForms(ctx);
        registerTaskForms(ctx);
        ctx.forms.registerForm(QStringLiteral("frmKvarelyGrid"), [] { return std::make_unique<OverviewStandIn>(); });
    }
    ~KvarelTest() override { Database::setReverseUnorderedSelects(false); }

    Database& db() { return *ctx.st.db; }

    // A stored kvarel: its number and any other fields.
    void addKvarel(int id, const Fields& fields = {}) {
        QStringList names{QStringLiteral("id")}, marks{QStringLiteral("?")};
        Params params{id};
        for (const auto& [name, value] : fields) {
            names << name;
            marks << QStringLiteral("?");
            params << value;
        }
        db().execute(QStringLiteral("INSERT INTO kvarely (%1) VALUES (%2)").arg(names.join(','), marks.join(',')),
                     params);
    }
    // A complete kvarel that passes every test of the save.
    void addFullKvarel(int id, const QString& text = QStringLiteral("Únik oleje")) {
        addKvarel(id, {{"stredisko", "Dílna"},
                       {"cinnost", "Údržba"},
                       {"slozka", "Voda"},
                       {"kvarel", text},
                       {"dopad", "Znečištění"},
                       {"monitoring", "Měsíčně"},
                       {"vazba", 0},
                       {"hodnoceni1", "často"},
                       {"hodnoceni2", "budoucnost"},
                       {"hodnoceni3", "závažná"},
                       {"klasifikace", 240.0},
                       {"nuzivatel", "tvurce"},
                       {"ndatum", "2001-03-05"}});
    }
    void addEntry(int id, const QString& predpis, const QString& paragraf = QStringLiteral("1 "),
                  const QString& odstavec = QStringLiteral("2 "), const QString& pozadavek = QStringLiteral("p ")) {
        db().execute(QStringLiteral("INSERT INTO legislativa (id_kvarelu, predpis, paragraf, odstavec, pozadavek) "
                                    "VALUES (?, ?, ?, ?, ?)"),
                     {id, predpis, paragraf, odstavec, pozadavek});
    }
    qint64 addTask(int id, const QString& text) {
        db().execute(QStringLiteral("INSERT INTO ukoly (id_kvarelu, termin, zodpovida, ukol) VALUES (?, ?, ?, ?)"),
                     {id, QStringLiteral("2030-01-02"), QStringLiteral("Novák"), text});
        return db().scalar(QStringLiteral("SELECT max(rowid) FROM ukoly")).toLongLong();
    }

    // A task typed into the task window of the open record window and saved.
    void addTaskThroughWindow(const QString& text) {
        ctx.st.UkolAkce = QStringLiteral("novy");
        auto* t = dynamic_cast<frmUkoly*>(ctx.forms.show(frmUkoly::kName));
        ASSERT_TRUE(t);
        t->medTermin.userEdit(QStringLiteral("15.07.2030"));
        t->txtUkol.userEdit(text);
        t->cmdUlozit.userClick();
        ASSERT_FALSE(ctx.forms.isLoaded(frmUkoly::kName));
    }

    OverviewStandIn* overview() {
        return dynamic_cast<OverviewStandIn*>(ctx.forms.show(QStringLiteral("frmKvarelyGrid")));
    }
    // The overview's current row holds `number` (an empty cell for "").
    void pointOverviewAt(const QString& number) {
        Grid& g = overview()->grdKvar;
        g.setSize(2, 2);
        g.setText(1, 0, number);
        g.setCurrent(1, 1);
    }

    // Opens the record window as the popup item does: the action, then show.
    frmKvarely* open(const QString& action, int id = 0) {
        if (action != QLatin1String("novy")) pointOverviewAt(QString::number(id));
        ctx.st.KvarAkce = action;
        return dynamic_cast<frmKvarely*>(ctx.forms.show(frmKvarely::kName));
    }
    frmKvarely* window() { return ctx.forms.find<frmKvarely>(frmKvarely::kName); }
    bool isOpen() { return window() != nullptr; }

    QVariant field(int id, const QString& name) {
        return db().scalar(QStringLiteral("SELECT %1 FROM kvarely WHERE id = ?").arg(name), {id});
    }
    qint64 count(const QString& sql, const Params& p = {}) { return db().scalar(sql, p).toLongLong(); }

    // Picks list entry `text` in a combo as the user does.
    static void pick(ComboBox& box, const QString& text) {
        const int i = int(box.items().indexOf(text));
        ASSERT_GE(i, 0) << text.toStdString();
        box.userPick(i);
    }

    // A user whose group holds the rights string.
    void logInWithRights(const QString& prava) {
        db().execute(QStringLiteral("INSERT INTO skupiny (skupina, prava) VALUES ('omezena', ?)"), {prava});
        db().execute(
            QStringLiteral("INSERT INTO uzivatele (uzivatel, heslo, skupina) VALUES ('omez', 'x', 'omezena')"));
        ctx.st.AktUzivatel = QStringLiteral("omez");
    }

    // Code-list items the combos offer.
    void addItems(const QString& table, const QString& field, const QStringList& items) {
        for (const QString& i : items)
            db().execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(table, field), {i});
    }

    TempDir dir;
    MemorySettingsStore settings;
    ScriptedDialogs dialogs;
    Context ctx{settings, dialogs};
};

}  // namespace zrv::test
