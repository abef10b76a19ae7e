/*
 * Refreshes the setting names in the main window, if it exists, then writes NastCis and NastHod
 * back to the settings store.
 */
#include "shell/ObnovStavNastaveni.h"

#include "common/Context.h"
#include "common/SettingsStore.h"
#include "shell/MDIKvarely.h"

namespace zrv {

void ObnovStavNastaveni(Context& ctx) {
    if (auto* main = ctx.forms.find<MDIKvarely>(MDIKvarely::kName)) main->showSettingNames();
    ctx.settings.write(keys::nastcis, ctx.st.NastCis);
    ctx.settings.write(keys::nasthod, ctx.st.NastHod);
}

}  // namespace zrv
