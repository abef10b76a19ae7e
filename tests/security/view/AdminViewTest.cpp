// Through the real windows, offscreen: the administrator adds a group and
// sets its rights, adds a user in it; that user logs in, sees the menus the
// rights allow and changes the password with the keyboard.
#include "common/Context.h"
#include "common/Database.h"
#include "common/SettingsStore.h"
#include "common/view/FormHost.h"
#include "common/view/QtDialogs.h"
#include "schema/NewDatabaseFile.h"
#include "schema/PasswordHash.h"
#include "security/SecurityForms.h"
#include "security/view/SecurityViews.h"
#include "shell/Login.h"
#include "shell/MDIKvarely.h"
#include "shell/Startup.h"
#include "shell/view/LoginView.h"
#include "shell/view/ShellViews.h"
#include "support/ViewBench.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <QTimer>

namespace zrv {
namespace {

using test::typeText;
using test::whenModal;

// Answers the next message box with `button`, keeping its text.
void answerMessage(QString* text, QMessageBox::StandardButton button) {
    // The handler is armed before the action that raises the box, because the box appears during
    // that action; `text` must stay alive until the box has been answered.
    whenModal<QMessageBox>([text, button](QMessageBox* box) {
        *text = box->text();
        box->button(button)->click();
    });
}

// Each test starts on a new database file in its own temporary folder, with settings held in
// memory and real Qt dialogs shown through the FormHost, then runs the application's Main.
class AdminViewTest : public testing::Test {
protected:
    void SetUp() override {
        // The file is created with the settings' database password before the settings point at
        // it, so Main opens a file that already exists.
        NewDatabaseFile::create(file(), settings.databasePassword());
        settings.write(keys::databaze, file());
        // The dialogs get their host before any form is registered or shown, since the registered
        // views are created through that host.
        dialogs.setHost(&host);
        registerShellForms(ctx);
        registerShellViews(host, ctx);
        registerSecurityForms(ctx);
        registerSecurityViews(host);
        registerLoginForms(ctx, [] { return QString(); });
        registerLoginViews(host);
        // The watchdog is armed before Main, so it is already running when the first modal window
        // opens.
        test::closeStuckModals(watchdog, test::kEventWaitMs);
        // Main runs last because it relies on every form and view registered above.
        Main(ctx);
    }
    QString file() const { return dir.path(QStringLiteral("zrv.mdb")); }
    // Finds the main form by name and casts its window, which gives null if that window is not a
    // QMainWindow.
    QMainWindow* mainWindow() { return qobject_cast<QMainWindow*>(host.windowOf(ctx.forms.find(MDIKvarely::kName))); }
    // The action is found by object name among the main window's children; it is null when none
    // matches, and callers use it without a check.
    QAction* action(const char* name) { return mainWindow()->findChild<QAction*>(QLatin1String(name)); }
    template <typename T>
    T* widget(const char* form, const char* name) {
        // Gives null when the form has no view, for example when it is not loaded, or when no
        // child has that name; callers assert on the result.
        QWidget* view = host.viewOf(ctx.forms.find(QLatin1String(form)));
        return view ? view->findChild<T*>(QLatin1String(name)) : nullptr;
    }
    void click(const char* form, const char* button) {
        auto* b = widget<QPushButton>(form, button);
        // A failed ASSERT here ends only this helper, not the test that called it.
        ASSERT_TRUE(b) << form << "." << button;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // The offscreen platform leaves no window active after a modal one.
    void activateMain() {
        mainWindow()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(mainWindow(), test::kEventWaitMs));
    }
    void logIn(const QString& login, const QString& password) {
        // The name box is selected first so the typed login replaces any name already shown;
        // Return in the password box submits the dialog.
        whenModal<QDialog>([login, password](QDialog* dialog) {
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("txtUserName"));
            auto* pass = dialog->findChild<QLineEdit*>(QStringLiteral("txtPassword"));
            name->selectAll();
            typeText(name, login);
            typeText(pass, password);
            QTest::keyClick(pass, Qt::Key_Return);
        });
        // The handler above answers the login dialog that this menu item opens, so it must be
        // armed first.
        action("mnuPrihlaseni")->trigger();
        ASSERT_TRUE(ctx.st.Prihlasen);
        ASSERT_EQ(ctx.st.AktUzivatel, login);
        activateMain();
    }
    // Saves a picture of the window when ZRV_SHOTS names a folder.
    void shoot(const char* form) {
        const QString folder = qEnvironmentVariable("ZRV_SHOTS");
        // With no folder named, no picture is taken and nothing is asserted.
        if (folder.isEmpty()) return;
        QWidget* w = host.windowOf(ctx.forms.find(QLatin1String(form)));
        ASSERT_TRUE(w) << form;
        EXPECT_TRUE(w->grab().save(folder + QLatin1Char('/') + QLatin1String(form) + QStringLiteral(".png"))) << form;
        // And the window where it stands in the main window.
        mainWindow()->grab().save(folder + QLatin1Char('/') + QLatin1String(form) + QStringLiteral("_main.png"));
    }
    QString prava(const QString& group) {
        return ctx.st.db->scalar(QStringLiteral("SELECT prava FROM skupiny WHERE skupina = ?"), {group}).toString();
    }

    // Members are built in this order and destroyed in reverse: `ctx` needs `settings` and
    // `dialogs`, `host` needs `ctx.forms`, and `dir`, destroyed last, keeps the file alive until
    // the rest are gone.
    test::TempDir dir;
    MemorySettingsStore settings;
    QtDialogs dialogs;
    Context ctx{settings, dialogs};
    FormHost host{ctx.forms};
    QTimer watchdog;
};

TEST_F(AdminViewTest, AGroupWithRightsAUserInItTheirMenusAndAPasswordChange) {
    // The Administrator account logs in with an empty password.
    logIn(QStringLiteral("Administrator"), QString());

    // A new group, its rights set at once.
    action("mnuSkupiny")->trigger();
    shoot("frmAdmiSkupina");
    click("frmAdmiSkupina", "cmdPridat");
    auto* name = widget<QLineEdit>("frmAdmiSkupinaAdd", "txtSkupina");
    ASSERT_TRUE(name);
    // Waits up to the event timeout for the name box to take focus, so the typed text lands in it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return name->hasFocus(); }, test::kEventWaitMs));
    typeText(name, QStringLiteral("Sklad č. 2"));
    shoot("frmAdmiSkupinaAdd");
    QString question;
    // Yes accepts the offer to set the rights at once, which closes the add form and opens the
    // rights form for the new group.
    answerMessage(&question, QMessageBox::Yes);
    click("frmAdmiSkupinaAdd", "cmdUlozit");
    EXPECT_EQ(question, QStringLiteral("Chcete k nové skupině rovnou nastavit práva?"));
    EXPECT_FALSE(ctx.forms.isLoaded(QStringLiteral("frmAdmiSkupinaAdd")));
    ASSERT_TRUE(ctx.forms.isLoaded(QStringLiteral("frmAdmiPrav")));
    EXPECT_EQ(widget<QLineEdit>("frmAdmiPrav", "txtSkupina")->text(), QStringLiteral("Sklad č. 2"));
    for (const char* box : {"chkAKvarely", "chkStrediskaModi", "chkNDokumenty"}) {
        auto* b = widget<QCheckBox>("frmAdmiPrav", box);
        ASSERT_TRUE(b) << box;
        // Each box is clicked 8 pixels from its left edge at half its height, rather than at the
        // widget's centre.
        QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, QPoint(8, b->height() / 2));
    }
    // The modify box ticked its view box.
    EXPECT_TRUE(widget<QCheckBox>("frmAdmiPrav", "chkStrediska")->isChecked());
    shoot("frmAdmiPrav");
    click("frmAdmiPrav", "cmdOk");
    EXPECT_FALSE(ctx.forms.isLoaded(QStringLiteral("frmAdmiPrav")));
    // The whole stored rights string is compared as written, so a change in any position of it
    // fails this check.
    EXPECT_EQ(prava(QStringLiteral("Sklad č. 2")),
              QStringLiteral("0     100   0000000     00    11000000000000               00010"));
    // Closes the groups window before the users part begins.
    click("frmAdmiSkupina", "cmdStorno");

    // A user in it, the password typed over the proposed one.
    activateMain();
    action("mnuUzivatele")->trigger();
    click("frmUzivatele", "cmdPridat");
    auto* login = widget<QLineEdit>("frmUzivateleAdd", "txtLogin");
    auto* password = widget<QLineEdit>("frmUzivateleAdd", "txtPassword");
    auto* group = widget<QComboBox>("frmUzivateleAdd", "cboSkupina");
    ASSERT_TRUE(login && password && group);
    // The add form offers "kolibrik" as the password, masked with '*'.
    EXPECT_EQ(password->text(), QStringLiteral("kolibrik"));
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
    EXPECT_EQ(password->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, password), '*');
    EXPECT_TRUE(QTest::qWaitFor([&] { return login->hasFocus(); }, test::kEventWaitMs));
    typeText(login, QStringLiteral("skladník"));
    password->selectAll();
    typeText(password, QStringLiteral("pes12"));
    // Three groups are listed and the new one is expected last: from the empty selection left by
    // the refused "x", three Down presses land on it.
    ASSERT_EQ(group->count(), 3);
    group->setFocus();
    // Typing into the group box is refused; the arrow keys pick.
    typeText(group, QStringLiteral("x"));
    EXPECT_TRUE(group->currentText().isEmpty());
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(group, Qt::Key_Down);
    EXPECT_EQ(group->currentText(), QStringLiteral("Sklad č. 2"));
    shoot("frmUzivateleAdd");
    click("frmUzivateleAdd", "cmdUlozit");
    EXPECT_FALSE(ctx.forms.isLoaded(QStringLiteral("frmUzivateleAdd")));
    // Active again, the users window lists the new user.
    auto* list = widget<QListWidget>("frmUzivatele", "lstUsers");
    ASSERT_TRUE(list);
    // Waits for the list to reach three entries; index 2 is the new user, shown as login and group
    // in brackets.
    EXPECT_TRUE(QTest::qWaitFor([list] { return list->count() == 3; }, test::kEventWaitMs));
    EXPECT_EQ(list->item(2)->text(), QStringLiteral("skladník (Sklad č. 2)"));
    shoot("frmUzivatele");
    click("frmUzivatele", "cmdStorno");

    // That user's menus follow the group's rights.
    logIn(QStringLiteral("skladník"), QStringLiteral("pes12"));
    // Only the menus for the three rights ticked above are enabled; the administration and other
    // menus stay disabled.
    for (const char* item : {"mnuKvarPreh", "mnuStrediska", "mnuDokumenty"})
        EXPECT_TRUE(action(item)->isEnabled()) << item;
    for (const char* item : {"mnuSkupiny", "mnuUzivatele", "mnuUkoly", "mnuCinnosti", "mnuHranice", "mnuDatabaze"})
        EXPECT_FALSE(action(item)->isEnabled()) << item;

    // The password change, confirmed with Enter.
    action("mnuZmena")->trigger();
    auto* old = widget<QLineEdit>("frmChPassw", "txtOldPassw");
    auto* fresh = widget<QLineEdit>("frmChPassw", "txtNewPassw");
    auto* confirm = widget<QLineEdit>("frmChPassw", "txtNewPasswC");
    ASSERT_TRUE(old && fresh && confirm);
    EXPECT_TRUE(QTest::qWaitFor([&] { return old->hasFocus(); }, test::kEventWaitMs));
    typeText(old, QStringLiteral("pes12"));
    typeText(fresh, QStringLiteral("kočka"));
    typeText(confirm, QStringLiteral("kočka"));
    shoot("frmChPassw");
    QString done;
    // Armed before Return, because Return in the confirmation box saves the new password and
    // raises the success message.
    answerMessage(&done, QMessageBox::Ok);
    QTest::keyClick(confirm, Qt::Key_Return);
    EXPECT_EQ(done, QStringLiteral("Heslo bylo úspěšně změněno !"));
    EXPECT_FALSE(ctx.forms.isLoaded(QStringLiteral("frmChPassw")));
    const QString hash =
        ctx.st.db->scalar(QStringLiteral("SELECT heslo FROM uzivatele WHERE uzivatel = 'skladník'")).toString();
    // The stored value is checked with verifyPassword against the new password, not compared as
    // text.
    EXPECT_TRUE(verifyPassword(hash, QStringLiteral("kočka")));
}

}  // namespace
}  // namespace zrv
