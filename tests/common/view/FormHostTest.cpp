// The form host with real widgets, offscreen: where children open in the
// work area and how it scrolls to them, the keys every window gets (Enter,
// Esc, Ctrl+F4), and the activation when a child closes.
#include "common/Controls.h"
#include "common/Form.h"
#include "common/FormRegistry.h"
#include "common/view/Binders.h"
#include "common/view/FormHost.h"
#include "common/view/QtDialogs.h"
#include "support/ScriptedDialogs.h"
#include "support/Waits.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

using namespace zrv;

namespace {

// A main window whose central widget is an MDI work area, serving as the frame view of the Hlavni
// form.
class TestFrame : public QMainWindow, public FrameView {
public:
    TestFrame() : area_(new QMdiArea(this)) {
        setCentralWidget(area_);
        resize(800, 600);
    }
    QMdiArea* mdiArea() override { return area_; }

private:
    QMdiArea* area_;
};

// A window with a text box and two buttons; it may ask before it closes.
class TestWindow : public Form {
public:
    // Clicks on OK and Storno go into the shared log as name:OK and name:Storno, which the key
    // tests compare.
    TestWindow(const QString& formName, Kind kind, Dialogs& dialogs, QStringList& log)
        : Form(formName, kind), dialogs_(dialogs), log_(log) {
        cmdOK.setCaption(QStringLiteral("OK"));
        cmdStorno.setCaption(QStringLiteral("Storno"));
        cmdOK.onClick = [this] { log_ << name() + ":OK"; };
        cmdStorno.onClick = [this] { log_ << name() + ":Storno"; };
    }
    // Applies sizeTwips, and applies placeTwips only when its x is not negative, so the setUp
    // hooks can choose a size and a place before the window shows.
    void load() override {
        setSize(sizeTwips.width(), sizeTwips.height());
        if (placeTwips.x() >= 0) setPosition(placeTwips.x(), placeTwips.y());
    }
    void activate() override { log_ << name() + ":activate"; }
    // The window closes freely unless askOnClose is set. In that case it asks, with No as the
    // default answer, and closes only on Yes.
    bool queryUnload() override {
        return !askOnClose || dialogs_.message({QStringLiteral("Zavřít okno?"), QString(), Icon::Question,
                                                Buttons::YesNo, Answer::No}) == Answer::Yes;
    }

    TextBox txtNazev{this, QStringLiteral("txtNazev")};
    Button cmdOK{this, QStringLiteral("cmdOK")};
    Button cmdStorno{this, QStringLiteral("cmdStorno")};
    QSize sizeTwips{5000, 3000};
    // A negative x means the window has no place of its own, so the host chooses one.
    QPoint placeTwips{-1, -1};
    bool askOnClose = false;

private:
    Dialogs& dialogs_;
    QStringList& log_;
};

// Builds a line edit and two push buttons bound to a TestWindow's controls. The fixture's widget
// lookups find them by the controls' names. The cast holds only for forms registered as
// TestWindow.
QWidget* makeView(Form& f) {
    auto& form = static_cast<TestWindow&>(f);
    auto* view = new QWidget;
    auto* layout = new QVBoxLayout(view);
    auto* edit = new QLineEdit;
    bind(form.txtNazev, edit);
    layout->addWidget(edit);
    for (Button* b : {&form.cmdOK, &form.cmdStorno}) {
        auto* button = new QPushButton;
        bind(*b, button);
        layout->addWidget(button);
    }
    return view;
}

class FormHostTest : public ::testing::Test {
protected:
    // Registers the frame and eight child forms, then shows the frame and waits until it is
    // active, since the key and activation tests need an active window.
    void SetUp() override {
        registry.registerForm(QStringLiteral("Hlavni"),
                              [] { return std::make_unique<Form>(QStringLiteral("Hlavni"), Form::Kind::Frame); });
        host.registerView(QStringLiteral("Hlavni"), [](Form&) { return new TestFrame; });
        for (const char* name : {"Okno1", "Okno2", "Okno3", "Okno4", "Okno5", "Okno6", "Velke", "Pevne"}) {
            const QString n = QLatin1String(name);
            // Each factory reads setUp when it creates the form, so a hook set before show applies
            // to the next instance of that form.
            registry.registerForm(n, [this, n] {
                auto form = std::make_unique<TestWindow>(n, Form::Kind::Child, dialogs, log);
                if (auto it = setUp.find(n); it != setUp.end()) it->second(*form);
                return form;
            });
            host.registerView(n, makeView);
        }
        registry.show(QStringLiteral("Hlavni"));
        frame()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame(), test::kEventWaitMs));
    }
    TestFrame* frame() { return static_cast<TestFrame*>(host.windowOf(registry.find(QStringLiteral("Hlavni")))); }
    QMdiArea* area() { return frame()->mdiArea(); }
    // Returns the window the host made for a form, cast to an MDI sub-window.
    QMdiSubWindow* sub(const char* name) {
        return qobject_cast<QMdiSubWindow*>(host.windowOf(registry.find(QLatin1String(name))));
    }
    template <typename T>
    T* widget(const char* form, const char* name) {
        QWidget* view = host.viewOf(registry.find(QLatin1String(form)));
        return view ? view->findChild<T*>(QLatin1String(name)) : nullptr;
    }
    TestWindow* window(const char* name) { return registry.find<TestWindow>(QLatin1String(name)); }

    // The windows write into these until the host has deleted them.
    std::map<QString, std::function<void(TestWindow&)>> setUp;
    QStringList log;
    test::ScriptedDialogs dialogs;
    // The registry is built from dialogs and the host from the registry. Because members are
    // destroyed in reverse order, log and dialogs outlive the host that deletes the windows.
    FormRegistry registry{dialogs};
    FormHost host{registry};
};

TEST_F(FormHostTest, ChildrenWithoutAPlaceOpenWhollyInsideCascadingAndTheAreaScrollsToOthers) {
    // This is the visible room of the area before any child opens.
    const QRect room = area()->viewport()->rect();
    QList<QPoint> starts;
    for (const char* name : {"Okno1", "Okno2", "Okno3", "Okno4", "Okno5", "Okno6"}) {
        registry.show(QLatin1String(name));
        ASSERT_TRUE(sub(name));
        EXPECT_TRUE(room.contains(sub(name)->geometry())) << name;
        // Each new child starts at a position none before it used.
        EXPECT_FALSE(starts.contains(sub(name)->pos())) << name;
        starts << sub(name)->pos();
    }
    // The first child sits at the top left and the next is offset equally right and down, forming
    // a cascade.
    EXPECT_EQ(starts.front(), QPoint(0, 0));
    EXPECT_GT(starts.at(1).x(), 0);
    EXPECT_EQ(starts.at(1).x(), starts.at(1).y());

    // Bigger than the area: its top left corner (caption, close box) in reach.
    setUp[QStringLiteral("Velke")] = [](TestWindow& w) { w.sizeTwips = QSize(20000, 15000); };
    // At 20000 by 15000 twips this window outgrows the area, so it is placed at 0,0 rather than
    // cascading.
    registry.show(QStringLiteral("Velke"));
    EXPECT_EQ(sub("Velke")->pos(), QPoint(0, 0));
    registry.unload(QStringLiteral("Velke"));
    // Gives the event loop time to finish closing before the next window opens.
    QTest::qWait(20);

    // A window with a place of its own keeps it, outside the area too, and
    // the area scrolls to it.
    setUp[QStringLiteral("Pevne")] = [](TestWindow& w) { w.placeTwips = QPoint(15000, 300); };
    registry.show(QStringLiteral("Pevne"));
    QMdiSubWindow* far = sub("Pevne");
    // The window's own place is kept exactly, converted from twips, even though it lies outside
    // the visible room.
    EXPECT_EQ(far->pos(), QPoint(twipsToPixels(15000, far), twipsToPixels(300, far)));
    EXPECT_FALSE(room.contains(far->geometry()));
    QScrollBar* across = area()->horizontalScrollBar();
    // The horizontal bar appears only after the area takes in the far window, hence the wait.
    ASSERT_TRUE(QTest::qWaitFor([across] { return across->isVisible(); }, test::kEventWaitMs));
    across->setValue(across->maximum());
    EXPECT_TRUE(area()->viewport()->rect().contains(far->geometry()));

    // A child moved out by the user can be scrolled back to as well.
    across->setValue(0);
    // Moving Okno1 below the room must make the vertical bar appear as well.
    sub("Okno1")->move(0, room.height() + 100);
    QScrollBar* down = area()->verticalScrollBar();
    ASSERT_TRUE(QTest::qWaitFor([down] { return down->isVisible(); }, test::kEventWaitMs));
    down->setValue(down->maximum());
    EXPECT_TRUE(area()->viewport()->rect().intersects(sub("Okno1")->geometry()));
}

TEST_F(FormHostTest, EnterAndEscPressTheButtonsTheLogicMarks) {
    struct Case {
        const char* what;
        bool marked;
        bool defaultShown;
        bool focusOnStorno;
        Qt::Key key;
        QStringList pressed;
    };
    const Case cases[] = {
        {"Enter in the text box", true, true, false, Qt::Key_Return, {"Okno1:OK"}},
        {"Enter of the keypad", true, true, false, Qt::Key_Enter, {"Okno1:OK"}},
        {"Esc", true, true, false, Qt::Key_Escape, {"Okno1:Storno"}},
        {"Enter on another button presses that one", true, true, true, Qt::Key_Return, {"Okno1:Storno"}},
        {"a hidden default button is not pressed", true, false, false, Qt::Key_Return, {}},
        {"no marked buttons: Enter does nothing", false, true, false, Qt::Key_Return, {}},
        {"no marked buttons: Esc does nothing", false, true, false, Qt::Key_Escape, {}},
    };
    // Each case opens Okno1 afresh, marks OK as default and Storno as cancel or neither, and
    // unloads it at the end, so no setting carries over to the next case.
    for (const Case& c : cases) {
        TestWindow* w = static_cast<TestWindow*>(registry.show(QStringLiteral("Okno1")));
        w->cmdOK.setDefault(c.marked);
        w->cmdStorno.setCancel(c.marked);
        w->cmdOK.setVisible(c.defaultShown);
        // With focus on Storno, Enter must press that button instead of the default one.
        QWidget* target = c.focusOnStorno ? static_cast<QWidget*>(widget<QPushButton>("Okno1", "cmdStorno"))
                                          : widget<QLineEdit>("Okno1", "txtNazev");
        target->setFocus();
        log.clear();
        QTest::keyClick(target, c.key);
        EXPECT_EQ(log, c.pressed) << c.what;
        // No key may close the window, since a pressed button here only writes to the log.
        EXPECT_TRUE(registry.isLoaded(QStringLiteral("Okno1"))) << c.what;
        registry.unload(w);
        QTest::qWait(10);
    }
}

TEST_F(FormHostTest, CtrlF4ClosesTheActiveChildByItsOwnRulesAndTheOneBeforeItBecomesActive) {
    registry.show(QStringLiteral("Okno1"));
    setUp[QStringLiteral("Okno2")] = [](TestWindow& w) { w.askOnClose = true; };
    registry.show(QStringLiteral("Okno2"));
    registry.show(QStringLiteral("Okno3"));
    // Okno2 becomes active after Okno3, so Okno3 is the one active before it.
    area()->setActiveSubWindow(sub("Okno2"));
    ASSERT_EQ(registry.activeChild(), window("Okno2"));
    QWidget* focus = widget<QLineEdit>("Okno2", "txtNazev");
    focus->setFocus();

    // The first Ctrl+F4 is answered No, so Okno2 stays loaded.
    dialogs.expectMessage(QStringLiteral("Zavřít okno?"), Answer::No);
    QTest::keyClick(focus, Qt::Key_F4, Qt::ControlModifier);
    EXPECT_TRUE(dialogs.done());
    EXPECT_TRUE(registry.isLoaded(QStringLiteral("Okno2")));

    dialogs.expectMessage(QStringLiteral("Zavřít okno?"), Answer::Yes);
    log.clear();
    QTest::keyClick(focus, Qt::Key_F4, Qt::ControlModifier);
    EXPECT_TRUE(dialogs.done());
    EXPECT_FALSE(registry.isLoaded(QStringLiteral("Okno2")));
    // Okno3 was active before Okno2, not Okno1, the first opened.
    EXPECT_EQ(registry.activeChild(), window("Okno3"));
    EXPECT_EQ(area()->activeSubWindow(), sub("Okno3"));
    // Closing Okno2 activates only Okno3, which is logged once.
    EXPECT_EQ(log, QStringList{"Okno3:activate"});
}

TEST(FormHostModalTest, EscDoesNotCloseAModalWindowWithoutACancelButton) {
    QStringList log;
    QtDialogs dialogs;
    FormRegistry registry{dialogs};
    FormHost host{registry};
    // The dialogs are given the host before any modal form is shown.
    dialogs.setHost(&host);
    registry.registerForm(QStringLiteral("Nazev"), [&] {
        return std::make_unique<TestWindow>(QStringLiteral("Nazev"), Form::Kind::TopLevel, dialogs, log);
    });
    host.registerView(QStringLiteral("Nazev"), makeView);
    bool stayedOpen = false;
    // This runs once the modal window appears. It presses Esc, records whether the window is still
    // visible, then closes the form so that showModal can return.
    test::whenModal<QWidget>([&](QWidget* dialog) {
        QTest::keyClick(dialog->findChild<QLineEdit*>(QStringLiteral("txtNazev")), Qt::Key_Escape);
        QTest::qWait(20);
        stayedOpen = dialog->isVisible();
        registry.find(QStringLiteral("Nazev"))->close();
    });
    // showModal returns only after the handler above has closed the form.
    registry.showModal(QStringLiteral("Nazev"));
    EXPECT_TRUE(stayedOpen);
    EXPECT_FALSE(log.contains(QStringLiteral("Nazev:Storno")));
    // Closing through the form also unloads it from the registry.
    EXPECT_FALSE(registry.isLoaded(QStringLiteral("Nazev")));
}

}  // namespace
