// Windows through the real main window, offscreen: a new database file from
// the creation code, the administrator logged in, the shell's windows and the
// subsystem's own registered, the main window shown and active. Header only:
// the support library links the core, the view tests link the widgets too.
#pragma once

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
#include "support/Waits.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QMainWindow>
#include <QTest>
#include <functional>

namespace zrv::test {

class ViewBench : public testing::Test {
protected:
    // `registerWindows` registers the forms and views of the subsystem under
    // test, after the shell's. A fatal failure when the main window stays
    // inactive.
    void startLoggedIn(const std::function<void()>& registerWindows) {
        const QString file = dir.path(QStringLiteral("zrv.mdb"));
        NewDatabaseFile::create(file, settings.databasePassword());
        ctx.st.db = Database::open(file, settings.databasePassword());
        ctx.st.Prihlasen = true;
        ctx.st.AktUzivatel = QStringLiteral("Administrator");
        dialogs.setHost(&host);
        registerShellForms(ctx);
        registerShellViews(host, ctx);
        registerWindows();
        ctx.forms.show(MDIKvarely::kName);
        mainWindow()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(mainWindow(), test::kEventWaitMs));
    }

    QMainWindow* mainWindow() { return qobject_cast<QMainWindow*>(host.windowOf(ctx.forms.find(MDIKvarely::kName))); }
    // A widget of the open window `form`, by its object name.
    template <typename T>
    T* widgetOf(const QString& form, const char* name) {
        QWidget* view = host.viewOf(ctx.forms.find(form));
        return view ? view->findChild<T*>(QLatin1String(name)) : nullptr;
    }

    TempDir dir;
    MemorySettingsStore settings;
    QtDialogs dialogs;
    Context ctx{settings, dialogs};
    FormHost host{ctx.forms};
};

}  // namespace zrv::test
