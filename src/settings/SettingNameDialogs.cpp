/*
 * Two modal dialogs that hand their result back through the shared NazevNastaveni. The name dialog
 * trims and checks the typed name and asks the database whether it is taken; the choice dialog
 * fills its list from settingNames and returns the entry shown. Both clear NazevNastaveni on load
 * and on Storno, so a caller that finds it empty after showModal treats it as a cancel. A read
 * failure in the name dialog keeps it open with focus back in the name box; in the choice dialog
 * it closes the dialog empty.
 */
#include "settings/SettingNameDialogs.h"

#include "common/Context.h"
#include "common/Database.h"
#include "common/Dialogs.h"
#include "common/FailureMessages.h"
#include "common/Text.h"
#include "settings/SavedSettings.h"

namespace zrv {

namespace {

// Width of nazev in the saved-settings tables.
constexpr int kNameSize = 20;

const QString kNameLabel = QStringLiteral("Název nastavení :");

}  // namespace

frmNastaveniNazev::frmNastaveniNazev(Context& ctx) : Form(kName, Kind::TopLevel), ctx_(ctx) {
    lblNazev.setCaption(kNameLabel);
    cmdOK.setCaption(QStringLiteral("OK"));
    cmdStorno.setCaption(QStringLiteral("Storno"));
    cmdOK.onClick = [this] { cmdOK_Click(); };
    cmdStorno.onClick = [this] { cmdStorno_Click(); };
}

void frmNastaveniNazev::load() {
    setCaption(QStringLiteral("Nastavení - název"));
    setSize(5550, 2310);
    // Cleared on load, so closing the window any way other than OK leaves the empty text that
    // callers read as a cancel.
    ctx_.st.NazevNastaveni.clear();
    txtNazevNastaveni.setFocus();
}

// Shows the message and returns focus to the name box; the dialog stays open and NazevNastaveni
// stays empty.
void frmNastaveniNazev::refuse(const QString& text) {
    ctx_.dialogs.inform(text);
    txtNazevNastaveni.setFocus(true);
}

void frmNastaveniNazev::cmdOK_Click() {
    const QString typed = txtNazevNastaveni.text();
    const QString t = trim(typed);
    // A blank name would save a setting that no list offers, a longer one
    // would be refused by the tables.
    if (t.isEmpty()) return refuse(QStringLiteral("Zadejte název nastavení !"));
    // The length test counts the trimmed text, so "  Zima  " passes as 4 characters.
    if (t.size() > kNameSize) return refuse(QStringLiteral("Název nastavení může mít nejvýše 20 znaků !"));
    try {
        // The name is tested against every part of every saved setting, own or recommended.
        if (settingNameUsed(*ctx_.st.db, t)) return refuse(QStringLiteral("Jméno nastavení již existuje !!!"));
    } catch (const DbError& e) {
        showFailure(ctx_.dialogs, e, QString(), QStringLiteral("Uložená nastavení nelze přečíst"));
        txtNazevNastaveni.setFocus(true);
        return;
    }
    // The typed text, not the trimmed one, is handed on; writeSetting trims it again when saving.
    ctx_.st.NazevNastaveni = typed;
    close();
}

void frmNastaveniNazev::cmdStorno_Click() {
    ctx_.st.NazevNastaveni.clear();
    close();
}

frmNastaveniVyber::frmNastaveniVyber(Context& ctx) : Form(kName, Kind::TopLevel), ctx_(ctx) {
    lblNazev.setCaption(kNameLabel);
    cmdOK.setCaption(QStringLiteral("OK"));
    cmdStorno.setCaption(QStringLiteral("Storno"));
    cmdOK.onClick = [this] { cmdOK_Click(); };
    cmdStorno.onClick = [this] { cmdStorno_Click(); };
    // Only a listed name can be chosen: typing clears the text at once.
    cmbNazevNastaveni.onChange = [this] { cmbNazevNastaveni.setText(QString()); };
}

void frmNastaveniVyber::load() {
    setCaption(QStringLiteral("Výběr nastavení"));
    setSize(5550, 2310);
    ctx_.st.NazevNastaveni.clear();
    try {
        // On a read failure the dialog closes with NazevNastaveni still empty, which the settings
        // window takes as a cancel.
        cmbNazevNastaveni.setItems(settingNames(*ctx_.st.db));
    } catch (const DbError& e) {
        showFailure(ctx_.dialogs, e, QString(), QStringLiteral("Uložená nastavení nelze přečíst"));
        close();
        return;
    }
    cmbNazevNastaveni.setText(QString());
    cmdOK.setFocus();
}

void frmNastaveniVyber::cmdOK_Click() {
    const QString name = cmbNazevNastaveni.text();
    // A blank choice hands back the empty text, the same as Storno.
    ctx_.st.NazevNastaveni = isBlank(name) ? QString() : name;
    close();
}

void frmNastaveniVyber::cmdStorno_Click() {
    ctx_.st.NazevNastaveni.clear();
    close();
}

}  // namespace zrv
