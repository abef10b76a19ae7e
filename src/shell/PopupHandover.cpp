/*
 * Links each grid popup to the AppState member that carries its action and to the edit window that
 * reads it. wirePopupCommands walks the main window's popups and takes each item's action text
 * from the part of its name after the popup's name. It gives each such item a handler that stores
 * that text and then shows the window through runCommand. showGridPopup opens the same popups from
 * the grids.
 */
#include "shell/PopupHandover.h"

#include "common/Context.h"
#include "common/WindowAction.h"
#include "shell/MDIKvarely.h"
#include "shell/MenuCommands.h"

namespace zrv {

namespace {

const PopupTarget kTargets[] = {
    {"mnuCinnGrd", &AppState::CinnAkce, "frmCinn"},     {"mnuStreGrd", &AppState::StreAkce, "frmStre"},
    {"mnuSlozGrd", &AppState::SlozAkce, "frmSlozky"},   {"mnuMoniGrd", &AppState::MoniAkce, "frmMoni"},
    {"mnuPredGrd", &AppState::PredAkce, "frmPredpisy"}, {"mnuZdroGrd", &AppState::ZdroAkce, "frmZdroje"},
    {"mnuDopaGrd", &AppState::DopaAkce, "frmDopady"},   {"mnuUkolGrd", &AppState::UkolAkce, "frmUkoly"},
    {"mnuKvarGrd", &AppState::KvarAkce, "frmKvarely"},
};

// Item name suffix and the action it stores.
const std::pair<const char*, WindowAction> kActions[] = {{"Novy", WindowAction::Novy},
                                                         {"Upravit", WindowAction::Upravit},
                                                         {"Vymazat", WindowAction::Vymazat},
                                                         {"Zobrazit", WindowAction::Zobrazit}};

}  // namespace

std::span<const PopupTarget> popupTargets() { return kTargets; }

QString actionOfItem(const QString& popupName, const QString& itemName) {
    // Example: popup mnuStreGrd and item mnuStreGrdUpravit leave the suffix Upravit, which gives
    // actionText(WindowAction::Upravit). A name that does not start with the popup's name, or has
    // an unknown suffix, gives an empty string.
    if (!itemName.startsWith(popupName)) return QString();
    const QString suffix = itemName.mid(popupName.size());
    for (const auto& [itemSuffix, action] : kActions)
        if (suffix == QLatin1String(itemSuffix)) return actionText(action);
    return QString();
}

void wirePopupCommands(MDIKvarely& main, Context& ctx) {
    for (const PopupTarget& t : kTargets) {
        MenuItem* popup = main.popup(QString::fromLatin1(t.popup));
        if (!popup) continue;
        for (MenuItem* item : popup->items()) {
            const QString literal = actionOfItem(popup->objectName(), item->objectName());
            if (literal.isEmpty()) continue;
            // t and literal are captured by value because the loop variables end before any click;
            // ctx is captured by reference, so it must outlive the menu items.
            item->onClick = [item, &ctx, t, literal] {
                if (!commandAllowed(*item)) return;
                ctx.st.*t.akce = literal;
                runCommand(ctx, [&ctx, t] { ctx.forms.show(QString::fromLatin1(t.editWindow)); });
            };
        }
    }
}

void showGridPopup(Context& ctx, Form& holder, const QString& popupName, int button) {
    if (button != 2) return;
    auto* main = ctx.forms.find<MDIKvarely>(MDIKvarely::kName);
    if (MenuItem* popup = main ? main->popup(popupName) : nullptr) holder.popupMenu(popup);
}

}  // namespace zrv
