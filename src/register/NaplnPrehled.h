// The rebuild of the overview grid grdKvar from a column list, a filter and
// a sort. Column 0 carries each
// row's kvarel number; the other columns are the recognised captions of the
// list, in its order and with its widths. PrehledRadekAktivni is false for
// the whole fill. No user input is handled while it runs, and a second
// rebuild cannot start inside the first.
#pragma once

#include "common/SharedTables.h"

#include <QString>
#include <QVariant>

namespace zrv {

struct AppState;
class Grid;

// What one rebuild shows. The overview builds it from PrehledSloupce,
// PrehledFiltr, PrehledTrideni and PrehledVzestupne.
struct OverviewQuery {
    QString columnList;
    KvarelFilter filter{};
    // A caption of the column list, compared trimmed; one that names no
    // field leaves the stored order.
    QString sortCaption{};
    bool ascending = true;
};

// Throws DbError when the engine refuses a query; the grid may then be
// partly rebuilt, the column list is never changed. Returns false only when
// another rebuild is running (nothing is done).
bool NaplnPrehled(AppState& st, Grid& grdKvar, const OverviewQuery& query);

// The statement that selects the rows: the fields named, the filter's
// clause, the sort with ties in stored order.
QString overviewStatement(const QStringList& fields, const QString& sortField, bool ascending,
                          const KvarelFilter& filter);

}  // namespace zrv
