// The groups window and the add-group dialog on real files: the guards of a
// removal in their order, the add-group checks, and rows that differ only in
// letter case.
#include "security/AdminFixture.h"
#include "security/frmAdmiPrav.h"
#include "security/frmAdmiSkupina.h"
#include "security/frmAdmiSkupinaAdd.h"

namespace zrv {
namespace {

using test::AdminBench;

// The refusal shown when the logged-in user's group lacks the administrator right; the removal and
// add-group tests both expect it.
const QString kNoRight = QStringLiteral("Nemáte oprávnění spravovat uživatele, skupiny a jejich práva !");

// AdminBench supplies the copied file, the logged-in administrator and the registered windows;
// testing::Test makes this a gtest fixture.
class GroupsTest : public testing::Test, public AdminBench {
protected:
    frmAdmiSkupina* groupsWindow() {
        auto* f = show<frmAdmiSkupina>();
        // EXPECT rather than ASSERT, since gtest ASSERTs only work in void functions; a failure
        // returns null to the caller.
        EXPECT_TRUE(f);
        return f;
    }
    // Picks the entry of that text and presses "&Odebrat".
    void remove(frmAdmiSkupina* f, const QString& entry) {
        // indexOf is exact and case-sensitive, so "SKLAD" and "Sklad" pick different rows; an
        // entry that is not listed fails the ASSERT.
        const int i = int(f->lstSkupiny.items().indexOf(entry));
        ASSERT_GE(i, 0) << entry.toStdString();
        f->lstSkupiny.userPick(i);
        f->cmdOdebrat.userClick();
    }
    void addTyped(const QString& typed) {
        // Opens the dialog straight through the form registry, not through the groups window.
        auto* add = show<frmAdmiSkupinaAdd>();
        ASSERT_TRUE(add);
        add->txtSkupina.userEdit(typed);
        add->cmdUlozit.userClick();
    }
};

TEST_F(GroupsTest, TheListShowsTheStoredNamesWithoutASelection) {
    addGroup(QStringLiteral(" sklad "));
    frmAdmiSkupina* f = groupsWindow();
    EXPECT_EQ(f->caption(), QStringLiteral("Skupiny"));
    // The stored name " sklad " is listed with its blanks, after the two seed groups in rowid
    // order.
    EXPECT_EQ(f->lstSkupiny.items(), QStringList({"admin", "users", " sklad "}));
    EXPECT_EQ(f->lstSkupiny.listIndex(), -1);
}

TEST_F(GroupsTest, ARemovalIsRefusedByItsGuardsInOrder) {
    // Both seeded users leave "admin"; "users" gets a user in another case.
    db().execute(QStringLiteral("UPDATE uzivatele SET skupina = 'jina'"));
    // "USERS" differs from the group "users" only in letter case, yet it must count as a member.
    addUser(QStringLiteral("eva"), QStringLiteral("USERS"));
    frmAdmiSkupina* f = groupsWindow();
    struct Case {
        const char* label;
        QString entry;  // empty: none selected
        QString message;
        const char* button;
    };
    // The cases run in guard order: no selection for both buttons, then "admin" refused before
    // users are counted, then a member in another letter case.
    const Case cases[] = {
        {"nothing selected", QString(), QStringLiteral("Nutno zvolit skupinu !"), "odebrat"},
        {"nothing selected", QString(), QStringLiteral("Nutno zvolit skupinu !"), "prava"},
        // Before any user is counted: admin has none now.
        {"admin", QStringLiteral("admin"), QStringLiteral("Nelze odebrat skupinu 'admin' !"), "odebrat"},
        {"a user in another letter case", QStringLiteral("users"),
         QStringLiteral("Nelze odebrat, skupina obsahuje uživatele!"), "odebrat"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        dialogs.expectMessage(c.message);
        if (c.entry.isEmpty()) {
            // Clears any selection left by the previous case.
            f->lstSkupiny.setListIndex(-1);
            (QLatin1String(c.button) == QLatin1String("prava") ? f->cmdPrava : f->cmdOdebrat).userClick();
        } else {
            remove(f, c.entry);
        }
        // No refusal may remove a row or open the rights window.
        EXPECT_EQ(groups(), QStringList({"admin", "users"}));
        EXPECT_FALSE(find<frmAdmiPrav>());
    }
    // The member refusal has title "Skupina" and a critical icon, while the no-selection refusal
    // uses an exclamation icon.
    const Message& last = dialogs.messages().back();
    EXPECT_EQ(last.title, QStringLiteral("Skupina"));
    EXPECT_EQ(last.icon, Icon::Critical);
    EXPECT_EQ(dialogs.messages().front().icon, Icon::Exclamation);
}

TEST_F(GroupsTest, AConfirmedRemovalTakesExactlyTheChosenRow) {
    // Three names that a wrong removal would hit: two differing only in case and one holding a
    // quote.
    addGroup(QStringLiteral("Sklad"));
    addGroup(QStringLiteral("SKLAD"));
    addGroup(QStringLiteral("O'Neil"));
    frmAdmiSkupina* f = groupsWindow();

    dialogs.expectMessage(QStringLiteral("Opravdu chcete odebrat skupinu : 'SKLAD' ?"), Answer::No);
    remove(f, QStringLiteral("SKLAD"));
    // Answering No removes nothing.
    EXPECT_EQ(groups(), QStringList({"admin", "users", "Sklad", "SKLAD", "O'Neil"}));

    dialogs.expectMessage(QStringLiteral("Opravdu chcete odebrat skupinu : 'SKLAD' ?"), Answer::Yes);
    remove(f, QStringLiteral("SKLAD"));
    // Only the upper-case row goes, so the removal matches the name exactly; the list is reloaded
    // with no selection.
    EXPECT_EQ(groups(), QStringList({"admin", "users", "Sklad", "O'Neil"}));
    EXPECT_EQ(f->lstSkupiny.items(), groups());
    EXPECT_EQ(f->lstSkupiny.listIndex(), -1);

    // The quote survives both the question text and the removal.
    dialogs.expectMessage(QStringLiteral("Opravdu chcete odebrat skupinu : 'O'Neil' ?"), Answer::Yes);
    remove(f, QStringLiteral("O'Neil"));
    EXPECT_EQ(groups(), QStringList({"admin", "users", "Sklad"}));
}

TEST_F(GroupsTest, TheTestsRunAgainAfterTheQuestionInsideTheWrite) {
    addGroup(QStringLiteral("sklad"));
    frmAdmiSkupina* f = groupsWindow();
    // Another copy of the program, writing while the question waits: no lock
    // of ours may stand in its way.
    auto other = Database::open(path(), defaultDatabasePassword());
    // whileAsking runs once, inside the confirmation, before its answer returns; the insert
    // succeeds only if the window holds no write lock while the question is open.
    dialogs.whileAsking = [&other] {
        other->execute(QStringLiteral("INSERT INTO uzivatele (uzivatel, heslo, skupina) VALUES ('ota', 'x', 'sklad')"));
    };
    dialogs.expectMessage(QStringLiteral("Opravdu chcete odebrat skupinu : 'sklad' ?"), Answer::Yes);
    // The member check runs again after Yes and sees the user inserted meanwhile.
    dialogs.expectMessage(QStringLiteral("Nelze odebrat, skupina obsahuje uživatele!"));
    remove(f, QStringLiteral("sklad"));
    EXPECT_EQ(groups(), QStringList({"admin", "users", "sklad"}));

    // The administrator right taken away while the question waits.
    other->execute(QStringLiteral("DELETE FROM uzivatele WHERE uzivatel = 'ota'"));
    dialogs.whileAsking = [&other] {
        other->execute(QStringLiteral("UPDATE skupiny SET prava = '0' WHERE skupina = 'admin'"));
    };
    dialogs.expectMessage(QStringLiteral("Opravdu chcete odebrat skupinu : 'sklad' ?"), Answer::Yes);
    // The administrator right is read again after the question, so the change made meanwhile
    // refuses the removal.
    dialogs.expectMessage(kNoRight);
    remove(f, QStringLiteral("sklad"));
    EXPECT_EQ(groups(), QStringList({"admin", "users", "sklad"}));
}

TEST_F(GroupsTest, TheAddGroupDialogStoresATrimmedNewNameWithNoRights) {
    struct Case {
        const char* label;
        QString typed;
        QString message;  // empty: none
        bool stays;
    };
    // A blank entry is refused without a message; " USERS" is trimmed and then matched against
    // "users" ignoring case; "  O'Neil " is saved trimmed.
    const Case cases[] = {
        {"blank: silent", QStringLiteral("   "), QString(), true},
        {"exists in another letter case", QStringLiteral(" USERS"), QStringLiteral("Tato skupina již existuje!"), true},
        {"new, blanks around", QStringLiteral("  O'Neil "),
         QStringLiteral("Chcete k nové skupině rovnou nastavit práva?"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        if (!c.message.isEmpty()) dialogs.expectMessage(c.message, Answer::No);
        // Reset before each case so every case shows whether it set the flag itself.
        ctx.st.NovaSkupina = false;
        addTyped(c.typed);
        auto* add = find<frmAdmiSkupinaAdd>();
        // A refused entry keeps the dialog open; a saved group closes it.
        EXPECT_EQ(bool(add), c.stays);
        if (add) {
            // The typed text stays untouched and focus returns to the box.
            EXPECT_EQ(add->txtSkupina.text(), c.typed);
            EXPECT_TRUE(add->txtSkupina.hasFocus());
        }
        // NovaSkupina is set only when a group was saved.
        EXPECT_EQ(ctx.st.NovaSkupina, !c.stays);
    }
    EXPECT_EQ(groups(), QStringList({"admin", "users", "O'Neil"}));
    // A new group starts with a single blank as its rights, and answering No opens no rights
    // window.
    EXPECT_EQ(prava(QStringLiteral("O'Neil")), QStringLiteral(" "));
    EXPECT_FALSE(find<frmAdmiPrav>());
    // The blank case shows nothing, so the first message is the existing-group refusal.
    const Message& exists = dialogs.messages().at(0);
    EXPECT_TRUE(exists.title.isEmpty());
    EXPECT_EQ(exists.icon, Icon::Critical);
    const Message& question = dialogs.messages().at(1);
    EXPECT_EQ(question.title, QStringLiteral("Práva"));
    EXPECT_EQ(question.icon, Icon::Question);
    EXPECT_EQ(question.buttons, Buttons::YesNo);
}

TEST_F(GroupsTest, TheAddGroupDialogNeedsTheAdministratorRight) {
    // The logged-in administrator's group loses the right, so the save is refused, the dialog
    // stays open and no row is added.
    setPrava(QStringLiteral("admin"), QStringLiteral("0"));
    dialogs.expectMessage(kNoRight);
    addTyped(QStringLiteral("sklad"));
    EXPECT_TRUE(find<frmAdmiSkupinaAdd>());
    EXPECT_EQ(groups(), QStringList({"admin", "users"}));
}

TEST_F(GroupsTest, TheListFollowsTheTableOnEveryActivation) {
    frmAdmiSkupina* f = groupsWindow();
    f->cmdPridat.userClick();
    auto* add = find<frmAdmiSkupinaAdd>();
    ASSERT_TRUE(add);
    add->txtSkupina.userEdit(QStringLiteral("sklad"));
    dialogs.expectMessage(QStringLiteral("Chcete k nové skupině rovnou nastavit práva?"), Answer::No);
    add->cmdUlozit.userClick();
    ASSERT_FALSE(find<frmAdmiSkupinaAdd>());
    // Activation reloads the list from the table, which picks up the group saved through the
    // dialog.
    ctx.forms.notifyActive(f);
    EXPECT_EQ(f->lstSkupiny.items(), QStringList({"admin", "users", "sklad"}));
    // Storno closes the groups window.
    f->cmdStorno.userClick();
    EXPECT_FALSE(find<frmAdmiSkupina>());
}

}  // namespace
}  // namespace zrv
