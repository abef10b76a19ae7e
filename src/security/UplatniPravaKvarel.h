// UplatniPravaKvarel: the seven PravoMod* flags onto the record window
// frmKvarely (a denied part's boxes locked, its other controls disabled) and
// onto the editing items of the partial-task popup mnuUkolGrd.
#pragma once

#include "common/WindowAction.h"

#include <QStringList>

namespace zrv {

struct Context;

// Implemented by the record window: the action it was loaded with. An open
// window keeps that action although KvarAkce may have changed since, and
// its controls follow it rather than the shared variable.
class LoadedAction {
public:
    virtual ~LoadedAction() = default;
    virtual std::optional<WindowAction> loadedAction() const = 0;
    // After the flags were applied: controls whose state follows a right
    // together with the window's own state.
    virtual void rightsApplied() {}
};

inline const QString kRecordWindowName = QStringLiteral("frmKvarely");

// Controls of the record window are found by name; the ten grade boxes are
// cmbHodnoceni1 to cmbHodnoceni10. With the action "zobrazit" or "vymazat"
// only locking and disabling happen, but for cmdVypocitat and the popup items,
// which follow their flags always. Does nothing to a window not loaded.
void UplatniPravaKvarel(Context& ctx);

// The names UplatniPravaKvarel looks up: controls of the record window, and
// items of the main window's partial-task popup. A name a window lacks would
// be skipped without a word.
QStringList recordWindowControlNames();
QStringList taskPopupItemNames();

}  // namespace zrv
