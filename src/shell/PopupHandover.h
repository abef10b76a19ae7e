// The popups of the list grids and the hand-over of an action: each item
// stores its action's text (common/WindowAction.h) into the action variable
// of its edit window and shows that window, which reads the action when it
// loads. An open edit window is brought forward, not loaded again: it keeps
// the action it was loaded with.
#pragma once

#include "common/AppState.h"

#include <QString>
#include <span>

namespace zrv {

class Form;
class MDIKvarely;
struct Context;

struct PopupTarget {
    const char* popup;        // mnuStreGrd
    QString AppState::*akce;  // StreAkce
    const char* editWindow;   // frmStre
};

// The nine popups in the order of the main window's menu bar.
std::span<const PopupTarget> popupTargets();

// The action literal that an item of a popup stores: "Novy" → "novy" …;
// empty for the separator.
QString actionOfItem(const QString& popupName, const QString& itemName);

void wirePopupCommands(MDIKvarely& main, Context& ctx);

// For the windows that hold a list grid: a release of the right button
// (button 2) shows the main window's popup of that name over `holder` at the
// mouse pointer. Any other button does nothing; the grid's current row is
// left as it is.
void showGridPopup(Context& ctx, Form& holder, const QString& popupName, int button);

}  // namespace zrv
