// The edit window of one code list (frmStre …): shows one item for the action
// it was opened with ("novy", "upravit", "vymazat", "zobrazit") and saves it
// with that same action. The item is the list window's current row; a window
// asked to show an item where the list has none does not open.
#pragma once

#include "codelists/CodeList.h"
#include "common/Controls.h"
#include "common/Form.h"
#include "common/WindowAction.h"

namespace zrv {

struct Context;

class CodeListEditForm : public Form {
    Q_OBJECT
public:
    CodeListEditForm(Context& ctx, const CodeList& list);
    const CodeList& list() const { return list_; }

    void load() override;
    void activate() override;
    void cmdUlozit_Click();
    void cmdStorno_Click();

    // The item text as the list's cell held it; empty for a new item.
    const QString& puvodniPolozka() const { return puvodniPolozka_; }
    // The action read when the window loaded; the save carries out this one.
    std::optional<WindowAction> action() const { return action_; }
    qint64 rowId() const { return rowId_; }

private:
    bool loadItem();

    const CodeList& list_;
    Context& ctx_;
    std::optional<WindowAction> action_;
    QString puvodniPolozka_;
    qint64 rowId_ = -1;

public:
    Label lblPolozka;
    TextBox txtPolozka;  // named as the descriptor says: txtStre …
    Button cmdUlozit;
    Button cmdStorno;
    StatusBar stbPolozka;  // stbStre …: creator, last change
};

}  // namespace zrv
