// Through the real windows, offscreen: choose a new database file in the file
// dialog, log in with the keyboard, and see the menus of the administrator.
#include "common/Context.h"
#include "common/Database.h"
#include "common/SettingsStore.h"
#include "common/view/FormHost.h"
#include "common/view/QtDialogs.h"
#include "schema/NewDatabaseFile.h"
#include "shell/Login.h"
#include "shell/MDIKvarely.h"
#include "shell/Startup.h"
#include "shell/view/LoginView.h"
#include "shell/view/ShellViews.h"
#include "support/TempDir.h"
#include "support/ViewBench.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace zrv {
namespace {

using test::whenModal;

class LoginViewTest : public testing::Test {
protected:
    void SetUp() override {
        dialogs.setHost(&host);
        registerShellForms(ctx);
        registerShellViews(host, ctx);
        registerLoginForms(ctx, [] { return QStringLiteral("eva"); });
        registerLoginViews(host);
        // A window left open by a failed step would block the test for good.
        test::closeStuckModals(watchdog, test::kEventWaitMs);
    }
    QMainWindow* mainWindow() { return qobject_cast<QMainWindow*>(host.windowOf(ctx.forms.find(MDIKvarely::kName))); }
    QAction* action(const char* name) { return mainWindow()->findChild<QAction*>(QLatin1String(name)); }

    test::TempDir dir;
    MemorySettingsStore settings;
    QtDialogs dialogs;
    Context ctx{settings, dialogs};
    FormHost host{ctx.forms};
    QTimer watchdog;
};

TEST_F(LoginViewTest, ChooseTheNewFileLogInAndSeeTheFullMenus) {
    const QString file = dir.path(QStringLiteral("nova.mdb"));
    NewDatabaseFile::create(file, settings.databasePassword());
    Main(ctx);
    ASSERT_TRUE(mainWindow());
    EXPECT_FALSE(action("mnuPrihlaseni")->isVisible());  // no path stored yet

    // The name typed without its extension; the message after it.
    QString messageText;
    whenModal<QFileDialog>([&](QFileDialog* fd) {
        EXPECT_EQ(QStringLiteral("Aktuální databáze : "), fd->windowTitle());
        whenModal<QMessageBox>([&](QMessageBox* box) {
            messageText = box->text();
            box->button(QMessageBox::Ok)->click();
        });
        // Typed into the name box: selectFile() races the folder's loading.
        auto* name = fd->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_TRUE(name);
        name->setText(dir.path(QStringLiteral("nova")));
        static_cast<QDialog*>(fd)->accept();  // as the dialog's Open button does
    });
    action("mnuDatabaze")->trigger();
    EXPECT_EQ(QStringLiteral("Proběhne přihlášení k nově zvolené databázi"), messageText);
    EXPECT_EQ(file, settings.read(keys::databaze));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(mainWindow());
    EXPECT_TRUE(action("mnuPrihlaseni")->isVisible());
    EXPECT_FALSE(action("mnuKvarely")->isVisible());

    // The logon name is proposed; the focus waits in the password box, and
    // Enter confirms.
    QString proposed;
    bool passwordFocused = false;
    whenModal<QDialog>([&](QDialog* dialog) {
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("txtUserName"));
        auto* password = dialog->findChild<QLineEdit*>(QStringLiteral("txtPassword"));
        ASSERT_TRUE(name && password);
        proposed = name->text();
        passwordFocused = QTest::qWaitFor([password] { return password->hasFocus(); }, test::kEventWaitMs);
        EXPECT_EQ(QLineEdit::Password, password->echoMode());
        EXPECT_EQ(QStringLiteral("Přihlášení do Kvarelů"), dialog->windowTitle());
        name->selectAll();
        QTest::keyClicks(name, QStringLiteral("Administrator"));
        QTest::keyClick(password, Qt::Key_Return);
    });
    action("mnuPrihlaseni")->trigger();
    EXPECT_EQ(QStringLiteral("eva"), proposed);
    EXPECT_TRUE(passwordFocused);

    EXPECT_TRUE(ctx.st.Prihlasen);
    for (const char* menu : {"mnuKvarely", "mnuHodnoceni", "mnuCiselniky", "mnuAdministrace", "mnuVlastNast",
                             "mnuDopoNast", "mnuDokumenty", "mnuHranice", "mnuStatusBar", "mnuPrihlaseni"})
        EXPECT_TRUE(action(menu)->isVisible()) << menu;
    for (const char* item : {"mnuSkupiny", "mnuUzivatele", "mnuKvarPreh", "mnuStrediska", "mnuDatabaze"})
        EXPECT_TRUE(action(item)->isEnabled()) << item;
    auto* panel = mainWindow()->findChild<QLabel*>(QStringLiteral("stbMdi_panel1"));
    ASSERT_TRUE(panel);
    EXPECT_EQ(QStringLiteral("Uživatel : Administrator"), panel->text());

    // Esc in a second login ends the program, asking nothing.
    whenModal<QDialog>([](QDialog* dialog) {
        QTest::keyClick(dialog->findChild<QLineEdit*>(QStringLiteral("txtPassword")), Qt::Key_Escape);
    });
    action("mnuPrihlaseni")->trigger();
    EXPECT_TRUE(ctx.forms.isProgramEndRequested());
    EXPECT_EQ(QStringLiteral("Administrator"), ctx.st.AktUzivatel);
}

}  // namespace
}  // namespace zrv
