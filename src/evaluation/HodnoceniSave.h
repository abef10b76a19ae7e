// The save of the evaluation scales: the checks of every tab's coefficient and
// abbreviation, then in one transaction the 70 rows, the kvarely's grade
// columns moved down for each removed type, the changed grade texts carried
// into the kvarely (each column in one pass, so swapped texts stay apart) and
// the recalculation of every kvarel. A failure anywhere keeps nothing.
#pragma once

#include "security/Right.h"

#include <QDate>
#include <QString>
#include <optional>

namespace zrv {

class HodnoceniModel;
struct AppState;

// The first refused box: its tab (from 1), its row code and the message.
struct ScaleRefusal {
    int tab = 0;
    int cr = 0;
    QString message;
};

// Coefficients of all tabs, then the abbreviations' length, their letters,
// and that no two are equal; nullopt when everything passes.
std::optional<ScaleRefusal> checkScales(const HodnoceniModel& model);

// Writes what the window shows into the open file, with the originals and
// removals kept in `st`, and recalculates every kvarel, once `right` has been
// read again under the write lock; false, with nothing written, when it was
// gone. Throws DbError or std::runtime_error, and then nothing is kept.
bool writeScales(const AppState& st, Right right, const HodnoceniModel& model, const QDate& today);

}  // namespace zrv
