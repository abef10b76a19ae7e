// Through the real windows, offscreen: a new kvarel with a task, while
// another copy of the program, a real process, holds the file's write lock
// past the busy wait. Storno, the window's close box and Ctrl+F4 say that the
// task cannot be removed and leave the window shown with its task; once the
// lock is gone, Storno removes the task and closes the window. Closing the
// main window closes the record window all the same: its task stays, and the
// message shows once.
#include "common/FailureMessages.h"
#include "register/TaskForms.h"
#include "register/frmUkoly.h"
#include "register/record/KvarelForms.h"
#include "register/record/frmKvarely.h"
#include "register/record/view/KvarelViews.h"
#include "register/view/TaskViews.h"
#include "support/CloseBox.h"
#include "support/HeldLock.h"
#include "support/ShortBusyTimeout.h"
#include "support/ViewBench.h"

#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <optional>
#include <string>

namespace zrv {
namespace {

const QString kNotRemoved = QStringLiteral("Dílčí úkoly neuloženého kvarelu nelze odstranit. ") + busyMessage();

enum class Way { Storno, CloseBox, CtrlF4, MainWindow };

struct Case {
    const char* name;
    Way way;  // MainWindow: Storno first, then the main window closes
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// The text of every message box shown while it lives, each answered with OK
// as soon as it is up.
class MessageTexts : public QObject {
public:
    MessageTexts() { qApp->installEventFilter(this); }
    ~MessageTexts() override { qApp->removeEventFilter(this); }
    QStringList texts;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        auto* box = qobject_cast<QMessageBox*>(watched);
        if (box && e->type() == QEvent::Show) {
            texts << box->text();
            QTimer::singleShot(0, box, [box] { box->accept(); });
        }
        return false;
    }
};

class BusyCloseViewTest : public test::ViewBench, public testing::WithParamInterface<Case> {
protected:
    void SetUp() override {
        ctx.st.NastCis = QStringLiteral("moje");
        ctx.st.NastHod = QStringLiteral("doporučené");
        startLoggedIn([this] {
            registerKvarelForms(ctx);
            registerKvarelViews(host, ctx);
            registerTaskForms(ctx);
            registerTaskViews(host, ctx);
        });
        if (HasFatalFailure()) return;
        // Room for the record window, its title bar inside the work area.
        mainWindow()->resize(1280, 900);
    }

    // The texts of the messages that `act` brought, joined by "|"; the main
    // window, if still there, active again after them.
    std::string shownBy(const std::function<void()>& act) {
        MessageTexts shown;
        act();
        if (QMainWindow* main = mainWindow()) {
            main->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(main, test::kEventWaitMs));
        }
        return shown.texts.join(QLatin1Char('|')).toStdString();
    }

    // Closes the record window the way of the case.
    void close(Way way) {
        Form* record = ctx.forms.find(frmKvarely::kName);
        auto* sub = qobject_cast<QMdiSubWindow*>(host.windowOf(record));
        ASSERT_TRUE(sub);
        switch (way) {
            case Way::Storno:
            case Way::MainWindow:
                QTest::mouseClick(widgetOf<QPushButton>(frmKvarely::kName, "cmdStorno"), Qt::LeftButton);
                break;
            case Way::CloseBox:
                // The pointer comes from inside the window, also where an
                // earlier test left it over the same point.
                QTest::mouseMove(sub, sub->rect().center());
                test::clickCloseBox(sub);
                break;
            case Way::CtrlF4: {
                sub->mdiArea()->setActiveSubWindow(sub);
                auto* button = widgetOf<QPushButton>(frmKvarely::kName, "cmdUlozit");
                ASSERT_TRUE(button && button->isVisible());
                button->setFocus();
                QTest::keyClick(button, Qt::Key_F4, Qt::ControlModifier);
                break;
            }
        }
    }

    qint64 tasksUnder(qint64 number) {
        return ctx.st.db->scalar(QStringLiteral("SELECT count(*) FROM ukoly WHERE id_kvarelu = ?"), {number})
            .toLongLong();
    }

    const test::ShortBusyTimeout shortTimeout{300};
};

TEST_P(BusyCloseViewTest, TheWindowStaysWhileItsTasksCannotBeRemoved) {
    const Case& c = GetParam();
    ctx.st.KvarAkce = QStringLiteral("novy");
    auto* record = dynamic_cast<frmKvarely*>(ctx.forms.show(frmKvarely::kName));
    ASSERT_TRUE(record);
    ctx.st.UkolAkce = QStringLiteral("novy");
    auto* task = dynamic_cast<frmUkoly*>(ctx.forms.show(frmUkoly::kName));
    ASSERT_TRUE(task);
    task->txtUkol.userEdit(QStringLiteral("úkol 1"));
    task->medTermin.userEdit(QStringLiteral("15.07.2030"));
    task->cmdUlozit.userClick();
    ASSERT_FALSE(ctx.forms.isLoaded(frmUkoly::kName));
    const std::optional<qint64> waiting = record->tasksNumber();
    ASSERT_TRUE(waiting);
    ASSERT_EQ(tasksUnder(*waiting), 1);
    QWidget* window = host.windowOf(record);
    mainWindow()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(mainWindow(), test::kEventWaitMs));

    test::HeldLock held(ctx.st.db->path());
    EXPECT_EQ(shownBy([&] { close(c.way); }), kNotRemoved.toStdString());
    if (HasFatalFailure()) return;
    // Shown as it was, with its task.
    ASSERT_EQ(ctx.forms.find(frmKvarely::kName), record);
    EXPECT_EQ(host.windowOf(record), window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(ctx.st.KvarOtevren);
    EXPECT_EQ(tasksUnder(*waiting), 1);

    if (c.way == Way::MainWindow) {
        EXPECT_EQ(shownBy([&] { mainWindow()->close(); }), kNotRemoved.toStdString());
        EXPECT_FALSE(ctx.forms.isLoaded(frmKvarely::kName));
        EXPECT_FALSE(ctx.forms.isLoaded(MDIKvarely::kName));
        held.release();
        EXPECT_EQ(tasksUnder(*waiting), 1);
        return;
    }
    held.release();
    EXPECT_EQ(shownBy([&] { close(Way::Storno); }), "");
    EXPECT_FALSE(ctx.forms.isLoaded(frmKvarely::kName));
    EXPECT_EQ(tasksUnder(*waiting), 0);
}

const Case kCases[] = {
    {"Storno", Way::Storno},
    {"CloseBox", Way::CloseBox},
    {"CtrlF4", Way::CtrlF4},
    {"MainWindow", Way::MainWindow},
};
INSTANTIATE_TEST_SUITE_P(Ways, BusyCloseViewTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace zrv
