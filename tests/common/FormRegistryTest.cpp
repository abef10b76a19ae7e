// The registry of windows: one instance per name, the activation rule, the
// closing rules; and the scripted dialogs that every logic test relies on.
#include "common/Controls.h"
#include "common/Form.h"
#include "common/FormRegistry.h"
#include "support/ScriptedDialogs.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

using namespace zrv;

namespace {

// A window that counts its events and may refuse to close.
class CountingForm : public Form {
public:
    // Appends each event as "name:event" to a log shared by all forms of one test, so the order
    // across windows can be checked.
    CountingForm(const QString& name, Kind kind, QStringList& log) : Form(name, kind), log_(log) {}
    void load() override { log_ << name() + ":load"; }
    void activate() override { log_ << name() + ":activate"; }
    bool queryUnload() override {
        log_ << name() + ":query";
        // False makes queryUnload refuse the close.
        return allowClose;
    }
    void unload() override { log_ << name() + ":unload"; }
    bool allowClose = true;
    TextBox txt{this, QStringLiteral("txtNazev")};
    Button cmdOK{this, QStringLiteral("cmdOK")};

private:
    QStringList& log_;
};

// Registers three child windows, a frame named Hlavni and a top-level Dialog; each factory makes a
// new CountingForm writing to the shared log.
class FormRegistryTest : public ::testing::Test {
protected:
    FormRegistryTest() {
        for (auto [name, kind] : {std::pair{"A", Form::Kind::Child},
                                  {"B", Form::Kind::Child},
                                  {"C", Form::Kind::Child},
                                  {"Hlavni", Form::Kind::Frame},
                                  {"Dialog", Form::Kind::TopLevel}}) {
            const QString n = QString::fromLatin1(name);
            registry.registerForm(n, [this, n, kind] { return std::make_unique<CountingForm>(n, kind, log); });
        }
    }
    test::ScriptedDialogs dialogs;
    // Declared after dialogs, so dialogs is built before the registry that takes it.
    FormRegistry registry{dialogs};
    QStringList log;
};

TEST_F(FormRegistryTest, ShowLoadsOnceAndActivatesOnlyOnAChangeOfWindow) {
    Form* a = registry.show(QStringLiteral("A"));
    // A second show returns the same instance without loading or activating again.
    EXPECT_EQ(registry.show(QStringLiteral("A")), a);
    EXPECT_EQ(log, (QStringList{"A:load", "A:activate"}));
    registry.show(QStringLiteral("B"));
    registry.notifyActive(a);
    // Activating the window that is already active logs nothing more.
    registry.notifyActive(a);  // the toolkit reports the same window again
    EXPECT_EQ(log, (QStringList{"A:load", "A:activate", "B:load", "B:activate", "A:activate"}));
    // An unregistered name gives nullptr.
    EXPECT_EQ(registry.show(QStringLiteral("Neznamy")), nullptr);
}

TEST_F(FormRegistryTest, UnloadFollowsTheWindowsRulesAndTheNextShowLoadsAnew) {
    auto* a = static_cast<CountingForm*>(registry.show(QStringLiteral("A")));
    a->allowClose = false;
    // A refusal from queryUnload keeps the window loaded.
    EXPECT_FALSE(registry.unload(a));
    EXPECT_TRUE(registry.isLoaded(QStringLiteral("A")));
    a->allowClose = true;
    a->close();
    EXPECT_FALSE(registry.isLoaded(QStringLiteral("A")));
    EXPECT_EQ(registry.activeChild(), nullptr);
    log.clear();
    registry.show(QStringLiteral("A"));
    // After an unload, the next show builds and loads the window anew.
    EXPECT_EQ(log, (QStringList{"A:load", "A:activate"}));
}

TEST_F(FormRegistryTest, ClosingTheActiveChildActivatesTheChildActiveBeforeIt) {
    for (const char* name : {"A", "B", "C"})
        registry.show(QLatin1String(name));
    // Activation history after this call: B, C, A.
    registry.notifyActive(registry.find(QStringLiteral("A")));  // last active: B, C, A
    const auto close = [this](const char* name) {
        log.clear();
        registry.find(QLatin1String(name))->close();
        return log;
    };
    // Not the first-opened window: the one active just before, with its
    // activation handler.
    EXPECT_EQ(close("A"), (QStringList{"A:query", "A:unload", "C:activate"}));
    EXPECT_EQ(registry.activeChild(), registry.find(QStringLiteral("C")));
    // A window that is not active leaves the activation alone.
    EXPECT_EQ(close("B"), (QStringList{"B:query", "B:unload"}));
    EXPECT_EQ(registry.activeChild(), registry.find(QStringLiteral("C")));
    // A closed window is skipped; the last one leaves no active child.
    registry.show(QStringLiteral("A"));
    registry.show(QStringLiteral("B"));
    // A is not active, so its close leaves B active; closing B then skips the closed A and
    // activates C.
    close("A");
    EXPECT_EQ(close("B"), (QStringList{"B:query", "B:unload", "C:activate"}));
    EXPECT_EQ(close("C"), (QStringList{"C:query", "C:unload"}));
    EXPECT_EQ(registry.activeChild(), nullptr);
}

TEST_F(FormRegistryTest, ClosingAllClosesChildrenFirstAndStopsAtARefusal) {
    registry.show(QStringLiteral("Hlavni"));
    registry.show(QStringLiteral("A"));
    registry.show(QStringLiteral("B"));
    registry.find<CountingForm>(QStringLiteral("A"))->allowClose = false;
    log.clear();
    // Children close newest first: B closes, A refuses, the call stops and returns false, and the
    // frame is never asked.
    EXPECT_FALSE(registry.unloadAllExcept(registry.find(QStringLiteral("Hlavni"))));
    EXPECT_EQ(log, (QStringList{"B:query", "B:unload", "A:query"}));
    EXPECT_TRUE(registry.isLoaded(QStringLiteral("Hlavni")));
}

TEST_F(FormRegistryTest, ModalWindowRunsItsScriptAndActivatesTheWindowsBeforeIt) {
    registry.show(QStringLiteral("Hlavni"));
    registry.show(QStringLiteral("A"));
    log.clear();
    // Stands in for the modal loop: the registry runs this script with the new Dialog in place of
    // waiting for a user.
    dialogs.expectModal(QStringLiteral("Dialog"), [](Form& f) {
        static_cast<CountingForm&>(f).txt.userEdit(QStringLiteral("Nový"));
        f.close();
    });
    registry.showModal(QStringLiteral("Dialog"));
    // After the dialog closes, the frame and then the child are activated again.
    EXPECT_EQ(log, (QStringList{"Dialog:load", "Dialog:query", "Dialog:unload", "Hlavni:activate", "A:activate"}));
    EXPECT_FALSE(registry.isLoaded(QStringLiteral("Dialog")));
    EXPECT_TRUE(dialogs.done());
}

TEST(ScriptedDialogsTest, UnexpectedOrDifferentQuestionFailsTheTest) {
    // A message nobody expected fails the test without aborting it.
    EXPECT_NONFATAL_FAILURE(
        {
            test::ScriptedDialogs d;
            d.message({QStringLiteral("Neočekávaná otázka"), {}, Icon::Question, Buttons::YesNo, {}});
        },
        "unexpected message");
    EXPECT_NONFATAL_FAILURE(
        {
            test::ScriptedDialogs d;
            d.expectMessage(QStringLiteral("Jiný text"), Answer::Yes);
            EXPECT_EQ(d.message({QStringLiteral("Text"), {}, Icon::Question, Buttons::YesNo, {}}), Answer::Cancel);
            d.message({QStringLiteral("Jiný text"), {}, Icon::Question, Buttons::YesNo, {}});
        },
        "expected: Jiný text");
    EXPECT_NONFATAL_FAILURE(
        {
            test::ScriptedDialogs d;
            d.expectMessage(QStringLiteral("x"));
        },
        "never asked");
    test::ScriptedDialogs d;
    d.expectMessage(QStringLiteral("Opravdu?"), Answer::Yes);
    EXPECT_EQ(d.message({QStringLiteral("Opravdu?"), {}, Icon::Question, Buttons::YesNo, {}}), Answer::Yes);
    EXPECT_TRUE(d.done());
}

}  // namespace

namespace {

class FailingForm : public Form {
public:
    FailingForm() : Form(QStringLiteral("Vadny")) {}
    void load() override { throw std::runtime_error("load failed"); }
};

TEST(FormRegistryLoadTest, AWindowWhoseLoadFailsIsNotLoaded) {
    test::ScriptedDialogs dialogs;
    FormRegistry registry{dialogs};
    registry.registerForm(QStringLiteral("Vadny"), [] { return std::make_unique<FailingForm>(); });
    // The exception leaves show, and the registry keeps no half-loaded window.
    EXPECT_THROW(registry.show(QStringLiteral("Vadny")), std::runtime_error);
    EXPECT_FALSE(registry.isLoaded(QStringLiteral("Vadny")));
    EXPECT_TRUE(registry.loaded().empty());
}

}  // namespace
