// The save of a code-list item (the confirm button of an edit window): adds,
// renames or deletes the one item the window shows. A rename that kvarely
// (for regulations: regulation entries) use is carried into them after the
// user agrees, in the same transaction as the item's own change, which is
// kept only when it changed exactly the row the user opened. The user's
// modify right and the duplicate and usage tests are checked in that write
// transaction too; the rename question is asked outside it, and the checks run
// again after the answer.
#pragma once

#include "codelists/CodeList.h"
#include "common/WindowAction.h"

#include <QString>

namespace zrv {

struct Context;

struct SaveRequest {
    std::optional<WindowAction> action;  // Novy, Upravit or Vymazat; any other saves nothing
    QString puvodniPolozka;              // the item as loaded; empty for a new item
    qint64 rowId = -1;                   // the stored row the window opened; -1 for a new item
    QString text;                        // the text box, untrimmed
};

enum class SaveOutcome {
    Unchanged,    // nothing to save: the window closes
    Saved,        // the change is stored: the window closes
    Failed,       // the change did not alter exactly one row; nothing kept: the window closes
    Duplicate,    // refused: another item has the text (the text box is to be selected)
    Blank,        // refused: an edit to an empty text (the text box is to be selected)
    InUse,        // refused: a delete of an item that is used
    Declined,     // the rename question was not answered Yes
    NotAllowed,   // the user lacks the list's modify right
    EngineError,  // the engine failed; nothing kept, the window stays open
};

// Runs the save, asking and telling the user through ctx.dialogs. After a
// save NastCis is "nedefinované" and the setting names are shown and stored.
SaveOutcome saveCodeListItem(Context& ctx, const CodeList& list, const SaveRequest& request);

}  // namespace zrv
