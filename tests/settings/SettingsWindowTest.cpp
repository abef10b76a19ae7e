/*
 * Drives the settings windows through the fixture's form registry and checks what the user sees
 * and what ends up in the database. frmNastaveni is opened with open() in the mode "vlastni" or
 * "doporucene", and its checkboxes are clicked as a user would click them. The name dialog and the
 * choice dialog are shown through ctx.forms, and their answers land in ctx.st.NazevNastaveni.
 * Deleting a setting is checked by counting rows in the nastavenih and nastaveniv tables after the
 * scripted choice.
 */
#include "SettingsFixture.h"
#include "settings/SavedSettings.h"

namespace zrv::test {

namespace {

// One row of the access table. The mode is passed to open(), the login becomes AktUzivatel before
// opening, and the boxes are clicked in the order given. The two flags are the expected enabled
// states of cmdUlozit and cmdObnovit.
struct AccessCase {
    const char* mode;
    const char* login;
    const char* boxes;  // names of the boxes clicked, in order
    bool ulozit;
    bool obnovit;
};

}  // namespace

// The table shows how the two buttons react. In own mode, either box enables both buttons, and
// clicking it a second time unticks it and disables both again. In recommended mode, only the
// exact login "mlynice" starts with Ulozit enabled. Even for that login, ticking and then
// unticking chkHodnoceni leaves both buttons disabled, so the start state is not restored.
TEST_F(SettingsTest, ButtonsFollowModeBoxesAndLogin) {
    const AccessCase cases[] = {
        {"vlastni", "Administrator", "", false, false},
        {"vlastni", "Administrator", "chkCiselnikyVse", true, true},
        {"vlastni", "Administrator", "chkHodnoceni", true, true},
        {"vlastni", "Administrator", "chkHodnoceni chkHodnoceni", false, false},
        {"doporucene", "Administrator", "", false, false},
        {"doporucene", "Administrator", "chkZdroje", false, true},
        {"doporucene", "mlynice", "", true, false},
        {"doporucene", "mlynice", "chkHodnoceni", true, true},
        {"doporucene", "mlynice", "chkHodnoceni chkHodnoceni", false, false},
        // The factory login is compared exactly.
        {"doporucene", "MLYNICE", "chkStrediska", false, true},
    };
    for (const AccessCase& c : cases) {
        // Names the failing row, e.g. "doporucene mlynice [chkHodnoceni]".
        SCOPED_TRACE(QStringLiteral("%1 %2 [%3]").arg(c.mode, c.login, c.boxes).toStdString());
        ctx.st.AktUzivatel = QString::fromUtf8(c.login);
        frmNastaveni* w = open(QString::fromUtf8(c.mode));
        ASSERT_TRUE(w);
        // SkipEmptyParts makes an empty boxes string click nothing. The cast relies on control()
        // returning a CheckBox for each of these names.
        for (const QString& box : QString::fromUtf8(c.boxes).split(u' ', Qt::SkipEmptyParts))
            static_cast<CheckBox*>(w->control(box))->userClick();
        EXPECT_EQ(w->cmdUlozit.enabled(), c.ulozit);
        EXPECT_EQ(w->cmdObnovit.enabled(), c.obnovit);
        // Everything that depends on the mode is checked here: the caption, which of the two list
        // frames is visible, cmdVymaz, and the help topic (1 for own, 2 for recommended).
        const bool own = QString::fromUtf8(c.mode) == QLatin1String("vlastni");
        EXPECT_EQ(w->caption(), own ? QStringLiteral("Vlastní nastavení") : QStringLiteral("Doporučené nastavení"));
        EXPECT_EQ(w->fraCiselnikyVse.visible(), own);
        EXPECT_EQ(w->fraCiselniky.visible(), !own);
        EXPECT_EQ(w->cmdVymaz.visible(), own);
        EXPECT_EQ(w->helpTopic(), own ? 1 : 2);
        // Opening the same mode again would hand back this window with its boxes still set, as the
        // next test shows, so each row unloads its window.
        ctx.forms.unload(w);
    }
}

TEST_F(SettingsTest, TheOtherMenuItemReloadsTheWindowInItsMode) {
    frmNastaveni* w = open(QStringLiteral("vlastni"));
    w->chkCiselnikyVse.userClick();
    // The same mode again keeps the window and its boxes.
    EXPECT_EQ(open(QStringLiteral("vlastni")), w);
    EXPECT_TRUE(w->chkCiselnikyVse.checked());
    // Only the mode, caption, cleared box and hidden cmdVymaz of the returned window are checked;
    // whether it is the same object as w is not.
    frmNastaveni* r = open(QStringLiteral("doporucene"));
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->ownMode());
    EXPECT_EQ(r->caption(), QStringLiteral("Doporučené nastavení"));
    EXPECT_FALSE(r->chkCiselnikyVse.checked());
    EXPECT_FALSE(r->cmdVymaz.visible());
}

// "Jaro" is stored first so that a duplicate can be typed. "  jARO " is refused, so the comparison
// ignores the surrounding blanks and the letter case. The 22-character text exceeds the limit of
// 20. Accepted names are stored exactly as typed, blanks included.
TEST_F(SettingsTest, NameDialogRefusesUsedBlankAndLongNames) {
    writeSetting(db(), kOwnKind, QStringLiteral("Jaro"), {{}, true});
    struct Case {
        QString typed;
        QString message;  // empty: accepted
    } cases[] = {
        {QStringLiteral("  jARO "), QStringLiteral("Jméno nastavení již existuje !!!")},
        {QStringLiteral("   "), QStringLiteral("Zadejte název nastavení !")},
        {QStringLiteral("a123456789012345678901"), QStringLiteral("Název nastavení může mít nejvýše 20 znaků !")},
        {QStringLiteral(" x' or 'a'='a "), QString()},
        {QStringLiteral(" Léto "), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        // Each row shows a fresh name dialog, because an accepted row closes it and a refused row
        // ends with Storno.
        auto* d = dynamic_cast<frmNastaveniNazev*>(ctx.forms.show(frmNastaveniNazev::kName));
        ASSERT_TRUE(d);
        d->txtNazevNastaveni.userEdit(c.typed);
        // The expected message is registered before the click that makes the dialog show it.
        if (!c.message.isEmpty()) dialogs.expectMessage(c.message);
        d->cmdOK.userClick();
        EXPECT_TRUE(dialogs.done());
        if (c.message.isEmpty()) {
            EXPECT_FALSE(ctx.forms.isLoaded(frmNastaveniNazev::kName));
            EXPECT_EQ(ctx.st.NazevNastaveni, c.typed);
        } else {
            // The dialog stays with its text selected; Storno hands back nothing.
            EXPECT_EQ(ctx.forms.find(frmNastaveniNazev::kName)->focused(), &d->txtNazevNastaveni);
            EXPECT_TRUE(d->txtNazevNastaveni.selectAllRequested());
            // Storno leaves NazevNastaveni empty, even after an earlier row had accepted a name.
            d->cmdStorno.userClick();
            EXPECT_EQ(ctx.st.NazevNastaveni, QString());
        }
    }
}

// The names are offered in the order they were written (Zima before Jaro), not sorted.
TEST_F(SettingsTest, ChoiceListsEachOwnNameOnceAndTypingClearsTheText) {
    SettingParts lists;
    lists.lists[0] = true;
    addItem(QStringLiteral("strediska"), QStringLiteral("stredisko"), QStringLiteral("Lisovna"));
    writeSetting(db(), kOwnKind, QStringLiteral("Zima"), lists);
    writeSetting(db(), kOwnKind, QStringLiteral("Jaro"), {{}, true});
    auto* d = dynamic_cast<frmNastaveniVyber*>(ctx.forms.show(frmNastaveniVyber::kName));
    ASSERT_TRUE(d);
    // The recommended setting's blank name is not offered.
    EXPECT_EQ(d->cmbNazevNastaveni.items(), QStringList({QStringLiteral("Zima"), QStringLiteral("Jaro")}));
    EXPECT_EQ(d->focused(), &d->cmdOK);
    // Even a text equal to a listed name is cleared, so only a pick from the list yields a name,
    // and OK then returns nothing.
    d->cmbNazevNastaveni.userEdit(QStringLiteral("Zima"));
    EXPECT_EQ(d->cmbNazevNastaveni.text(), QString());
    d->cmdOK.userClick();
    EXPECT_EQ(ctx.st.NazevNastaveni, QString());
}

// "Jaro" holds all seven list parts plus the evaluation; "Zima" holds only the evaluation.
TEST_F(SettingsTest, DeletingAnOwnSettingRemovesItsRowsOnly) {
    writeSetting(db(), kOwnKind, QStringLiteral("Jaro"), {{true, true, true, true, true, true, true}, true});
    writeSetting(db(), kOwnKind, QStringLiteral("Zima"), {{}, true});
    ctx.st.NastHod = QStringLiteral("Jaro");
    frmNastaveni* w = open(QStringLiteral("vlastni"));
    // The scripted choice dialog answers "Jaro" when cmdVymaz opens it.
    choiceAnswer(QStringLiteral("Jaro"));
    w->cmdVymaz.userClick();
    EXPECT_TRUE(dialogs.done());
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM nastavenih WHERE nazev = 'Jaro'")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM nastaveniv WHERE nazev = 'Jaro'")), 0);
    // The other name keeps all 70 of its rows, and the total count of rows with vdtyp 'D' is also
    // unchanged.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM nastavenih WHERE nazev = 'Zima'")), 70);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM nastavenih WHERE vdtyp = 'D'")), 70);
    // The window stays, the current names are not touched.
    EXPECT_TRUE(isOpen());
    EXPECT_EQ(ctx.st.NastHod, QStringLiteral("Jaro"));
}

}  // namespace zrv::test
