// The list window of one code list (frmStreGrid …): a grid of the item names,
// re-read on every activation in stored order with the first item current.
// A right-button release shows the main window's popup of the list; the
// current row never moves but by the user's own selection.
#pragma once

#include "codelists/CodeList.h"
#include "common/Controls.h"
#include "common/Form.h"

#include <QVector>

namespace zrv {

struct Context;

class CodeListGridForm : public Form {
    Q_OBJECT
public:
    CodeListGridForm(Context& ctx, const CodeList& list);
    const CodeList& list() const { return list_; }

    void load() override;
    void activate() override;  // re-reads the table
    void grid_MouseUp(int button);

    // The stored row shown in grid row `row` (item rows from 1); -1 for the
    // header row or a row beyond the list.
    qint64 rowIdAt(int row) const;
    // The grid's current row is an item row (not the header of an empty list).
    bool hasCurrentItem() const;

private:
    const CodeList& list_;
    Context& ctx_;
    QVector<qint64> rowIds_;  // of item rows 1..n

public:
    Grid grid;  // column 1: the item names, trimmed
};

}  // namespace zrv
