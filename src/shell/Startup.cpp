/*
 * Registers the shell's windows with the form registry and runs program start. It resets the
 * AppState flags, then runs a fixed list of steps that create the workspace and read the settings.
 * Finally it shows the main window with Prihlasen set to false.
 */
#include "shell/Startup.h"

#include "common/Context.h"
#include "common/Database.h"
#include "common/Numbers.h"
#include "common/SettingsStore.h"
#include "common/Text.h"
#include "shell/HelpWindow.h"
#include "shell/MDIKvarely.h"
#include "shell/frmAbout.h"
#include "shell/frmAnimCopy.h"
#include "shell/frmKalendar.h"
#include "shell/frmNastDoc.h"

#include <functional>

namespace zrv {

namespace {

const QString kNedefinovane = QStringLiteral("nedefinované");
// The engine's "item not found in this collection": start-up goes on.
constexpr int kItemNotFound = 3265;

class StartupError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace

void registerShellForms(Context& ctx) {
    ctx.forms.registerForm(MDIKvarely::kName, [&ctx] { return std::make_unique<MDIKvarely>(ctx); });
    ctx.forms.registerForm(frmAbout::kName, [&ctx] { return std::make_unique<frmAbout>(ctx); });
    ctx.forms.registerForm(frmNastDoc::kName, [&ctx] { return std::make_unique<frmNastDoc>(ctx); });
    ctx.forms.registerForm(frmKalendar::kName, [&ctx] { return std::make_unique<frmKalendar>(ctx); });
    ctx.forms.registerForm(frmAnimCopy::kName, [&ctx] { return std::make_unique<frmAnimCopy>(ctx); });
    ctx.forms.registerForm(HelpWindow::kName, [] { return std::make_unique<HelpWindow>(); });
}

void Main(Context& ctx) {
    AppState& st = ctx.st;
    st.ExportStorno = false;
    st.BezDotazuKonec = false;
    st.KvarOtevren = false;
    st.HodnComboAktivni = true;
    st.PrehledRadekAktivni = true;
    st.KvarCombaAktivni = true;
    st.PocetOdebranych = 0;

    // From here on an error ends the steps, but for a missing item.
    const std::function<void()> steps[] = {
        [&] {
            st.wks = std::make_shared<Workspace>(Workspace{"wks", "admin", "", "Jet"});
        },
        [&] { st.Databaze = ctx.settings.read(keys::databaze); },
        [&] { st.Dokumenty = ctx.settings.read(keys::dokumenty); },
        [&] { st.PrehledSloupce = ctx.settings.read(keys::prehled); },
        [&] {
            // hranice is cut to its leading number, which must fit a 16-bit integer. Otherwise the
            // step throws, Hranice keeps its old value and the later steps are skipped.
            const auto h = toInteger16(leadingNumber(ctx.settings.read(keys::hranice)));
            if (!h) throw StartupError("hranice out of range");
            st.Hranice = *h;
        },
        [&] { st.NastCis = ctx.settings.read(keys::nastcis); },
        [&] { st.NastHod = ctx.settings.read(keys::nasthod); },
        [&] {
            // These run after the reads, so a blank name from the settings shows as nedefinované;
            // if an earlier step broke off, they do not run.
            if (isBlank(st.NastCis)) st.NastCis = kNedefinovane;
        },
        [&] {
            if (isBlank(st.NastHod)) st.NastHod = kNedefinovane;
        },
    };
    for (const auto& step : steps) {
        try {
            step();
        } catch (const DbError& e) {
            // A DbError with the item-not-found code skips only this step. Any other error ends
            // the loop, and the main window is still shown below.
            if (e.code() == kItemNotFound) continue;
            break;
        } catch (const std::exception&) {
            break;
        }
    }
    st.Prihlasen = false;
    ctx.forms.show(MDIKvarely::kName);
}

}  // namespace zrv
