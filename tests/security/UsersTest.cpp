// The users window and the add-user dialog on real files: the entries, the
// guards of a removal in their order, and what the dialog stores.
#include "schema/PasswordHash.h"
#include "security/AdminFixture.h"
#include "security/frmUzivatele.h"
#include "security/frmUzivateleAdd.h"

namespace zrv {
namespace {

using test::AdminBench;

class UsersTest : public testing::Test, public AdminBench {
protected:
    // EXPECT_TRUE does not stop the test, so a missing window comes back as null to the caller.
    frmUzivatele* usersWindow() {
        auto* f = show<frmUzivatele>();
        EXPECT_TRUE(f);
        return f;
    }
    // The entry must match a list item exactly, as "login (group)". When it is absent, ASSERT_GE
    // ends the helper before anything is picked or clicked.
    void remove(frmUzivatele* f, const QString& entry) {
        const int i = int(f->lstUsers.items().indexOf(entry));
        ASSERT_GE(i, 0) << entry.toStdString();
        f->lstUsers.userPick(i);
        f->cmdOdebrat.userClick();
    }
    // The dialog filled as a user would: login, password, a group picked.
    frmUzivateleAdd* fill(const QString& login, std::optional<QString> password, const QString& group) {
        auto* add = show<frmUzivateleAdd>();
        EXPECT_TRUE(add);
        add->txtLogin.userEdit(login);
        if (password) add->txtPassword.userEdit(*password);
        const int i = int(add->cboSkupina.items().indexOf(group));
        if (i >= 0) add->cboSkupina.userPick(i);
        return add;
    }
};

TEST_F(UsersTest, EntriesAreTheLoginAndGroupInStoredOrder) {
    addUser(QStringLiteral("o'neil (x"), QStringLiteral("users"));
    frmUzivatele* f = usersWindow();
    EXPECT_EQ(f->caption(), QStringLiteral("Uživatelé"));
    EXPECT_EQ(f->fraUzivatele.caption(), QStringLiteral("   Uživatel  (skupina)   "));
    // Each entry is the login followed by its group in parentheses. A login holding a quote and
    // "(" appears as stored.
    EXPECT_EQ(f->lstUsers.items(), QStringList({"Administrator (admin)", "hostar (admin)", "o'neil (x (users)"}));
    // At first nothing is selected.
    EXPECT_EQ(f->lstUsers.listIndex(), -1);
}

TEST_F(UsersTest, ARemovalIsRefusedByItsGuardsInOrder) {
    addUser(QStringLiteral("jan"), QStringLiteral("admin"));
    for (const char* login : {"jana", "administrator"})
        addUser(QString::fromLatin1(login), QStringLiteral("users"));
    // The logged-in login differs from "jan" only in letter case, yet the second guard still
    // refuses it.
    ctx.st.AktUzivatel = QStringLiteral("JAN");  // logged in in another letter case
    frmUzivatele* f = usersWindow();
    struct Case {
        const char* label;
        QString entry;  // empty: none selected
        QString message;
    };
    const Case cases[] = {
        {"nothing selected", QString(), QStringLiteral("Nutno zvolit uživatele !")},
        {"the logged-in user", QStringLiteral("jan (admin)"),
         QStringLiteral("Nelze smazat aktuálně přihlášeného uživatele !")},
        {"administrator", QStringLiteral("administrator (users)"),
         QStringLiteral("Nelze smazat uživatele 'administrator' !")},
        {"answered No", QStringLiteral("jana (users)"), QStringLiteral("Opravdu chcete smazat uživatele : jana ?")},
    };
    // Every case answers No or hits a guard first, so the stored users must equal this snapshot
    // after each case.
    const QStringList before = users();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        dialogs.expectMessage(c.message, Answer::No);
        if (c.entry.isEmpty())
            f->cmdOdebrat.userClick();
        else
            remove(f, c.entry);
        EXPECT_EQ(users(), before);
        EXPECT_EQ(dialogs.messages().back().title, QStringLiteral("Uživatel"));
    }
    // The first guard's message carries the exclamation icon. The last message, the confirmation,
    // offers Yes and No.
    EXPECT_EQ(dialogs.messages().front().icon, Icon::Exclamation);
    EXPECT_EQ(dialogs.messages().back().buttons, Buttons::YesNo);

    // "jana" begins as "jan" does, and "Administrator" is not "administrator".
    for (const char* entry : {"jana (users)", "Administrator (admin)"}) {
        // The login is the text before the first blank. For example, "jana (users)" gives "jana".
        const QString login = QString::fromLatin1(entry).section(QLatin1Char(' '), 0, 0);
        dialogs.expectMessage(QStringLiteral("Opravdu chcete smazat uživatele : ") + login + QStringLiteral(" ?"),
                              Answer::Yes);
        remove(f, QString::fromLatin1(entry));
    }
    // "jana" goes although it starts like the logged-in "jan". "Administrator" goes while the
    // lower-case "administrator" stays, so the guard on that name is case sensitive.
    EXPECT_EQ(users(), QStringList({"hostar", "jan", "administrator"}));
    EXPECT_EQ(f->lstUsers.items(), QStringList({"hostar (admin)", "jan (admin)", "administrator (users)"}));
}

TEST_F(UsersTest, ARemovalTakesExactlyTheChosenUser) {
    // A login holding "(" and a quote, and siblings that differ in case only.
    addUser(QStringLiteral("o'neil (x"), QStringLiteral("users"));
    addUser(QStringLiteral("petr"), QStringLiteral("users"));
    addUser(QStringLiteral("PETR"), QStringLiteral("users"));
    frmUzivatele* f = usersWindow();
    // The entry "o'neil (x (users)" must resolve to the login "o'neil (x", even though it holds a
    // quote and a parenthesis.
    dialogs.expectMessage(QStringLiteral("Opravdu chcete smazat uživatele : o'neil (x ?"), Answer::Yes);
    remove(f, QStringLiteral("o'neil (x (users)"));
    // Only "PETR" goes, and "petr" stays, which shows the row is matched by exact case.
    dialogs.expectMessage(QStringLiteral("Opravdu chcete smazat uživatele : PETR ?"), Answer::Yes);
    remove(f, QStringLiteral("PETR (users)"));
    EXPECT_EQ(users(), QStringList({"Administrator", "hostar", "petr"}));

    // Without the administrator right, nothing goes.
    setPrava(QStringLiteral("admin"), QStringLiteral("0"));
    // The expected messages put the confirmation first and the refusal for the missing right after
    // it. The answer Yes then removes nothing.
    dialogs.expectMessage(QStringLiteral("Opravdu chcete smazat uživatele : petr ?"), Answer::Yes);
    dialogs.expectMessage(QStringLiteral("Nemáte oprávnění spravovat uživatele, skupiny a jejich práva !"));
    remove(f, QStringLiteral("petr (users)"));
    EXPECT_EQ(users(), QStringList({"Administrator", "hostar", "petr"}));
}

TEST_F(UsersTest, TheAddUserDialogStoresTheHashOfTheTrimmedPassword) {
    struct Case {
        const char* label;
        QString login;
        std::optional<QString> password;  // none: left as proposed
        QString verifies;
        QString refused;
    };
    // Each case checks which text the stored hash accepts and which it refuses. Emptying the field
    // stores a hash of the empty password, which then refuses "kolibrik".
    const Case cases[] = {
        {"left as proposed", QStringLiteral("eva"), std::nullopt, QStringLiteral("kolibrik"), QStringLiteral("")},
        {"emptied", QStringLiteral("ota"), QString(), QString(), QStringLiteral("kolibrik")},
        {"blanks around", QStringLiteral("  o'neil (x "), QStringLiteral(" tajné 10 "), QStringLiteral("tajné 10"),
         QStringLiteral(" tajné 10 ")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        frmUzivateleAdd* add = fill(c.login, c.password, QStringLiteral("users"));
        ASSERT_TRUE(add);
        // With no password configured in this test, the dialog proposes "kolibrik".
        EXPECT_EQ(add->Label4.caption(), QStringLiteral(" 'kolibrik'"));
        add->cmdUlozit.userClick();
        EXPECT_FALSE(find<frmUzivateleAdd>());
        // The login is trimmed before lookup, so "  o'neil (x " is stored as "o'neil (x".
        const QString hash = hashOf(c.login.trimmed());
        ASSERT_FALSE(hash.isEmpty());
        EXPECT_NE(hash, c.verifies);  // never the password itself
        EXPECT_TRUE(verifyPassword(hash, c.verifies));
        EXPECT_FALSE(verifyPassword(hash, c.refused));
    }
    // The users are stored in the order the cases ran.
    EXPECT_EQ(users(), QStringList({"Administrator", "hostar", "eva", "ota", "o'neil (x"}));
}

TEST_F(UsersTest, TheProposedPasswordComesFromTheConfiguration) {
    settings.setNewUserPassword(QStringLiteral("vrabec"));
    frmUzivateleAdd* add = fill(QStringLiteral("eva"), std::nullopt, QStringLiteral("admin"));
    EXPECT_EQ(add->txtPassword.text(), QStringLiteral("vrabec"));
    EXPECT_EQ(add->Label4.caption(), QStringLiteral(" 'vrabec'"));
    // The password box masks its text and takes at most 10 characters. The login box takes at most
    // 15.
    EXPECT_TRUE(add->txtPassword.password());
    EXPECT_EQ(add->txtPassword.maxLength(), 10);
    EXPECT_EQ(add->txtLogin.maxLength(), 15);
    add->cmdUlozit.userClick();
    EXPECT_TRUE(verifyPassword(hashOf(QStringLiteral("eva")), QStringLiteral("vrabec")));
}

TEST_F(UsersTest, TheAddUserChecksComeInOrderAndKeepTheDialog) {
    struct Case {
        const char* label;
        QString login;
        QString group;  // empty: none picked
        QString typedGroup;
        QString message;
        QString title;
        const char* focus;
    };
    // The blank login is reported before the missing group. Typed text does not count as a picked
    // group. " HOSTAR" matches "hostar" after trimming and ignoring letter case.
    const Case cases[] = {
        {"blank login before the group", QStringLiteral("   "), QString(), QString(),
         QStringLiteral("Nutno vyplnit jméno!"), QStringLiteral("Přidání uživatele"), "txtLogin"},
        {"group typed, not picked", QStringLiteral("eva"), QString(), QStringLiteral("users"),
         QStringLiteral("Nutno vybrat skupinu!"), QStringLiteral("Přidání uživatele"), "cboSkupina"},
        {"login exists in another letter case", QStringLiteral(" HOSTAR"), QStringLiteral("users"), QString(),
         QStringLiteral("Tento uzivatel již existuje!"), QString(), "txtLogin"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        frmUzivateleAdd* add = fill(c.login, std::nullopt, c.group);
        if (!c.typedGroup.isEmpty()) {
            add->cboSkupina.userEdit(c.typedGroup);
            // Typing into the combo is not kept, so its text stays empty and the pick check still
            // fails.
            EXPECT_TRUE(add->cboSkupina.text().isEmpty());
        }
        dialogs.expectMessage(c.message);
        // The focus event is sent before the click, in the same order a real click produces them.
        add->cmdUlozit.userGotFocus();  // as a click on it does
        add->cmdUlozit.userClick();
        // After each refusal the dialog stays open, focus moves to the field named in the case,
        // and the login keeps its untrimmed text.
        ASSERT_EQ(find<frmUzivateleAdd>(), add);
        EXPECT_EQ(dialogs.messages().back().title, c.title);
        EXPECT_EQ(dialogs.messages().back().icon, Icon::Critical);
        EXPECT_EQ(add->focused(), add->control(QString::fromLatin1(c.focus)));
        EXPECT_EQ(add->txtLogin.text(), c.login);
        // The dialog is closed so the next case opens a fresh one.
        add->close();
    }
    EXPECT_EQ(users(), QStringList({"Administrator", "hostar"}));
}

TEST_F(UsersTest, TheGroupsAreOfferedAfreshOnEveryActivation) {
    frmUzivateleAdd* add = fill(QStringLiteral("eva"), QStringLiteral("heslo"), QStringLiteral("users"));
    EXPECT_EQ(add->cboSkupina.items(), QStringList({"admin", "users"}));
    EXPECT_EQ(add->cboSkupina.text(), QStringLiteral("users"));
    addGroup(QStringLiteral("sklad"));
    reactivate(add);
    // Reactivation reloads the groups, so "sklad" appears and the earlier pick is cleared. Login
    // and password are kept and focus returns to the login.
    EXPECT_EQ(add->cboSkupina.items(), QStringList({"admin", "users", "sklad"}));
    EXPECT_TRUE(add->cboSkupina.text().isEmpty());
    EXPECT_EQ(add->txtLogin.text(), QStringLiteral("eva"));
    EXPECT_EQ(add->txtPassword.text(), QStringLiteral("heslo"));
    EXPECT_TRUE(add->txtLogin.hasFocus());

    // Without the administrator right nothing is stored; the dialog stays.
    add->cboSkupina.userPick(2);
    setPrava(QStringLiteral("admin"), QStringLiteral("0"));
    dialogs.expectMessage(QStringLiteral("Nemáte oprávnění spravovat uživatele, skupiny a jejich práva !"));
    add->cmdUlozit.userClick();
    EXPECT_TRUE(find<frmUzivateleAdd>());
    EXPECT_EQ(users(), QStringList({"Administrator", "hostar"}));
}

TEST_F(UsersTest, ANewUserShowsInTheListWhenTheUsersWindowIsActiveAgain) {
    frmUzivatele* f = usersWindow();
    f->cmdPridat.userClick();
    auto* add = find<frmUzivateleAdd>();
    ASSERT_TRUE(add);
    add->txtLogin.userEdit(QStringLiteral("eva"));
    // Index 1 is "users", since the combo lists admin then users.
    add->cboSkupina.userPick(1);
    add->cmdUlozit.userClick();
    ASSERT_FALSE(find<frmUzivateleAdd>());
    // The new user shows only once the users window is made active again, which reloads its list.
    ctx.forms.notifyActive(f);
    EXPECT_EQ(f->lstUsers.items(), QStringList({"Administrator (admin)", "hostar (admin)", "eva (users)"}));
}

}  // namespace
}  // namespace zrv
