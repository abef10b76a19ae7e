// Partial-task test bench: a copy of a file made by the creation code, the
// administrator logged in, the task windows registered beside a stand-in
// record window that holds the task grid of its kvarel.
#pragma once

#include "common/Context.h"
#include "common/Controls.h"
#include "common/Database.h"
#include "common/Form.h"
#include "common/SettingsStore.h"
#include "register/TaskForms.h"
#include "register/frmUkoly.h"
#include "register/frmUkolyGrd.h"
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

// The record window as the task window sees it: its task grid, column 3 the
// task texts.
class RecordWindowStandIn : public Form {
public:
    RecordWindowStandIn() : Form(QStringLiteral("frmKvarely")) {}
    Grid grdUkoly{this, QStringLiteral("grdUkoly")};
};

class TaskTest : public ::testing::Test {
protected:
    TaskTest() {
        ctx.st.db = openCopy(dir);
        logInAdministrator(ctx.st);
        registerShellForms(ctx);
        registerTaskForms(ctx);
        ctx.forms.registerForm(QStringLiteral("frmKvarely"), [] { return std::make_unique<RecordWindowStandIn>(); });
    }

    Database& db() { return *ctx.st.db; }

    void addKvarel(int id, const QString& kvarel, const QVariant& splneno = QVariant()) {
        db().execute(QStringLiteral("INSERT INTO kvarely (id, kvarel, stredisko, cinnost, dopad, splneno) "
                                    "VALUES (?, ?, 'Sklad', 'Lakování', 'Hluk', ?)"),
                     {id, kvarel, splneno});
    }
    void addTask(int kvarel, const QVariant& termin, const QString& zodpovida, const QString& ukol) {
        db().execute(QStringLiteral("INSERT INTO ukoly (id_kvarelu, termin, zodpovida, ukol) VALUES (?, ?, ?, ?)"),
                     {kvarel, termin, zodpovida, ukol});
    }
    QStringList tasks(int kvarel) {
        QStringList out;
        const Rows r = db().query(
            QStringLiteral("SELECT termin, zodpovida, ukol FROM ukoly WHERE id_kvarelu = ? ORDER BY rowid"), {kvarel});
        for (int i = 0; i < r.count(); ++i)
            out << r.text(i, QStringLiteral("termin")) + QStringLiteral("|") + r.text(i, QStringLiteral("zodpovida")) +
                       QStringLiteral("|") + r.text(i, QStringLiteral("ukol"));
        return out;
    }

    // The record window of kvarel `id` with its grid listing `texts`, the
    // row of `current` (from 1) current.
    RecordWindowStandIn* recordWindow(int id, const QStringList& texts = {}, int current = 1) {
        ctx.st.KvarId = int16_t(id);
        auto* w = dynamic_cast<RecordWindowStandIn*>(ctx.forms.show(QStringLiteral("frmKvarely")));
        QVector<QStringList> cells{
            {QString(), QStringLiteral("Termín"), QStringLiteral("Zodpovídá"), QStringLiteral("Úkol")}};
        for (const QString& t : texts)
            cells << QStringList{QString(), QString(), QString(), t};
        w->grdUkoly.setCells(cells, 4);
        w->grdUkoly.setCurrent(texts.isEmpty() ? 0 : current, 1);
        return w;
    }

    frmUkoly* openTask(const QString& action) {
        ctx.st.UkolAkce = action;
        return dynamic_cast<frmUkoly*>(ctx.forms.show(frmUkoly::kName));
    }

    TempDir dir;
    MemorySettingsStore settings;
    ScriptedDialogs dialogs;
    Context ctx{settings, dialogs};
};

}  // namespace zrv::test
