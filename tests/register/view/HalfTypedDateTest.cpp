// A deadline typed only in part ("12.0_.____") in the record window and in
// the task window, through the real windows offscreen: every way of leaving
// the window without saving closes it at once, with no date message then or
// after; Esc leaves it open as it was, without a message; leaving the box
// for another control of the window and the save refuse the date, put the
// focus back into the box and write nothing.
#include "common/Context.h"
#include "common/Database.h"
#include "common/SettingsStore.h"
#include "common/view/FormHost.h"
#include "common/view/QtDialogs.h"
#include "register/OverviewForms.h"
#include "register/TaskForms.h"
#include "register/frmKvarelyGrid.h"
#include "register/frmUkoly.h"
#include "register/record/KvarelForms.h"
#include "register/record/frmKvarely.h"
#include "register/record/view/KvarelViews.h"
#include "register/view/OverviewViews.h"
#include "register/view/TaskViews.h"
#include "schema/NewDatabaseFile.h"
#include "security/UplatniPrava.h"
#include "shell/MDIKvarely.h"
#include "shell/Startup.h"
#include "shell/view/ShellViews.h"
#include "support/CloseBox.h"
#include "support/TempDir.h"
#include "support/Waits.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>

namespace zrv {
namespace {

const QString kDateMessage = QStringLiteral("Zadejte datum ve tvaru DD.MM.RRRR !");
const QString kHalfDate = QStringLiteral("12.0_.____");

enum class Window { Record, Task };

enum class Way {
    Storno,    // a click on "Storno"
    CloseBox,  // a click on the child window's close box
    CtrlF4,
    Esc,
    Save,      // a click on "Uložit"
    OtherBox,  // a click into "Zodpovídá", a box of the same window
};

enum class Outcome {
    Closes,   // the window goes without a message
    Refuses,  // the window stays with the date message
    Stays,    // the window stays as it was, without a message
};

struct Case {
    const char* name;
    Window window;
    Way way;
    Outcome outcome;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// Every message box shown, answered with OK as soon as it is up, also while
// the windows close at the end of a test; `windowOpen` tells at each message
// whether the window under test was still open.
class MessageLog : public QObject {
public:
    MessageLog() { qApp->installEventFilter(this); }
    std::function<bool()> windowOpen = [] { return true; };
    QStringList texts;
    QStringList afterClose;  // shown when the window had already gone

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        auto* box = qobject_cast<QMessageBox*>(watched);
        if (box && e->type() == QEvent::Show) {
            texts << box->text();
            if (!windowOpen()) afterClose << box->text();
            QTimer::singleShot(0, box, [box] { box->accept(); });
        }
        return false;
    }
};

class HalfTypedDateTest : public testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        const QString file = dir.path(QStringLiteral("zrv.mdb"));
        NewDatabaseFile::create(file, settings.databasePassword());
        ctx.st.db = Database::open(file, settings.databasePassword());
        ctx.st.db->execute(
            QStringLiteral("INSERT INTO kvarely (id, stredisko, cinnost, kvarel, dopad, vazba, termin) "
                           "VALUES (1, 'Dílna', 'Údržba strojů', 'Únik oleje', 'Znečištění', 0, '2030-06-30')"));
        ctx.st.db->execute(
            QStringLiteral("INSERT INTO ukoly (id_kvarelu, termin, zodpovida, ukol) "
                           "VALUES (1, '2030-05-31', 'Novák', 'Výměna těsnění')"));
        ctx.st.Prihlasen = true;
        ctx.st.AktUzivatel = QStringLiteral("Administrator");
        dialogs.setHost(&host);
        registerShellForms(ctx);
        registerShellViews(host, ctx);
        registerOverviewForms(ctx);
        registerOverviewViews(host, ctx);
        registerKvarelForms(ctx);
        registerKvarelViews(host, ctx);
        registerTaskForms(ctx);
        registerTaskViews(host, ctx);
        ctx.forms.show(MDIKvarely::kName);
        ctx.forms.find<MDIKvarely>(MDIKvarely::kName)->showAfterLogin();
        UplatniPrava(ctx);
        mainWindow()->resize(1280, 900);
        activateMainWindow();
    }

    QMainWindow* mainWindow() { return qobject_cast<QMainWindow*>(host.windowOf(ctx.forms.find(MDIKvarely::kName))); }
    // The offscreen platform leaves no window active after a message box.
    void activateMainWindow() {
        mainWindow()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(mainWindow(), test::kEventWaitMs));
    }
    template <typename T>
    T* widgetOf(const QString& form, const char* name) {
        QWidget* view = host.viewOf(ctx.forms.find(form));
        return view ? view->findChild<T*>(QLatin1String(name)) : nullptr;
    }

    // The edited kvarel (1) in the record window on its tab "Program"; for the
    // task window also its task, opened for editing from the task grid.
    void openWindow(Window window) {
        mainWindow()->findChild<QAction*>(QStringLiteral("mnuKvarPreh"))->trigger();
        auto* overview = ctx.forms.find<frmKvarelyGrid>(QStringLiteral("frmKvarelyGrid"));
        ASSERT_TRUE(overview);
        ASSERT_GE(overview->grdKvar.rows(), 2);
        overview->grdKvar.setCurrent(1, 0);
        ctx.st.KvarAkce = QStringLiteral("upravit");
        auto* record = dynamic_cast<frmKvarely*>(ctx.forms.show(frmKvarely::kName));
        ASSERT_TRUE(record);
        ASSERT_EQ(record->loaded().id, 1);
        if (window == Window::Record) {
            widgetOf<QTabBar>(frmKvarely::kName, "tbsHodnoceni")->setCurrentIndex(3);
        } else {
            widgetOf<QTabBar>(frmKvarely::kName, "tbsHodnoceni")->setCurrentIndex(4);
            ASSERT_EQ(record->grdUkoly.row(), 1);
            ctx.st.UkolAkce = QStringLiteral("upravit");
            auto* task = dynamic_cast<frmUkoly*>(ctx.forms.show(frmUkoly::kName));
            ASSERT_TRUE(task);
            ASSERT_EQ(task->storedText(), QStringLiteral("Výměna těsnění"));
        }
        activateMainWindow();
        // The window's first focus (the task window's task text, set once it
        // is shown) has been given.
        QCoreApplication::processEvents();
        if (window == Window::Task) {
            ASSERT_EQ(QApplication::focusWidget(), widgetOf<QWidget>(frmUkoly::kName, "txtUkol"));
        }
    }

    // Empties the date box and types "120", as the user does.
    void typeHalfDate(QLineEdit* date) {
        date->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([date] { return date->hasFocus(); }, test::kEventWaitMs));
        QCoreApplication::processEvents();  // entering the box puts the caret on its first place
        ASSERT_EQ(date->cursorPosition(), 0);
        date->selectAll();
        QTest::keyClick(date, Qt::Key_Delete);
        QTest::keyClick(date, Qt::Key_Home);
        test::typeText(date, QStringLiteral("120"));
        ASSERT_EQ(date->displayText(), kHalfDate);
        QCoreApplication::processEvents();
        ASSERT_TRUE(date->hasFocus());
    }

    QStringList stored() {
        QStringList rows;
        for (const char* sql : {"SELECT * FROM kvarely ORDER BY id", "SELECT * FROM ukoly ORDER BY rowid",
                                "SELECT * FROM legislativa ORDER BY rowid"}) {
            const Rows r = ctx.st.db->query(QString::fromLatin1(sql));
            for (int i = 0; i < r.count(); ++i) {
                QStringList cells;
                for (const QVariant& v : r.row(i))
                    cells << (v.isNull() ? QStringLiteral("<null>") : v.toString());
                rows << cells.join(u'|');
            }
        }
        return rows;
    }

    test::TempDir dir;
    MemorySettingsStore settings;
    QtDialogs dialogs;
    Context ctx{settings, dialogs};
    MessageLog messages;  // outlives the windows
    FormHost host{ctx.forms};
};

TEST_P(HalfTypedDateTest, WaysOutOfTheWindow) {
    const Case& c = GetParam();
    const QString form = c.window == Window::Record ? frmKvarely::kName : frmUkoly::kName;
    openWindow(c.window);
    if (HasFatalFailure()) return;
    Form* window = ctx.forms.find(form);
    auto* sub = qobject_cast<QMdiSubWindow*>(host.windowOf(window));
    auto* date = widgetOf<QLineEdit>(form, "medTermin");
    ASSERT_TRUE(sub && date);
    typeHalfDate(date);
    if (HasFatalFailure()) return;
    const QStringList before = stored();
    messages.texts.clear();
    // By value: the log outlives this body and sees the windows closing after it.
    messages.windowOpen = [this, form, window] { return ctx.forms.find(form) == window; };

    switch (c.way) {
        case Way::Storno:
            QTest::mouseClick(widgetOf<QPushButton>(form, "cmdStorno"), Qt::LeftButton);
            break;
        case Way::CloseBox:
            test::clickCloseBox(sub);
            break;
        case Way::CtrlF4:
            QTest::keyClick(date, Qt::Key_F4, Qt::ControlModifier);
            break;
        case Way::Esc:
            QTest::keyClick(date, Qt::Key_Escape);
            break;
        case Way::Save:
            QTest::mouseClick(widgetOf<QPushButton>(form, "cmdUlozit"), Qt::LeftButton);
            break;
        case Way::OtherBox:
            QTest::mouseClick(widgetOf<QLineEdit>(form, "txtZodpovida"), Qt::LeftButton);
            break;
    }

    if (c.outcome == Outcome::Closes) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return !ctx.forms.isLoaded(form); }, test::kEventWaitMs));
        // Whatever the closing left queued has run.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        EXPECT_EQ(messages.texts.join(u'/').toStdString(), "");
        EXPECT_EQ(messages.afterClose.join(u'/').toStdString(), "");
    } else if (c.outcome == Outcome::Stays) {
        // Whatever the key left queued has run.
        QCoreApplication::processEvents();
        ASSERT_TRUE(ctx.forms.isLoaded(form));
        EXPECT_TRUE(sub->isVisible());
        EXPECT_EQ(messages.texts.join(u'/').toStdString(), "");
        EXPECT_EQ(QApplication::focusWidget(), date);
        EXPECT_EQ(window->focused(), window->control(QStringLiteral("medTermin")));
        EXPECT_EQ(date->displayText(), kHalfDate);
    } else {
        test::waitUntil([&] { return !messages.texts.isEmpty(); });
        ASSERT_FALSE(messages.texts.isEmpty());
        EXPECT_EQ(messages.texts.front(), kDateMessage);
        EXPECT_EQ(messages.texts.count(kDateMessage), messages.texts.size()) << messages.texts.join(u'/').toStdString();
        ASSERT_TRUE(ctx.forms.isLoaded(form));
        activateMainWindow();
        EXPECT_EQ(QApplication::focusWidget(), date);
        EXPECT_EQ(window->focused(), window->control(QStringLiteral("medTermin")));
        EXPECT_EQ(date->displayText(), kHalfDate);
    }
    EXPECT_EQ(stored(), before);
}

const Case kCases[] = {
    {"RecordStorno", Window::Record, Way::Storno, Outcome::Closes},
    {"RecordCloseBox", Window::Record, Way::CloseBox, Outcome::Closes},
    {"RecordCtrlF4", Window::Record, Way::CtrlF4, Outcome::Closes},
    {"RecordEsc", Window::Record, Way::Esc, Outcome::Stays},
    {"RecordSave", Window::Record, Way::Save, Outcome::Refuses},
    {"RecordOtherBox", Window::Record, Way::OtherBox, Outcome::Refuses},
    {"TaskStorno", Window::Task, Way::Storno, Outcome::Closes},
    {"TaskCloseBox", Window::Task, Way::CloseBox, Outcome::Closes},
    {"TaskCtrlF4", Window::Task, Way::CtrlF4, Outcome::Closes},
    {"TaskEsc", Window::Task, Way::Esc, Outcome::Stays},
    {"TaskSave", Window::Task, Way::Save, Outcome::Refuses},
    {"TaskOtherBox", Window::Task, Way::OtherBox, Outcome::Refuses},
};

INSTANTIATE_TEST_SUITE_P(BothWindows, HalfTypedDateTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zrv
