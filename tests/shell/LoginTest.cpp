// The login against real database files: its outcomes and messages, and that
// an attempt changes nothing until it has succeeded.
#include "common/Context.h"
#include "common/Database.h"
#include "common/SettingsStore.h"
#include "schema/NewDatabaseFile.h"
#include "schema/PasswordHash.h"
#include "shell/Login.h"
#include "shell/MDIKvarely.h"
#include "shell/Startup.h"
#include "shell/frmLogin.h"
#include "support/ScriptedDialogs.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>

namespace zrv {
namespace {

using test::ScriptedDialogs;
using test::TempDir;

const QString kTitle = QStringLiteral("Přihlášení do ZRV");
const QString kWrongName = QStringLiteral("Chybně zadané jméno !");
const QString kWrongPassword = QStringLiteral("Chybně zadané heslo !");
const QString kTwoRows = QStringLiteral("Chyba v administraci uživatelů, kontaktujte administrátora úlohy !");
// The login dialog is expected to receive this whole text despite its 15-character limit.
const QString kProposed = QStringLiteral("jan.novak.z.oddeleni");  // longer than the 15 typed characters

// Each test gets a new database file in a temporary folder, with its path stored and Main already
// run. No one is logged in, and the main window exists.
class LoginTest : public testing::Test {
protected:
    void SetUp() override {
        NewDatabaseFile::create(path, settings.databasePassword());
        registerShellForms(ctx);
        registerLoginForms(ctx, [] { return kProposed; });
        settings.write(keys::databaze, path);
        Main(ctx);
    }

    // The next showing of the dialog: the texts typed, then OK.
    void type(const QString& name, const QString& password) {
        // Registers what happens at the next showing of the login dialog. logIn() must then be
        // called for that showing to occur.
        dialogs.expectModal(frmLogin::kName, [name, password](Form& f) {
            auto& login = static_cast<frmLogin&>(f);
            login.txtUserName.userEdit(name);
            login.txtPassword.userEdit(password);
            login.cmdOK.userClick();
        });
    }
    // The next showing of the dialog, left with Storno; `inside` runs first.
    void storno(std::function<void(frmLogin&)> inside = {}) {
        dialogs.expectModal(frmLogin::kName, [inside](Form& f) {
            auto& login = static_cast<frmLogin&>(f);
            if (inside) inside(login);
            login.cmdCancel.userClick();
        });
    }
    // Each call opens a separate connection to the file, outside the one the login keeps in
    // ctx.st.db.
    std::unique_ptr<Database> openFile() { return Database::open(path, settings.databasePassword()); }
    // The values are bound as parameters, and the password is stored only as its hash.
    void addUser(const QString& login, const QString& password, const QString& group) {
        openFile()->execute(QStringLiteral("INSERT INTO uzivatele (uzivatel, heslo, skupina) VALUES (?, ?, ?)"),
                            {login, hashPassword(password), group});
    }
    MDIKvarely& main() { return *ctx.forms.find<MDIKvarely>(MDIKvarely::kName); }

    TempDir dir;
    // dir is declared before path, so the folder exists when path is built from it. settings and
    // dialogs come before ctx, which is built from both.
    QString path = dir.path(QStringLiteral("zrv.mdb"));
    MemorySettingsStore settings;
    ScriptedDialogs dialogs;
    Context ctx{settings, dialogs};
};

TEST_F(LoginTest, TypedLoginsAndPasswordsFindTheirOutcome) {
    addUser(QStringLiteral("Pavla"), QStringLiteral("Tajne1"), QStringLiteral("users"));
    struct Case {
        const char* login;
        const char* password;
        QString message;  // empty: logged in
    };
    // A new file already lets Administrator in with an empty password.
    const Case cases[] = {
        {"Administrator", "", QString()},
        // Blanks around the texts are ignored; the login's case is not
        // compared, the password's is.
        {"  pavla ", " Tajne1  ", QString()},
        {"Pavla", "tajne1", kWrongPassword},
        {"Pavla", "", kWrongPassword},
        {"Administrator", "x", kWrongPassword},
        {"nikdo", "", kWrongName},
        {"", "", kWrongName},
        // Typed text never reaches the SQL text.
        {"' or ''='", "", kWrongName},
        {"'", "", kWrongName},
        {"Administrator' --", "", kWrongName},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.login);
        // Each row starts from an empty state and a fresh Main, so an earlier success cannot carry
        // over.
        ctx.st = AppState();
        Main(ctx);
        type(QString::fromUtf8(c.login), QString::fromUtf8(c.password));
        // After a refusal the dialog is shown again; leaving it with Storno ends the command.
        if (!c.message.isEmpty()) {
            dialogs.expectMessage(c.message);
            storno();
        }
        logIn(ctx);
        const AppState& st = ctx.st;
        if (c.message.isEmpty()) {
            EXPECT_TRUE(st.Prihlasen);
            // The stored login is the trimmed text as typed, so "  pavla " becomes "pavla", not
            // the stored "Pavla".
            EXPECT_EQ(QString::fromUtf8(c.login).trimmed(), st.AktUzivatel);
            EXPECT_EQ(QString::fromUtf8(c.password).trimmed(), st.AktHeslo);
            ASSERT_TRUE(st.db);
            EXPECT_EQ(path, st.db->path());
            EXPECT_FALSE(st.BezDotazuKonec);
            EXPECT_FALSE(ctx.forms.isProgramEndRequested());
        } else {
            const Message& m = dialogs.messages().back();
            EXPECT_EQ(kTitle, m.title);
            EXPECT_EQ(Icon::None, m.icon);
            EXPECT_EQ(Buttons::Ok, m.buttons);
            EXPECT_FALSE(st.Prihlasen);
            EXPECT_TRUE(st.AktUzivatel.isEmpty());
            // A refused attempt keeps no database connection.
            EXPECT_FALSE(st.db);
            EXPECT_TRUE(ctx.forms.isProgramEndRequested());
        }
    }
}

TEST_F(LoginTest, ASuccessShowsTheMenusNamesTheUserAndAppliesTheRights) {
    MDIKvarely& m = main();
    ASSERT_FALSE(m.mnuKvarely.visible());
    addUser(QStringLiteral("Pavla"), QString(), QStringLiteral("users"));
    type(QStringLiteral("Pavla"), QString());
    logIn(ctx);
    // All ten items are visible after a successful login, whatever the group.
    for (MenuItem* item : {&m.mnuKvarely, &m.mnuHodnoceni, &m.mnuCiselniky, &m.mnuAdministrace, &m.mnuVlastNast,
                           &m.mnuDopoNast, &m.mnuDokumenty, &m.mnuHranice, &m.mnuStatusBar, &m.mnuPrihlaseni})
        EXPECT_TRUE(item->visible()) << item->objectName().toStdString();
    EXPECT_EQ(QStringLiteral("Uživatel : Pavla"), m.stbMdi.panelText(1));
    // The group "users": no administration, the overview allowed.
    EXPECT_FALSE(m.mnuSkupiny.enabled());
    EXPECT_TRUE(m.mnuKvarPreh.enabled());
    EXPECT_TRUE(dialogs.messages().empty());

    // A second login as another user takes that user's rights.
    type(QStringLiteral("administrator"), QString());
    logIn(ctx);
    // The name is kept in the case it was typed, here lower case.
    EXPECT_EQ(QStringLiteral("administrator"), ctx.st.AktUzivatel);
    EXPECT_TRUE(m.mnuSkupiny.enabled());
    EXPECT_EQ(QStringLiteral("Uživatel : administrator"), m.stbMdi.panelText(1));
}

// proposes() runs at both showings. It checks the proposed name, the limits 15 and 10, the masked
// password, the default and cancel buttons, and that activating the dialog puts the focus on the
// password.
TEST_F(LoginTest, TheDialogProposesTheLogonNameWholeAndAnEmptyMaskedPassword) {
    auto proposes = [](frmLogin& login) {
        EXPECT_EQ(QStringLiteral("Přihlášení do Kvarelů"), login.caption());
        EXPECT_EQ(kProposed, login.txtUserName.text());
        EXPECT_EQ(15, login.txtUserName.maxLength());
        EXPECT_TRUE(login.txtPassword.text().isEmpty());
        EXPECT_TRUE(login.txtPassword.password());
        EXPECT_EQ(10, login.txtPassword.maxLength());
        EXPECT_TRUE(login.cmdOK.isDefault());
        EXPECT_TRUE(login.cmdCancel.isCancel());
        login.activate();
        EXPECT_TRUE(login.txtPassword.hasFocus());
    };
    dialogs.expectModal(frmLogin::kName, [proposes](Form& f) {
        auto& login = static_cast<frmLogin&>(f);
        proposes(login);
        // Only the password is typed, so the proposed name, which belongs to no user, gives the
        // wrong-name message.
        login.txtPassword.userEdit(QStringLiteral("spatne"));
        login.cmdOK.userClick();
    });
    dialogs.expectMessage(kWrongName);
    // Shown again afresh, whatever was typed before.
    storno(proposes);
    logIn(ctx);
}

// Storno requests the end of the program, but the main window stays loaded and no exit question is
// shown.
TEST_F(LoginTest, StornoEndsTheProgramWithoutTheExitQuestion) {
    ctx.st.NastCis = QStringLiteral("nedefinované");
    storno();
    logIn(ctx);
    EXPECT_TRUE(ctx.forms.isProgramEndRequested());
    EXPECT_TRUE(ctx.forms.isLoaded(MDIKvarely::kName));
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_FALSE(ctx.st.Prihlasen);
}

// The new file already holds "Administrator". Because the login ignores case, both typed forms
// match two rows, and each gets the administration error.
TEST_F(LoginTest, TwoRowsDifferingOnlyInLetterCaseAreAnAdministrationError) {
    addUser(QStringLiteral("ADMINISTRATOR"), QString(), QStringLiteral("admin"));
    for (const char* login : {"Administrator", "ADMINISTRATOR"}) {
        type(QLatin1String(login), QString());
        dialogs.expectMessage(kTwoRows);
        storno();
        logIn(ctx);
        EXPECT_FALSE(ctx.st.Prihlasen);
    }
}

// A refused second attempt must not touch the first session. The state is checked inside the
// repeated dialog, after the rights timer has run.
TEST_F(LoginTest, AFailedAttemptAfterALoginLeavesTheFirstSessionIntact) {
    type(QStringLiteral("Administrator"), QString());
    logIn(ctx);
    const std::shared_ptr<Database> first = ctx.st.db;
    MDIKvarely& m = main();
    addUser(QStringLiteral("Pavla"), QStringLiteral("heslo"), QStringLiteral("users"));

    type(QStringLiteral("Pavla"), QStringLiteral("spatne"));
    dialogs.expectMessage(kWrongPassword);
    storno([&](frmLogin&) {
        // The rights timer runs while the dialog is shown again.
        m.tmrPrava_Timer();
        EXPECT_EQ(QStringLiteral("Administrator"), ctx.st.AktUzivatel);
        EXPECT_TRUE(ctx.st.AktHeslo.isEmpty());
        EXPECT_EQ(first, ctx.st.db);
        EXPECT_TRUE(m.mnuSkupiny.enabled());
        EXPECT_EQ(QStringLiteral("Uživatel : Administrator"), m.stbMdi.panelText(1));
    });
    logIn(ctx);

    // A file gone missing ends the command, and the session stays.
    ASSERT_TRUE(QFile::rename(path, path + QStringLiteral(".jinde")));
    // No Storno is registered, so the command ends after the message without showing the dialog
    // again.
    type(QStringLiteral("Pavla"), QStringLiteral("heslo"));
    dialogs.expectMessage(QStringLiteral("Databáze  '") + path +
                          QStringLiteral("'  nenalezena ! Zvolte jinou databázi."));
    logIn(ctx);
    EXPECT_EQ(Icon::Critical, dialogs.messages().back().icon);
    EXPECT_TRUE(ctx.st.Prihlasen);
    EXPECT_EQ(QStringLiteral("Administrator"), ctx.st.AktUzivatel);
    EXPECT_EQ(first, ctx.st.db);
}

// "hostar" is given a group that the message reports as missing.
TEST_F(LoginTest, AUserWithoutAGroupIsRefused) {
    openFile()->execute(QStringLiteral("UPDATE uzivatele SET skupina = ? WHERE uzivatel = ?"),
                        {QStringLiteral("zrusena"), QStringLiteral("hostar")});
    type(QStringLiteral("hostar"), QString());
    dialogs.expectMessage(
        QStringLiteral("Skupina uživatele neexistuje, přihlášení není možné. "
                       "Kontaktujte administrátora úlohy !"));
    storno();
    logIn(ctx);
    EXPECT_EQ(kTitle, dialogs.messages().back().title);
    EXPECT_FALSE(ctx.st.Prihlasen);
    // The menus shown only after a login stay hidden.
    EXPECT_FALSE(main().mnuKvarely.visible());
}

// A null content means the real file is used and only the password setting changes. Any other
// content, even the empty QByteArrayLiteral(""), is written to a new file opened with the default
// password.
TEST_F(LoginTest, AFileThatIsNotOursIsReportedAndLeftUntouched) {
    struct Case {
        const char* label;
        QByteArray content;    // null: the database file, opened with the password below
        const char* password;  // the database password setting
        const char* message;
    };
    const Case cases[] = {
        {"another password", QByteArray(), "jine-heslo",
         "nelze otevřít: chybné heslo databáze, nebo soubor není databází ZRV."},
        {"an empty password setting", QByteArray(), "",
         "nelze otevřít: heslo databáze v nastavení programu je prázdné."},
        {"a text file", QByteArrayLiteral("toto není databáze\n"), nullptr,
         "nelze otevřít: chybné heslo databáze, nebo soubor není databází ZRV."},
        // The engine takes an empty file for an empty database.
        {"an empty file", QByteArrayLiteral(""), nullptr, "není přístupná: nelze z ní přečíst uživatele"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        QString file = path;
        if (c.content.isNull()) {
            settings.setDatabasePassword(QString::fromUtf8(c.password));
        } else {
            settings.setDatabasePassword(defaultDatabasePassword());
            file = dir.path(QString::fromLatin1(c.label) + QStringLiteral(".mdb"));
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.content);
        }
        // The file's bytes are read before the attempt so that the comparison below shows the
        // attempt left it as it was.
        QFile before(file);
        ASSERT_TRUE(before.open(QIODevice::ReadOnly));
        const QByteArray bytes = before.readAll();
        before.close();

        ctx.st.Databaze = file;
        type(QStringLiteral("Administrator"), QString());
        dialogs.expectMessage(QString::fromUtf8(c.message), Answer::Ok, true);
        logIn(ctx);
        const Message& m = dialogs.messages().back();
        // Besides the expected text, the message names the file.
        EXPECT_TRUE(m.text.contains(file));
        EXPECT_EQ(Icon::Critical, m.icon);
        EXPECT_FALSE(ctx.st.Prihlasen);
        EXPECT_FALSE(ctx.st.db);
        QFile after(file);
        ASSERT_TRUE(after.open(QIODevice::ReadOnly));
        EXPECT_EQ(bytes, after.readAll());
    }
}

// Returns an empty array if the file cannot be opened.
QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Truncate makes a shorter content replace the file whole, without an old tail left behind.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// Every case starts from a good file and a successful login, then replaces the file while logged
// in. For an 8-page file of 32768 bytes, middle is 16384 + 100 = 16484 and middlePage is 16484 /
// 4096 + 1 = 5. The zeroed 8192 bytes run into page 7, but page 5 is the one named. Cutting 1000
// bytes leaves 31768 bytes, so page 8 is 3096 bytes long.
TEST_F(LoginTest, ADamagedFileIsRefusedAsDamagedAndLeftAsItWas) {
    constexpr qsizetype kPage = 4096;  // the page size of a new file
    const QByteArray whole = fileBytes(path);
    ASSERT_EQ(whole.size() % kPage, 0);
    ASSERT_GE(whole.size() / kPage, 8);
    const qsizetype middle = whole.size() / 2 + 100;  // not on a page boundary
    const qsizetype middlePage = middle / kPage + 1;  // pages count from 1

    struct Case {
        const char* label;
        QByteArray bytes;
        QString engineText;  // in the message's brackets
    };
    QByteArray zeroed = whole;
    zeroed.replace(middle, 8192, QByteArray(8192, '\0'));
    QByteArray swapped = whole;
    swapped.replace((middlePage - 1) * kPage, kPage, whole.mid(middlePage * kPage, kPage));
    const qsizetype shortened = whole.size() - 1000;
    const Case cases[] = {
        {"less its last 1,000 bytes", whole.first(shortened),
         QStringLiteral("page %1 has an invalid size of %2 bytes (expected 4096 bytes)")
             .arg(shortened / kPage + 1)
             .arg(shortened % kPage)},
        {"8 KiB zeroed in its middle", zeroed, QStringLiteral("HMAC verification failed for page %1").arg(middlePage)},
        // Whole pages that are each intact, but not where they were written.
        {"a page where its neighbour belongs", swapped,
         QStringLiteral("HMAC verification failed for page %1").arg(middlePage)},
        {"less its last page", whole.first(whole.size() - kPage), QStringLiteral("database disk image is malformed")},
    };
    // Counts requests to raise the main window. Each refused login must make exactly one.
    int raised = 0;
    QObject::connect(&ctx.forms, &FormRegistry::raiseRequested, [&](Form* f) {
        if (f == &main()) ++raised;
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        writeFile(path, whole);
        type(QStringLiteral("Administrator"), QString());
        logIn(ctx);
        ASSERT_TRUE(ctx.st.Prihlasen);
        // Taken after the good login, so that any file the failed attempt leaves beside the
        // database shows up as a difference below.
        const QStringList beside = QDir(dir.root()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System);

        // Damaged while logged in: the next login finds it, however far from
        // what the login itself reads.
        writeFile(path, c.bytes);
        type(QStringLiteral("Administrator"), QString());
        dialogs.expectMessage(QStringLiteral("Databáze '") + path +
                              QStringLiteral("' je poškozená a nelze s ní pracovat (") + c.engineText +
                              QStringLiteral("). Zvolte jinou databázi."));
        raised = 0;
        // The damaged file must yield exactly one new message, no more.
        const size_t told = dialogs.messages().size();
        logIn(ctx);
        ASSERT_EQ(told + 1, dialogs.messages().size());
        EXPECT_EQ(Icon::Critical, dialogs.messages().back().icon);
        EXPECT_FALSE(ctx.st.Prihlasen);
        EXPECT_EQ(1, raised);
        EXPECT_TRUE(fileBytes(path) == c.bytes);
        EXPECT_EQ(beside, QDir(dir.root()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System));
    }
}

// While the item is hidden, onClick shows nothing. When it is visible again, the dialog shows, and
// Storno ends the program.
TEST_F(LoginTest, TheCommandRunsOnlyWhileItsItemMayBeChosen) {
    MDIKvarely& m = main();
    m.mnuPrihlaseni.setVisible(false);
    // Nothing is asked: the scripted dialogs fail on an unexpected showing.
    m.mnuPrihlaseni.onClick();
    m.mnuPrihlaseni.setVisible(true);
    storno();
    m.mnuPrihlaseni.onClick();
    EXPECT_TRUE(ctx.forms.isProgramEndRequested());
}

}  // namespace
}  // namespace zrv
