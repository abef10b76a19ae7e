// Esc in the windows that hold much unsaved work, offscreen through the real
// windows: with the focus in a text box, in a combo box whose list is empty
// and on a button, the key leaves the window open with every value typed or
// chosen, and leaves the database (a new kvarel's tasks included) as it was.
// An open drop-down list closes on Esc, and nothing more happens. The small
// windows that lose at most one typed value still close on Esc, and the
// export's progress window takes it as its Storno.
#include "common/Controls.h"
#include "evaluation/HodnoceniForms.h"
#include "evaluation/HodnoceniVForms.h"
#include "evaluation/view/HodnoceniVViews.h"
#include "evaluation/view/HodnoceniViews.h"
#include "export/ExportForms.h"
#include "export/view/ExportViews.h"
#include "register/OverviewForms.h"
#include "register/TaskForms.h"
#include "register/frmUkoly.h"
#include "register/record/KvarelForms.h"
#include "register/record/frmKvarely.h"
#include "register/record/view/KvarelViews.h"
#include "register/view/OverviewViews.h"
#include "register/view/TaskViews.h"
#include "security/UplatniPrava.h"
#include "shell/frmAnimCopy.h"
#include "support/TableRows.h"
#include "support/ViewBench.h"

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <vector>

namespace zrv {
namespace {

enum class Window { Record, Task, Algorithms, Export, Columns };

struct Case {
    const char* name;
    Window window;
    // The controls that hold the focus in turn when Esc is pressed.
    std::vector<const char*> focus;
    // The combo box among them whose list the tables leave empty.
    const char* emptyList = nullptr;
    // Esc goes to the open drop-down list of the one combo box named.
    bool listOpen = false;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// What the user sees in the window's input controls, control by control.
QStringList valuesOf(QWidget* view) {
    QStringList values;
    for (QWidget* w : view->findChildren<QWidget*>()) {
        QString v;
        if (auto* e = qobject_cast<QLineEdit*>(w)) {
            v = e->text();
        } else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) {
            v = p->toPlainText();
        } else if (auto* c = qobject_cast<QComboBox*>(w)) {
            QStringList items;
            for (int i = 0; i < c->count(); ++i)
                items << c->itemText(i);
            v = c->currentText() + QLatin1Char('|') + items.join(u'/');
        } else if (auto* b = qobject_cast<QAbstractButton*>(w); b && b->isCheckable()) {
            v = b->isChecked() ? QStringLiteral("on") : QStringLiteral("off");
        } else if (auto* t = qobject_cast<QTabBar*>(w)) {
            v = QString::number(t->currentIndex());
        } else if (auto* list = qobject_cast<QAbstractItemView*>(w); list && list->model()) {
            const QAbstractItemModel* m = list->model();
            for (int r = 0; r < m->rowCount(); ++r)
                for (int col = 0; col < m->columnCount(); ++col)
                    v += m->index(r, col).data().toString() + QLatin1Char('/');
        } else {
            continue;
        }
        values << w->objectName() + QLatin1Char('=') + v;
    }
    return values;
}

class EscapeKeyBench : public test::ViewBench {
protected:
    void SetUp() override {
        startLoggedIn([this] {
            registerOverviewForms(ctx);
            registerOverviewViews(host, ctx);
            registerKvarelForms(ctx);
            registerKvarelViews(host, ctx);
            registerTaskForms(ctx);
            registerTaskViews(host, ctx);
            registerHodnoceniVForms(ctx);
            registerHodnoceniVViews(host, ctx);
            registerExportForms(ctx);
            registerExportViews(host, ctx);
            registerHodnoceniForms(ctx);
            registerHodnoceniViews(host);
        });
        if (HasFatalFailure()) return;
        ctx.forms.find<MDIKvarely>(MDIKvarely::kName)->showAfterLogin();
        UplatniPrava(ctx);
        mainWindow()->resize(1280, 900);
        activateMainWindow();
        test::closeStuckModals(watchdog, test::kEventWaitMs);
    }

    // The offscreen platform leaves no window active after a message or a
    // modal window.
    void activateMainWindow() {
        mainWindow()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(mainWindow(), test::kEventWaitMs));
    }

    // Every row the windows under test can write or delete.
    QString stored() {
        return test::tableRows(*ctx.st.db, {"kvarely", "ukoly", "legislativa", "vypocet", "hodnoceni"});
    }

    // A new kvarel with its text typed and one task added through the task
    // window; the task waits in the table for the kvarel's save.
    void openNewKvarelWithTask() {
        ctx.st.KvarAkce = QStringLiteral("novy");
        auto* record = dynamic_cast<frmKvarely*>(ctx.forms.show(frmKvarely::kName));
        ASSERT_TRUE(record);
        activateMainWindow();
        auto* text = widgetOf<QPlainTextEdit>(frmKvarely::kName, "txtKvarel");
        ASSERT_TRUE(text);
        text->setFocus();
        test::typeText(text, QStringLiteral("Únik řezné kapaliny"));
        ASSERT_EQ(record->txtKvarel.text(), QStringLiteral("Únik řezné kapaliny"));
        openTask();
        if (HasFatalFailure()) return;
        auto* task = ctx.forms.find<frmUkoly>(frmUkoly::kName);
        task->txtUkol.setText(QStringLiteral("Výměna těsnění"));
        task->medTermin.setText(QStringLiteral("31.12.2030"));
        task->cmdUlozit.userClick();
        ASSERT_FALSE(ctx.forms.isLoaded(frmUkoly::kName));
        ASSERT_EQ(ctx.st.db->scalar(QStringLiteral("SELECT count(*) FROM ukoly")).toInt(), 1);
        activateMainWindow();
        ASSERT_EQ(record->grdUkoly.rows(), 2);  // the header and the task
    }

    void openTask() {
        ctx.st.UkolAkce = QStringLiteral("novy");
        ASSERT_TRUE(ctx.forms.show(frmUkoly::kName));
        activateMainWindow();
    }

    // Opens the window with unsaved work in it; its name.
    QString open(Window window) {
        switch (window) {
            case Window::Record:
                openNewKvarelWithTask();
                return frmKvarely::kName;
            case Window::Task: {
                openNewKvarelWithTask();
                if (HasFatalFailure()) return {};
                openTask();
                if (HasFatalFailure()) return {};
                auto* text = widgetOf<QPlainTextEdit>(frmUkoly::kName, "txtUkol");
                auto* who = widgetOf<QLineEdit>(frmUkoly::kName, "txtZodpovida");
                EXPECT_TRUE(text && who);
                if (!text || !who) return {};
                text->setFocus();
                test::typeText(text, QStringLiteral("Školení obsluhy"));
                who->setFocus();
                test::typeText(who, QStringLiteral("Novák"));
                return frmUkoly::kName;
            }
            case Window::Algorithms: {
                ctx.forms.show(QStringLiteral("frmHodnoceniV"));
                activateMainWindow();
                // The slot's algorithm composed further: a parenthesis added.
                auto* open = widgetOf<QPushButton>(QStringLiteral("frmHodnoceniV"), "cmdLZav");
                EXPECT_TRUE(open);
                if (!open) return {};
                QTest::mouseClick(open, Qt::LeftButton);
                return QStringLiteral("frmHodnoceniV");
            }
            case Window::Export: {
                ctx.forms.show(QStringLiteral("frmExportXls"));
                activateMainWindow();
                auto* title = widgetOf<QLineEdit>(QStringLiteral("frmExportXls"), "txtNadpis");
                auto* tasks = widgetOf<QAbstractButton>(QStringLiteral("frmExportXls"), "chkDilci");
                EXPECT_TRUE(title && tasks);
                if (!title || !tasks) return {};
                title->setFocus();
                test::typeText(title, QStringLiteral("Přehled kvarelů 2030"));
                QTest::mouseClick(tasks, Qt::LeftButton, Qt::NoModifier, QPoint(6, tasks->height() / 2));
                return QStringLiteral("frmExportXls");
            }
            case Window::Columns:
                mainWindow()->findChild<QAction*>(QStringLiteral("mnuKvarPreh"))->trigger();
                return QStringLiteral("frmKvarelyNast");
        }
        return {};
    }

    // Esc with the focus on each control of the case in turn.
    void pressEscape(const Case& c, const QString& form, QWidget* view) {
        for (const char* name : c.focus) {
            SCOPED_TRACE(name);
            auto* target = view->findChild<QWidget*>(QLatin1String(name));
            ASSERT_TRUE(target);
            ASSERT_TRUE(target->isVisible());
            target->setFocus(Qt::OtherFocusReason);
            ASSERT_TRUE(QTest::qWaitFor([target] { return target->hasFocus(); }, test::kEventWaitMs));
            auto* combo = qobject_cast<QComboBox*>(target);
            if (c.emptyList && qstrcmp(name, c.emptyList) == 0) {
                ASSERT_TRUE(combo);
                EXPECT_EQ(combo->count(), 0);
            }
            if (c.listOpen) {
                ASSERT_TRUE(combo);
                ASSERT_GT(combo->count(), 0);
                combo->showPopup();
                ASSERT_TRUE(
                    QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, test::kEventWaitMs));
            }
            const QStringList values = valuesOf(view);
            const QString rows = stored();

            QWidget* receiver = QApplication::activePopupWidget();
            if (!receiver) receiver = QApplication::focusWidget();
            ASSERT_TRUE(receiver);
            QTest::keyClick(receiver, Qt::Key_Escape);
            // Whatever the key queued has run.
            QCoreApplication::processEvents();

            EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
            ASSERT_TRUE(ctx.forms.isLoaded(form));
            EXPECT_TRUE(view->isVisible());
            EXPECT_EQ(valuesOf(view), values);
            EXPECT_EQ(stored(), rows);
        }
    }

    QTimer watchdog;
};

class EscapeKeyTest : public EscapeKeyBench, public testing::WithParamInterface<Case> {};

TEST_P(EscapeKeyTest, LeavesTheWindowOpenWithItsValues) {
    const Case& c = GetParam();
    // Combo boxes whose lists the tables fill come up empty.
    if (!c.listOpen) ctx.st.db->execute(QStringLiteral("DELETE FROM strediska"));
    if (c.listOpen)
        ctx.st.db->execute(QStringLiteral("INSERT INTO strediska (stredisko) VALUES (?)"), {QStringLiteral("Dílna")});
    // No evaluation type has an abbreviation for the algorithm editor to offer.
    ctx.st.db->execute(QStringLiteral("UPDATE hodnoceni SET popis = '' WHERE cr % 10 = 7"));

    if (c.window == Window::Columns) {
        // A modal window: the keys are pressed while it is shown.
        bool seen = false;
        test::whenModal<QDialog>([&](QDialog* dialog) {
            seen = true;
            QWidget* view = host.viewOf(ctx.forms.find(QStringLiteral("frmKvarelyNast")));
            ASSERT_TRUE(view);
            auto* from = view->findChild<QListWidget*>(QStringLiteral("lstOd"));
            ASSERT_TRUE(from);
            from->setCurrentRow(3);
            QTest::mouseClick(view->findChild<QPushButton*>(QStringLiteral("cmdTam")), Qt::LeftButton);
            ASSERT_EQ(view->findChild<QListWidget*>(QStringLiteral("lstDo"))->count(), 1);
            pressEscape(c, QStringLiteral("frmKvarelyNast"), view);
            EXPECT_TRUE(dialog->isVisible());
            QTest::mouseClick(view->findChild<QPushButton*>(QStringLiteral("cmdStorno")), Qt::LeftButton);
        });
        open(c.window);
        auto* choose = widgetOf<QPushButton>(QStringLiteral("frmKvarelyGrid"), "cmdVyber");
        ASSERT_TRUE(choose);
        QTest::mouseClick(choose, Qt::LeftButton);
        EXPECT_TRUE(seen);
        EXPECT_FALSE(ctx.forms.isLoaded(QStringLiteral("frmKvarelyNast")));
        return;
    }

    const QString form = open(c.window);
    if (HasFatalFailure()) return;
    ASSERT_FALSE(form.isEmpty());
    QWidget* view = host.viewOf(ctx.forms.find(form));
    ASSERT_TRUE(view);
    activateMainWindow();
    pressEscape(c, form, view);
    if (c.window == Window::Record || c.window == Window::Task) {
        EXPECT_EQ(ctx.st.db->scalar(QStringLiteral("SELECT ukol FROM ukoly")).toString(),
                  QStringLiteral("Výměna těsnění"));
    }
}

const Case kCases[] = {
    {"RecordWindow", Window::Record, {"txtKvarel", "cmbStredisko", "cmdStorno"}, "cmbStredisko"},
    {"TaskWindow", Window::Task, {"txtUkol", "txtZodpovida", "cmdStorno"}},
    // Its text boxes hand the focus on to the slot's option button.
    {"AlgorithmEditor", Window::Algorithms, {"optVypocet(1)", "cmbHodnoceni", "cmdStorno"}, "cmbHodnoceni"},
    {"ExportWindow", Window::Export, {"txtNadpis", "cmbTrideni", "cmdStorno"}},
    // Two lists and buttons, no text or combo box.
    {"ColumnChooser", Window::Columns, {"lstOd", "lstDo", "cmdStorno"}},
    {"OpenListInTheRecordWindow", Window::Record, {"cmbStredisko"}, nullptr, true},
};

INSTANTIATE_TEST_SUITE_P(WindowsThatKeepTheirWork, EscapeKeyTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

struct SmallCase {
    const char* name;
    const char* form;
    // The menu item, or the window and its button, that opens the window;
    // shown by name when neither is given.
    const char* menu = nullptr;
    const char* owner = nullptr;
    const char* button = nullptr;
};

void PrintTo(const SmallCase& c, std::ostream* os) { *os << c.name; }

class SmallWindowTest : public EscapeKeyBench, public testing::WithParamInterface<SmallCase> {};

TEST_P(SmallWindowTest, ClosesOnEsc) {
    const SmallCase& c = GetParam();
    const QString form = QString::fromLatin1(c.form);
    if (c.owner) {
        ctx.forms.show(QString::fromLatin1(c.owner));
        activateMainWindow();
        // A modal window: the key is pressed while it is shown.
        bool closed = false;
        test::whenModal<QDialog>([&](QDialog* dialog) {
            QWidget* focus = QApplication::focusWidget();
            QTest::keyClick(focus ? focus : dialog, Qt::Key_Escape);
            closed = !dialog->isVisible();
            if (dialog->isVisible()) dialog->close();
        });
        auto* button = widgetOf<QPushButton>(QString::fromLatin1(c.owner), c.button);
        ASSERT_TRUE(button);
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_TRUE(closed);
        EXPECT_FALSE(ctx.forms.isLoaded(form));
        return;
    }
    if (c.menu)
        mainWindow()->findChild<QAction*>(QLatin1String(c.menu))->trigger();
    else
        ctx.forms.show(form);
    ASSERT_TRUE(ctx.forms.isLoaded(form));
    QWidget* window = host.windowOf(ctx.forms.find(form));
    ASSERT_TRUE(window);
    window->activateWindow();
    ASSERT_TRUE(
        QTest::qWaitFor([window] { return QApplication::activeWindow() == window->window(); }, test::kEventWaitMs));
    // The key goes where the user's key would: to the focused control, or
    // to the active window when none of its controls has the focus.
    QWidget* focus = QApplication::focusWidget();
    if (focus) {
        ASSERT_TRUE(focus == window || window->isAncestorOf(focus));
    }
    ctx.st.ExportStorno = false;
    QTest::keyClick(focus ? focus : window->window(), Qt::Key_Escape);
    QCoreApplication::processEvents();
    if (form == frmAnimCopy::kName) {
        // The export stops at its next kvarel and closes the window itself.
        EXPECT_TRUE(ctx.st.ExportStorno);
        EXPECT_TRUE(ctx.forms.isLoaded(form));
        ctx.forms.unload(form);
    } else {
        EXPECT_FALSE(ctx.forms.isLoaded(form));
    }
}

const SmallCase kSmallCases[] = {
    {"ThresholdWindow", "frmHranice"},
    {"DocumentsFolderWindow", "frmNastDoc"},
    {"HelpWindow", "frmNapoveda", "mnuKontext"},
    {"ExportProgressWindow", "frmAnimCopy"},
    {"NamedLayouts", "frmKvarelyNastUloz", nullptr, "frmKvarelyGrid", "cmdNastaveni"},
    {"EvaluationTypeName", "frmHodnoceniAdd", nullptr, "frmHodnoceni", "cmdAdd"},
};

INSTANTIATE_TEST_SUITE_P(KeepTheirEsc, SmallWindowTest, testing::ValuesIn(kSmallCases),
                         [](const testing::TestParamInfo<SmallCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zrv
