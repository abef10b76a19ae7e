#include "codelists/CodeListGridForm.h"

#include "common/Context.h"
#include "common/Database.h"
#include "common/Dialogs.h"
#include "common/FailureMessages.h"
#include "common/Text.h"
#include "security/CurrentRights.h"
#include "shell/MDIKvarely.h"

namespace zrv {

namespace {
constexpr int kHeight = 2850;
constexpr int kNameColumn = 1;
}  // namespace

CodeListGridForm::CodeListGridForm(Context& ctx, const CodeList& list)
    : Form(list.listForm), list_(list), ctx_(ctx), grid(this, list.grid) {
    setCaption(list.listCaption);
    grid.onMouseUp = [this](int button, int, int) { grid_MouseUp(button); };
}

void CodeListGridForm::load() {
    setSize(list_.listWidth, kHeight);
    grid.setFixedRows(1);
    grid.setSize(1, 2);
    grid.setText(0, 1, list_.header);
    // Column 0 is a 1-twip spacer that is never filled.
    grid.setColWidth(0, 1);
    grid.setColWidth(kNameColumn, list_.columnWidth);
    grid.setCurrent(0, kNameColumn);
}

void CodeListGridForm::activate() {
    if (!ctx_.st.db) return;  // no file open: nothing to read
    // The identifiers come from the descriptor, never from input.
    Rows rows;
    try {
        rows =
            ctx_.st.db->query(QStringLiteral("SELECT rowid, %1 FROM %2 ORDER BY rowid").arg(list_.field, list_.table));
    } catch (const DbError& e) {
        // A file without the table, or one that cannot be read: the grid
        // keeps what it showed.
        showFailure(ctx_.dialogs, e, list_.listCaption, QStringLiteral("Číselník nelze načíst"));
        return;
    }
    QVector<QStringList> cells;
    cells.reserve(rows.count() + 1);
    cells.push_back({QString(), list_.header});
    rowIds_.clear();
    rowIds_.reserve(rows.count());
    for (int i = 0; i < rows.count(); ++i) {
        rowIds_.push_back(rows.value(i, 0).toLongLong());
        cells.push_back({QString(), trim(rows.value(i, 1).toString())});
    }
    grid.setCells(std::move(cells), 2);
    grid.setCurrent(rowIds_.isEmpty() ? 0 : 1, kNameColumn);
}

qint64 CodeListGridForm::rowIdAt(int row) const { return row >= 1 && row <= rowIds_.size() ? rowIds_.at(row - 1) : -1; }

bool CodeListGridForm::hasCurrentItem() const { return rowIdAt(grid.row()) >= 0; }

void CodeListGridForm::grid_MouseUp(int button) {
    if (button != 2) return;
    auto* main = ctx_.forms.find<MDIKvarely>(MDIKvarely::kName);
    MenuItem* popup = main ? main->popup(list_.popup) : nullptr;
    if (!popup) return;
    // Without an item row there is nothing to edit, delete or show; with one
    // the items follow the rights, as the main window sets them.
    const bool item = hasCurrentItem();
    bool modify = false;
    bool view = false;
    try {
        modify = item && hasRight(ctx_.st, list_.modifyRight);
        view = item && hasRight(ctx_.st, list_.viewRight);
    } catch (const DbError&) {
        // Rights that cannot be read grant nothing.
    }
    const std::pair<const char*, bool> states[] = {{"Upravit", modify}, {"Vymazat", modify}, {"Zobrazit", view}};
    for (const auto& [suffix, on] : states)
        if (MenuItem* m = popup->item(list_.popup + QLatin1String(suffix))) m->setEnabled(on);
    popupMenu(popup);
}

}  // namespace zrv
