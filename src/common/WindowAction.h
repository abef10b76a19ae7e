// The action an edit window is loaded with. The process state keeps it as
// text in the action variables (KvarAkce, UkolAkce, StreAkce …), written by
// the popup items; the windows read it once, when they load, into this type.
#pragma once

#include <QString>
#include <optional>

namespace zrv {

enum class WindowAction { Novy, Upravit, Vymazat, Zobrazit };

// The text the action variables hold: "novy", "upravit", "vymazat", "zobrazit".
QString actionText(WindowAction action);

// The action of that text, compared exactly; none for any other text (an
// edit window then neither loads a row nor saves).
std::optional<WindowAction> windowAction(const QString& text);

// "vymazat" and "zobrazit" show the row without letting it be edited.
bool isReadOnly(std::optional<WindowAction> action);

// How an edit window shows its action: the end of its caption and the
// caption of its save button.
struct ActionLook {
    const char* captionSuffix;  // " (Nový záznam)" …
    const char* button;         // null: the button is hidden
};

// The look of the action; null for none.
const ActionLook* actionLook(std::optional<WindowAction> action);

}  // namespace zrv
