// Named layouts: what is offered, the name tests, restoring, saving over an
// existing name, deleting, and the refusals that keep stored rows intact.
#include "register/OverviewFixture.h"
#include "register/frmKvarelyNastUloz.h"

namespace zrv::test {
namespace {

// Tests the layout dialog frmKvarelyNastUloz, opened from the overview's Nastavení button, against
// the kvarnastaveni table of owner, name and column list. Each test starts from an OverviewBench
// logged in as novak (mlynice for the administrator tests), holding one kvarel and a stored
// mlynice/default row whose value is kDefaultLayout. Tests add rows through store, queue the modal
// dialog's script and the expected message answers on b.dialogs, click the button, and then
// compare rows() in rowid order. A replaced layout is deleted and inserted again, so it moves to
// the end of that order.
const QString kDefaultLayout = QStringLiteral("Středisko#1470#Činnost#1215#Složka#1770#Kvarel#3000#Dopad#3000#");

// One kvarnastaveni row; the defaulted == compares all three fields, so EXPECT_EQ on whole row
// lists checks owner, name and value together.
struct LayoutRow {
    QString uzivatel, nastaveni, hodnota;
    bool operator==(const LayoutRow&) const = default;
};

// Lets gtest print a failing LayoutRow as owner/name/value instead of raw bytes.
void PrintTo(const LayoutRow& r, std::ostream* os) {
    *os << r.uzivatel.toStdString() << "/" << r.nastaveni.toStdString() << "/" << r.hodnota.toStdString();
}

class Layouts : public ::testing::Test {
protected:
    // Kvarel 1 is added before the overview is taken, so the overview grid has a row when the
    // dialog reads its columns.
    explicit Layouts(const QString& login = QStringLiteral("novak")) : b(login) {
        b.add(1, QStringLiteral("a"));
        overview = b.overview();
    }

    void store(const QString& owner, const QString& name, const QString& layout) {
        b.db().execute(QStringLiteral("INSERT INTO kvarnastaveni (uzivatel,nastaveni,hodnota) VALUES (?,?,?)"),
                       {owner, name, layout});
    }
    // Rowid order makes the position of a deleted and reinserted row visible: it comes back last.
    QVector<LayoutRow> rows() {
        QVector<LayoutRow> out;
        const Rows r =
            b.db().query(QStringLiteral("SELECT uzivatel, nastaveni, hodnota FROM kvarnastaveni ORDER BY rowid"));
        for (int i = 0; i < r.count(); ++i)
            out.push_back({r.text(i, "uzivatel"), r.text(i, "nastaveni"), r.text(i, "hodnota")});
        return out;
    }

    // Opens the dialog as the overview's "Nastavení" does; the dialog
    // becomes active, then `script` acts in it.
    // `messages` are the texts it is expected to show, answered with OK.
    void open(const std::function<void(frmKvarelyNastUloz&)>& script, const QStringList& messages = {}) {
        // Queued before the click that consumes them; the messages follow in the order given, each
        // answered with OK.
        b.dialogs.expectModal(frmKvarelyNastUloz::kName, [script](Form& f) {
            f.activate();
            script(static_cast<frmKvarelyNastUloz&>(f));
        });
        for (const QString& m : messages)
            b.dialogs.expectMessage(m, Answer::Ok, true);
        overview->cmdNastaveni.userClick();
        EXPECT_TRUE(b.dialogs.done());
        // Every path through open must leave the dialog unloaded, so each script ends by saving,
        // deleting or cancelling.
        EXPECT_FALSE(b.ctx.forms.isLoaded(frmKvarelyNastUloz::kName));
    }
    static void type(frmKvarelyNastUloz& d, const QString& name) { d.cmbNastaveni.userEdit(name); }
    // Field order is Obnovit, Vymazat, OK (save), matching the braces in the cases.
    struct Enabled {
        bool obnovit, vymazat, ulozit;
        bool operator==(const Enabled&) const = default;
    };
    static Enabled enabled(const frmKvarelyNastUloz& d) {
        return {d.cmdObnovit.enabled(), d.cmdVymazat.enabled(), d.cmdOk.enabled()};
    }

    OverviewBench b;
    frmKvarelyGrid* overview = nullptr;
};

// mlynice owns the stored default row and acts as layout administrator until settings name another
// login.
class AdministratorLayouts : public Layouts {
protected:
    AdministratorLayouts() : Layouts(QStringLiteral("mlynice")) {}
};

TEST_F(Layouts, OwnLayoutsAndEveryDefaultAreOfferedAndObnovitAppliesOne) {
    store(QStringLiteral("novak"), QStringLiteral("moje"), QStringLiteral("Kvarel#500#"));
    store(QStringLiteral("svoboda"), QStringLiteral("cizí"), QStringLiteral("Dopad#500#"));
    store(QStringLiteral("svoboda"), QStringLiteral("Default"), QStringLiteral("Dopad#600#"));
    // The owner here is NOVAK, yet the row is offered to novak: owners are matched without regard
    // to case.
    store(QStringLiteral("NOVAK"), QStringLiteral("velká"), QStringLiteral("Dopad#700#"));
    open([this](frmKvarelyNastUloz& d) {
        EXPECT_EQ(d.caption(), "Nastavení zobrazení");
        // Offered in stored order: the seeded default, own moje, svoboda's Default and NOVAK's
        // velká; svoboda's cizí is left out.
        EXPECT_EQ(d.cmbNastaveni.items(), (QStringList{"default", "moje", "Default", "velká"}));
        EXPECT_EQ(enabled(d), (Enabled{false, false, false}));
        EXPECT_TRUE(d.cmdStorno.enabled());
        d.cmbNastaveni.userPick(0);
        d.cmdObnovit.userClick();
        // Restoring copies the stored value into the state; the overview grid then shows its
        // captions, with column 1 at 1470 wide.
        EXPECT_EQ(b.ctx.st.PrehledSloupce, kDefaultLayout);
    });
    EXPECT_EQ(OverviewBench::header(overview->grdKvar),
              (QStringList{"Středisko", "Činnost", "Složka", "Kvarel", "Dopad"}));
    EXPECT_EQ(overview->grdKvar.colWidth(1), 1470);
}

TEST_F(Layouts, NameTestsEnableTheButtons) {
    store(QStringLiteral("novak"), QStringLiteral("moje"), QStringLiteral("Kvarel#500#"));
    struct Case {
        QString typed;
        Enabled expected;
    };
    // Names are trimmed and then compared with case: moje and "  moje " match the own row, so all
    // three buttons turn on, while Moje and DEFAULT count as new names that can only be saved.
    // default is restore only for a non-administrator, and blanks enable nothing.
    const Case cases[] = {
        {"moje", {true, true, true}},      {"  moje ", {true, true, true}},   {"Moje", {false, false, true}},
        {"nové", {false, false, true}},    {"default", {true, false, false}}, {" default  ", {true, false, false}},
        {"DEFAULT", {false, false, true}}, {"   ", {false, false, false}},
    };
    open([&](frmKvarelyNastUloz& d) {
        for (const Case& c : cases) {
            type(d, c.typed);
            EXPECT_EQ(enabled(d), c.expected) << c.typed.toStdString();
        }
        // The combo takes at most 20 characters.
        EXPECT_EQ(d.cmbNastaveni.maxLength(), 20);
        d.cmdStorno.userClick();
    });
}

TEST_F(AdministratorLayouts, TheAdministratorIsOfferedDefaultOnceAndMaySaveIt) {
    open([](frmKvarelyNastUloz& d) {
        // The administrator's own default row is offered once, not a second time as another user's
        // default.
        EXPECT_EQ(d.cmbNastaveni.items(), (QStringList{"default"}));
        type(d, QStringLiteral("default"));
        EXPECT_EQ(enabled(d), (Enabled{true, true, true}));
        d.cmdStorno.userClick();
    });
    // The administrator's login is a setting: another login takes its place.
    b.settings.setLayoutAdministrator(QStringLiteral("spravce"));
    open([](frmKvarelyNastUloz& d) {
        type(d, QStringLiteral("default"));
        // Once spravce is the administrator, mlynice gets the same restore-only buttons as any
        // other user.
        EXPECT_EQ(enabled(d), (Enabled{true, false, false}));
        d.cmdStorno.userClick();
    });
}

TEST_F(Layouts, SavingANewNameAsksNothingAndStoresTheGridsColumns) {
    // Column 4 is Kvarel, since column 0 holds the kvarel numbers.
    overview->grdKvar.setColWidth(4, 4321);
    open([](frmKvarelyNastUloz& d) {
        type(d, QStringLiteral(" pracovní "));
        d.cmdOk.userClick();
    });
    // Saved trimmed, with the grid's current captions and widths: default widths except Kvarel at
    // 4321.
    EXPECT_EQ(rows().last(),
              (LayoutRow{"novak", "pracovní", "Středisko#1200#Činnost#1365#Složka#1995#Kvarel#4321#Dopad#3000#"}));
    // Only the seeded default row and the new one.
    EXPECT_EQ(rows().size(), 2);
    EXPECT_TRUE(b.ctx.st.PrehledRadekAktivni);
    // A new name is stored without any question.
    EXPECT_TRUE(b.dialogs.messages().empty());
}

TEST_F(Layouts, SavingOverAnOwnNameNeedsYes) {
    store(QStringLiteral("novak"), QStringLiteral("moje"), QStringLiteral("Kvarel#500#"));
    store(QStringLiteral("svoboda"), QStringLiteral("moje"), QStringLiteral("Dopad#500#"));
    // No: the dialog stays open with the whole name selected, nothing written.
    b.dialogs.expectModal(frmKvarelyNastUloz::kName, [this](Form& f) {
        f.activate();
        auto& d = static_cast<frmKvarelyNastUloz&>(f);
        type(d, QStringLiteral("moje"));
        d.cmdOk.userClick();
        EXPECT_TRUE(b.ctx.forms.isLoaded(frmKvarelyNastUloz::kName));
        EXPECT_EQ(d.focused(), &d.cmbNastaveni);
        EXPECT_TRUE(d.cmbNastaveni.selectAllRequested());
        // After No, row handling is still off while the dialog stays open; it is on again once the
        // dialog closes.
        EXPECT_FALSE(b.ctx.st.PrehledRadekAktivni);
        d.cmdOk.userClick();  // Yes this time
    });
    // Both questions carry the same text; the first is answered No, the second Yes.
    b.dialogs.expectMessage(QStringLiteral("Toto nastavení již existuje. Přejete si jej přepsat ?"), Answer::No);
    b.dialogs.expectMessage(QStringLiteral("Toto nastavení již existuje. Přejete si jej přepsat ?"), Answer::Yes);
    overview->cmdNastaveni.userClick();
    EXPECT_TRUE(b.dialogs.done());
    EXPECT_EQ(b.dialogs.messages().front().title, "");
    EXPECT_EQ(b.dialogs.messages().front().icon, Icon::None);
    // Only novak's moje is replaced, by the grid's current columns; svoboda's moje of the same
    // name stays untouched.
    EXPECT_EQ(rows(), (QVector<LayoutRow>{{"mlynice", "default", kDefaultLayout},
                                          {"svoboda", "moje", "Dopad#500#"},
                                          {"novak", "moje", kDefaultColumnList}}));
    EXPECT_TRUE(b.ctx.st.PrehledRadekAktivni);
}

TEST_F(Layouts, VymazatDeletesTheOwnLayoutOrSaysItIsNotStored) {
    store(QStringLiteral("novak"), QStringLiteral("moje"), QStringLiteral("Kvarel#500#"));
    store(QStringLiteral("svoboda"), QStringLiteral("Default"), QStringLiteral("Dopad#600#"));
    open([](frmKvarelyNastUloz& d) {
        type(d, QStringLiteral("moje"));
        d.cmdVymazat.userClick();
    });
    // novak's moje is gone, leaving the seeded default and svoboda's Default.
    EXPECT_EQ(rows().size(), 2);
    // Another user's "Default" is offered but is not this user's own.
    open(
        [](frmKvarelyNastUloz& d) {
            type(d, QStringLiteral("Default"));
            // Another user's Default enables Vymazat, yet the delete finds no own row and only
            // shows the message.
            EXPECT_TRUE(d.cmdVymazat.enabled());
            d.cmdVymazat.userClick();
        },
        {QStringLiteral("Toto nastavení není uloženo !")});
    EXPECT_EQ(rows().size(), 2);
    EXPECT_TRUE(b.dialogs.done());
}

TEST_F(Layouts, AQuotedNameTouchesOnlyItsOwnRow) {
    // The name holds quotes; stored and deleted by that exact text, it must match no other row.
    const QString injected = QStringLiteral("x' or 'a'='a");
    store(QStringLiteral("novak"), QStringLiteral("moje"), QStringLiteral("Kvarel#500#"));
    store(QStringLiteral("svoboda"), QStringLiteral("jeho"), QStringLiteral("Dopad#500#"));
    open([&](frmKvarelyNastUloz& d) {
        type(d, injected);
        d.cmdOk.userClick();
    });
    // Seeded default, moje, jeho and the new quoted row.
    EXPECT_EQ(rows().size(), 4);
    EXPECT_EQ(rows().last().nastaveni, injected);
    open([&](frmKvarelyNastUloz& d) {
        type(d, injected);
        d.cmdVymazat.userClick();
    });
    // Deleting the quoted name removed only its own row.
    EXPECT_EQ(rows(), (QVector<LayoutRow>{{"mlynice", "default", kDefaultLayout},
                                          {"novak", "moje", "Kvarel#500#"},
                                          {"svoboda", "jeho", "Dopad#500#"}}));
}

TEST_F(Layouts, ALayoutTooLongIsRefusedBeforeAnythingIsDeleted) {
    store(QStringLiteral("novak"), QStringLiteral("moje"), QStringLiteral("Kvarel#500#"));
    QString wide;
    for (int i = 0; i < 13; ++i)
        wide += QStringLiteral("Cílová hodnota#2000#");  // 260 characters in all
    b.ctx.st.PrehledSloupce = wide;
    // Activated after the wide list is put in the state, before the dialog is opened.
    overview->activate();
    const auto before = rows();
    b.dialogs.expectModal(frmKvarelyNastUloz::kName, [this](Form& f) {
        f.activate();
        auto& d = static_cast<frmKvarelyNastUloz&>(f);
        type(d, QStringLiteral("moje"));
        d.cmdOk.userClick();
        // The refusal keeps the dialog open, so the script cancels it itself.
        EXPECT_TRUE(b.ctx.forms.isLoaded(frmKvarelyNastUloz::kName));
        d.cmdStorno.userClick();
    });
    b.dialogs.expectMessage(QStringLiteral("Toto nastavení již existuje. Přejete si jej přepsat ?"), Answer::Yes);
    b.dialogs.expectMessage(QStringLiteral("nejvýše 250"), Answer::Ok, true);
    overview->cmdNastaveni.userClick();
    EXPECT_TRUE(b.dialogs.done());
    // Refused after Yes to overwriting, yet the old moje row is still stored.
    EXPECT_EQ(rows(), before);
}

TEST_F(Layouts, AReplacementThatCannotBeStoredKeepsTheOldLayout) {
    store(QStringLiteral("novak"), QStringLiteral("moje"), QStringLiteral("Kvarel#500#"));
    // The insert fails inside the transaction: the delete is undone.
    b.db().execute(
        QStringLiteral("CREATE TRIGGER odmitni BEFORE INSERT ON kvarnastaveni "
                       "BEGIN SELECT RAISE(ABORT, 'ne'); END"));
    b.dialogs.expectModal(frmKvarelyNastUloz::kName, [](Form& f) {
        f.activate();
        auto& d = static_cast<frmKvarelyNastUloz&>(f);
        type(d, QStringLiteral("moje"));
        d.cmdOk.userClick();
        d.cmdStorno.userClick();
    });
    b.dialogs.expectMessage(QStringLiteral("Toto nastavení již existuje. Přejete si jej přepsat ?"), Answer::Yes);
    b.dialogs.expectMessage(QStringLiteral("Řádek nebyl vložen z důvodu chyby:"), Answer::Ok, true);
    overview->cmdNastaveni.userClick();
    EXPECT_TRUE(b.dialogs.done());
    // The old value is kept in place, since the delete of the replacement is undone.
    EXPECT_EQ(rows().last(), (LayoutRow{"novak", "moje", "Kvarel#500#"}));
    // The insert error shows under its own title.
    EXPECT_EQ(b.dialogs.messages().back().title, "Nepředpokládaná chyba");
}

TEST_F(Layouts, TheHiddenPopupItemOpensTheDialog) {
    b.dialogs.expectModal(frmKvarelyNastUloz::kName,
                          [](Form& f) { static_cast<frmKvarelyNastUloz&>(f).cmdStorno.userClick(); });
    // The menu item is looked up by name on the main window; clicking it opens the same dialog,
    // cancelled at once.
    MenuItem* item = b.main()->menu(QStringLiteral("mnuKvarGrdUlozNastav"));
    ASSERT_TRUE(item);
    EXPECT_EQ(item->caption(), "&Nastavení");
    item->onClick();
    EXPECT_TRUE(b.dialogs.done());
}

}  // namespace
}  // namespace zrv::test
