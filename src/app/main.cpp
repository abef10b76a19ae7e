// The application: Qt with its Czech translation, the real settings store and
// dialogs, the windows' views, then start-up.
#include "codelists/CodeListForms.h"
#include "codelists/view/CodeListViews.h"
#include "common/Context.h"
#include "common/SettingsStore.h"
#include "common/view/CzechQtTexts.h"
#include "common/view/FormHost.h"
#include "common/view/QtDesktopOpener.h"
#include "common/view/QtDialogs.h"
#include "evaluation/HodnoceniForms.h"
#include "evaluation/HodnoceniVForms.h"
#include "evaluation/view/HodnoceniVViews.h"
#include "evaluation/view/HodnoceniViews.h"
#include "export/ExportForms.h"
#include "export/view/ExportViews.h"
#include "register/OverviewForms.h"
#include "register/TaskForms.h"
#include "register/record/KvarelForms.h"
#include "register/record/view/KvarelViews.h"
#include "register/view/OverviewViews.h"
#include "register/view/TaskViews.h"
#include "security/SecurityForms.h"
#include "security/view/SecurityViews.h"
#include "settings/frmNastaveni.h"
#include "settings/view/SettingsViews.h"
#include "shell/Help.h"
#include "shell/Login.h"
#include "shell/Startup.h"
#include "shell/view/LoginView.h"
#include "shell/view/ShellViews.h"

#include <QApplication>
#include <QLocale>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ZRV"));
    // Every default-constructed QLocale now formats numbers and dates the Czech way.
    QLocale::setDefault(QLocale(QLocale::Czech, QLocale::CzechRepublic));
    zrv::CzechQtTexts qtTranslation;
    // The translator is installed only when it loads; otherwise Qt's built-in texts stay.
    if (qtTranslation.load()) QApplication::installTranslator(&qtTranslation);

    // The opener, settings and dialogs are declared before ctx and host, so they are destroyed
    // after them.
    zrv::QtDesktopOpener opener;
    zrv::QtSettingsStore settings;
    zrv::QtDialogs dialogs;
    zrv::Context ctx(settings, dialogs);
    ctx.setOpener(&opener);
    zrv::FormHost host(ctx.forms);
    // The help callback captures ctx by reference, which stays valid because ctx lives until main
    // returns.
    dialogs.setHost(&host);
    dialogs.setHelp([&ctx](int topic) { zrv::showHelp(ctx, topic); });
    // Closing the last frame window ends the application.
    QObject::connect(&host, &zrv::FormHost::lastFrameClosed, &app, &QApplication::quit);
    // Storno of the login: the event loop ends at once; quit() would close
    // the windows first and so ask the exit question.
    QObject::connect(&ctx.forms, &zrv::FormRegistry::programEndRequested, &app, [] { QCoreApplication::exit(0); });

    // Each area registers its forms and then its views, and all of them are registered before Main
    // runs.
    zrv::registerShellForms(ctx);
    zrv::registerShellViews(host, ctx);
    zrv::registerCodeListForms(ctx);
    zrv::registerCodeListViews(host, ctx);
    zrv::registerSettingsForms(ctx);
    zrv::registerSettingsViews(host, ctx);
    zrv::registerSecurityForms(ctx);
    zrv::registerSecurityViews(host);
    zrv::registerOverviewForms(ctx);
    zrv::registerOverviewViews(host, ctx);
    zrv::registerHodnoceniForms(ctx);
    zrv::registerHodnoceniViews(host);
    zrv::registerExportForms(ctx);
    zrv::registerExportViews(host, ctx);
    zrv::registerTaskForms(ctx);
    zrv::registerTaskViews(host, ctx);
    zrv::registerKvarelForms(ctx);
    zrv::registerKvarelViews(host, ctx);
    zrv::registerHodnoceniVForms(ctx);
    zrv::registerHodnoceniVViews(host, ctx);
    zrv::registerLoginForms(ctx);
    zrv::registerLoginViews(host);
    // Start-up runs before the event loop; exec then returns the code set by quit or by exit(0).
    zrv::Main(ctx);
    return QApplication::exec();
}
