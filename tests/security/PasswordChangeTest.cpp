// The password change on real files: the checks in their order, the hash it
// stores, and the login that follows it.
#include "schema/PasswordHash.h"
#include "security/AdminFixture.h"
#include "security/frmChPassw.h"
#include "shell/Login.h"
#include "shell/MDIKvarely.h"
#include "shell/frmLogin.h"

namespace zrv {
namespace {

using test::AdminBench;

// Expected texts of the wrong old password, the unmatched confirmation and the success message.
const QString kWrongOld = QStringLiteral("Chybně zadané staré heslo !");
const QString kUnconfirmed = QStringLiteral("Chybně potvrzené nové heslo !");
const QString kDone = QStringLiteral("Heslo bylo úspěšně změněno !");

class PasswordChangeTest : public testing::Test, public AdminBench {
protected:
    PasswordChangeTest() {
        // Registers the login windows so attempt can script the real frmLogin.
        registerLoginForms(ctx, [] { return QString(); });
    }

    // Logged in as `login` whose stored password is `password`.
    void session(const QString& login, const QString& password) {
        // The user goes into group "users" with the hash of password, and the session holds the
        // plain text.
        addUser(login, QStringLiteral("users"), password);
        ctx.st.AktUzivatel = login;
        ctx.st.AktHeslo = password;
    }
    void change(const QString& oldTyped, const QString& newTyped, const QString& confirmTyped) {
        // Types all three boxes and presses OK; if the window fails to open, the ASSERT returns
        // early.
        auto* f = show<frmChPassw>();
        ASSERT_TRUE(f);
        f->txtOldPassw.userEdit(oldTyped);
        f->txtNewPassw.userEdit(newTyped);
        f->txtNewPasswC.userEdit(confirmTyped);
        f->cmdOk.userClick();
    }
    // One attempt in the real login dialog.
    void attempt(const QString& login, const QString& password) {
        // Queues a script that runs when frmLogin is shown modally; nothing logs in until Main or
        // logIn shows it.
        dialogs.expectModal(frmLogin::kName, [login, password](Form& f) {
            auto& d = static_cast<frmLogin&>(f);
            d.txtUserName.userEdit(login);
            d.txtPassword.userEdit(password);
            d.cmdOK.userClick();
        });
    }
};

TEST_F(PasswordChangeTest, TheChecksRefuseInTheirOrderAndKeepTheWindow) {
    struct Case {
        const char* label;
        QString stored;   // the password the file holds
        QString session;  // AktHeslo
        QString oldTyped, newTyped, confirmTyped;
        QString message;
    };
    // The first case shows the old password is compared with case; the second that the stored hash
    // is checked, not AktHeslo alone; the third that blanks around the old password are dropped,
    // since it passes on to the confirmation check.
    const Case cases[] = {
        {"old in another letter case", QStringLiteral("Tajne"), QStringLiteral("Tajne"), QStringLiteral("tajne"),
         QStringLiteral("a"), QStringLiteral("b"), kWrongOld},
        // Changed by another copy since this login: the session alone is not enough.
        {"stored hash differs from the session", QStringLiteral("jine"), QStringLiteral("tajne"),
         QStringLiteral("tajne"), QStringLiteral("a"), QStringLiteral("a"), kWrongOld},
        {"confirmation differs", QStringLiteral("tajne"), QStringLiteral("tajne"), QStringLiteral(" tajne "),
         QStringLiteral("nove"), QStringLiteral("nova"), kUnconfirmed},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A new login per case, u1 to u3, keeps rows from earlier cases out of the way.
        const QString login = QStringLiteral("u%1").arg(++n);
        session(login, c.stored);
        // Overrides the session password set by session() so it can differ from the stored one.
        ctx.st.AktHeslo = c.session;
        const QString before = hashOf(login);
        dialogs.expectMessage(c.message);
        change(c.oldTyped, c.newTyped, c.confirmTyped);
        auto* f = find<frmChPassw>();
        ASSERT_TRUE(f);
        // The window stays open with the new password still typed.
        EXPECT_EQ(f->txtNewPassw.text(), c.newTyped);
        EXPECT_EQ(dialogs.messages().back().title, QStringLiteral("Změna hesla"));
        EXPECT_EQ(dialogs.messages().back().icon, Icon::None);
        // A refusal changes neither the stored hash nor the session password.
        EXPECT_EQ(hashOf(login), before);
        EXPECT_EQ(ctx.st.AktHeslo, c.session);
        // Closes the window so the next case opens a fresh one.
        f->cmdStorno.userClick();
        EXPECT_FALSE(find<frmChPassw>());
    }
}

TEST_F(PasswordChangeTest, ASuccessfulChangeIsWhatTheNextLoginChecks) {
    struct Case {
        const char* label;
        QString before, oldTyped, newTyped, confirmTyped, after;
    };
    // New and confirmation are trimmed before they are compared and stored: " abc " confirms
    // "abc", and "  " against an empty box stores the empty password.
    const Case cases[] = {
        {"no password, empty box", QString(), QString(), QStringLiteral("abc"), QStringLiteral(" abc "),
         QStringLiteral("abc")},
        {"ten characters both ways", QStringLiteral("0123456789"), QStringLiteral("0123456789"),
         QStringLiteral("abcdefghi"), QStringLiteral("abcdefghi"), QStringLiteral("abcdefghi")},
        {"nine to ten", QStringLiteral("abcdefghi"), QStringLiteral(" abcdefghi"), QStringLiteral("9876543210"),
         QStringLiteral("9876543210"), QStringLiteral("9876543210")},
        {"emptied", QStringLiteral("tajne"), QStringLiteral("tajne"), QStringLiteral("  "), QString(), QString()},
        {"the same again", QStringLiteral("tajne"), QStringLiteral("tajne"), QStringLiteral("tajne"),
         QStringLiteral("tajne"), QStringLiteral("tajne")},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const QString login = QStringLiteral("u%1").arg(++n);
        session(login, c.before);
        dialogs.expectMessage(kDone);
        change(c.oldTyped, c.newTyped, c.confirmTyped);
        EXPECT_FALSE(find<frmChPassw>());
        // The session takes the trimmed new password.
        EXPECT_EQ(ctx.st.AktHeslo, c.after);
        EXPECT_TRUE(verifyPassword(hashOf(login), c.after));
        // The old password must stop verifying only when it differs from the new one.
        if (c.before != c.after) {
            EXPECT_FALSE(verifyPassword(hashOf(login), c.before));
        }
    }
}

TEST_F(PasswordChangeTest, TheLoginTakesTheNewPasswordAndRefusesTheOldOne) {
    // The seeded Administrator has the empty password, so the first attempt logs in.
    Main(ctx);
    attempt(QStringLiteral("Administrator"), QString());
    logIn(ctx);
    ASSERT_TRUE(ctx.st.Prihlasen);
    dialogs.expectMessage(kDone);
    // The inner blank of "Krtek 10" is part of the password.
    change(QString(), QStringLiteral("Krtek 10"), QStringLiteral("Krtek 10"));

    // The old empty password and the new one in another letter case fail;
    // the new one, typed with blanks around it, logs in.
    ctx.st.Prihlasen = false;
    // The three attempts are queued before the single logIn call, which uses them in order; each
    // of the first two is refused with its message.
    attempt(QStringLiteral("Administrator"), QString());
    dialogs.expectMessage(QStringLiteral("Chybně zadané heslo !"));
    attempt(QStringLiteral("administrator"), QStringLiteral("krtek 10"));
    dialogs.expectMessage(QStringLiteral("Chybně zadané heslo !"));
    attempt(QStringLiteral("Administrator"), QStringLiteral(" Krtek 10"));
    logIn(ctx);
    EXPECT_TRUE(ctx.st.Prihlasen);
    // The leading blank was dropped, so the session holds the password without it.
    EXPECT_EQ(ctx.st.AktHeslo, QStringLiteral("Krtek 10"));
}

TEST_F(PasswordChangeTest, AFailedUpdateKeepsTheSessionPasswordAndClosesTheWindow) {
    session(QStringLiteral("eva"), QStringLiteral("tajne"));
    auto* f = show<frmChPassw>();
    ASSERT_TRUE(f);
    // All three boxes accept at most 10 characters and hide what is typed.
    for (TextBox* box : {&f->txtOldPassw, &f->txtNewPassw, &f->txtNewPasswC}) {
        EXPECT_EQ(box->maxLength(), 10);
        EXPECT_TRUE(box->password());
    }
    EXPECT_TRUE(f->cmdOk.isDefault());
    EXPECT_TRUE(f->txtOldPassw.hasFocus());
    // Removed by another copy meanwhile.
    db().execute(QStringLiteral("DELETE FROM uzivatele WHERE uzivatel = 'eva'"));
    dialogs.expectMessage(QStringLiteral("Řádek nebyl vložen z důvodu chyby:  0. Kontaktujte administrátora úlohy !"));
    change(QStringLiteral("tajne"), QStringLiteral("nove"), QStringLiteral("nove"));
    // The failure closes the window and keeps the old session password.
    EXPECT_EQ(dialogs.messages().back().title, QStringLiteral("Nepředpokládaná chyba"));
    EXPECT_FALSE(find<frmChPassw>());
    EXPECT_EQ(ctx.st.AktHeslo, QStringLiteral("tajne"));
}

}  // namespace
}  // namespace zrv
