// The two date boxes of the programme tab: the labels open the calendar at
// the box's date, and leaving a box checks its date and sets DatumTermin or
// DatumSplneno; the save checks both boxes again and writes what they show.
#include "common/Context.h"
#include "common/Dates.h"
#include "common/Dialogs.h"
#include "register/record/frmKvarely.h"
#include "shell/frmKalendar.h"

namespace zrv {

void frmKvarely::openDateCalendar(const QString& target, const MaskedDateBox& box) {
    // A box that cannot be changed takes no pick either.
    if (!box.enabled()) return;
    openCalendar(ctx_, target, box.text(), true);
}

std::optional<QDate> frmKvarely::checkedDate(MaskedDateBox& box, bool showTab) {
    const DateBoxCheck check = checkDateBoxText(box.text());
    if (check.valid) return check.date;
    ctx_.forms.unload(frmKalendar::kName);
    if (showTab) selectTab(4);
    ctx_.dialogs.inform(QStringLiteral("Zadejte datum ve tvaru DD.MM.RRRR !"), QStringLiteral("Datum"),
                        Icon::Exclamation);
    box.setFocus();
    return std::nullopt;
}

void frmKvarely::checkDateBox(MaskedDateBox& box, QDate AppState::*date) {
    if (closed_) return;
    if (const std::optional<QDate> checked = checkedDate(box, false)) ctx_.st.*date = *checked;
}

}  // namespace zrv
