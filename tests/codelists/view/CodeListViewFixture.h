// The code-list windows through the real main window, offscreen: a new
// database file from the creation code, the administrator logged in, the
// shell's and the code lists' windows registered, the main window active.
#pragma once

#include "codelists/CodeListForms.h"
#include "codelists/view/CodeListViews.h"
#include "common/Context.h"
#include "common/Database.h"
#include "common/SettingsStore.h"
#include "common/view/FormHost.h"
#include "common/view/QtDialogs.h"
#include "schema/NewDatabaseFile.h"
#include "shell/MDIKvarely.h"
#include "shell/Startup.h"
#include "shell/view/ShellViews.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <QMainWindow>
#include <QTest>

namespace zrv::test {

inline void typeText(QWidget* w, const QString& text) {
    for (QChar ch : text)
        QTest::sendKeyEvent(QTest::KeyAction::Click, w, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

class CodeListViewFixture : public testing::Test {
protected:
    void SetUp() override {
        const QString file = dir.path(QStringLiteral("zrv.mdb"));
        NewDatabaseFile::create(file, settings.databasePassword());
        ctx.st.db = Database::open(file, settings.databasePassword());
        ctx.st.Prihlasen = true;
        ctx.st.AktUzivatel = QStringLiteral("Administrator");
        dialogs.setHost(&host);
        registerShellForms(ctx);
        registerShellViews(host, ctx);
        registerCodeListForms(ctx);
        registerCodeListViews(host, ctx);
        ctx.forms.show(MDIKvarely::kName);
        mainWindow()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(mainWindow()));
    }
    QMainWindow* mainWindow() { return qobject_cast<QMainWindow*>(host.windowOf(ctx.forms.find(MDIKvarely::kName))); }
    template <typename T>
    T* widgetOf(const char* form, const char* name) {
        QWidget* view = host.viewOf(ctx.forms.find(QLatin1String(form)));
        return view ? view->findChild<T*>(QLatin1String(name)) : nullptr;
    }

    TempDir dir;
    MemorySettingsStore settings;
    QtDialogs dialogs;
    Context ctx{settings, dialogs};
    FormHost host{ctx.forms};
};

}  // namespace zrv::test
