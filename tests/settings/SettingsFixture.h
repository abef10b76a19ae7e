// A saved-settings test bench: a copy of a file made by the creation code,
// a logged-in user, the main window and the settings windows registered, and
// helpers that read the tables.
#pragma once

#include "schema/PasswordHash.h"
#include "settings/SettingNameDialogs.h"
#include "settings/frmNastaveni.h"
#include "shell/MDIKvarely.h"
#include "shell/Startup.h"
#include "support/CopiedDatabase.h"

#include <gtest/gtest.h>

namespace zrv::test {

class SettingsTest : public ::testing::Test, public LoggedInBench<> {
protected:
    SettingsTest() {
        ctx.st.NastCis = QStringLiteral("nedefinované");
        ctx.st.NastHod = QStringLiteral("nedefinované");
        db().execute(QStringLiteral("INSERT INTO uzivatele (uzivatel, heslo, skupina) VALUES (?, ?, 'admin')"),
                     {defaultFactoryLogin(), hashPassword(QString())});
        registerShellForms(ctx);
        registerSettingsForms(ctx);
        ctx.forms.show(MDIKvarely::kName);
    }

    MDIKvarely* mainWindow() { return ctx.forms.find<MDIKvarely>(MDIKvarely::kName); }
    QString statusText() { return mainWindow()->stbMdi.panelText(2); }

    // As the two menu items do: the mode, then the window shown by name.
    frmNastaveni* open(const QString& mode) {
        ctx.st.RezimNastaveni = mode;
        return dynamic_cast<frmNastaveni*>(ctx.forms.show(frmNastaveni::kName));
    }
    bool isOpen() { return ctx.forms.isLoaded(frmNastaveni::kName); }

    // The name dialog answered with the text and OK.
    void nameAnswer(const QString& typed) {
        dialogs.expectModal(frmNastaveniNazev::kName, [typed](Form& f) {
            auto& d = static_cast<frmNastaveniNazev&>(f);
            d.txtNazevNastaveni.userEdit(typed);
            d.cmdOK.userClick();
        });
    }
    // The choice dialog: the listed name picked (none: nothing picked), OK.
    void choiceAnswer(const QString& name) {
        dialogs.expectModal(frmNastaveniVyber::kName, [name](Form& f) {
            auto& d = static_cast<frmNastaveniVyber&>(f);
            const int i = d.cmbNazevNastaveni.items().indexOf(name);
            if (i >= 0) d.cmbNazevNastaveni.userPick(i);
            d.cmdOK.userClick();
        });
    }

    int count(const QString& sql, const Params& p = {}) { return db().scalar(sql, p).toInt(); }
    QStringList column(const QString& sql, const Params& p = {}) {
        QStringList out;
        const Rows rows = db().query(sql, p);
        for (int i = 0; i < rows.count(); ++i)
            out << rows.value(i, 0).toString();
        return out;
    }
    void addItem(const QString& table, const QString& field, const QString& text) {
        db().execute(QStringLiteral("INSERT INTO %1 (%2, nuzivatel, ndatum) VALUES (?, 'tvurce', '2001-03-05')")
                         .arg(table, field),
                     {text});
    }
};

}  // namespace zrv::test
