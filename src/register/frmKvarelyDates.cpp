// The two date boxes of the programme tab: the labels open the calendar at
// the box's date, and leaving a box checks its date and sets DatumTermin or
// DatumSplneno, which the save writes.
#include "common/Context.h"
#include "common/Dates.h"
#include "common/Dialogs.h"
#include "register/frmKvarely.h"
#include "shell/frmKalendar.h"

namespace zrv {

void frmKvarely::openDateCalendar(const QString& target, const MaskedDateBox& box) {
    // A box that cannot be changed takes no pick either.
    if (!box.enabled()) return;
    openCalendar(ctx_, target, box.text(), true);
}

void frmKvarely::checkDateBox(MaskedDateBox& box, QDate AppState::*date) {
    const DateBoxCheck check = checkDateBoxText(box.text());
    if (!check.valid) {
        ctx_.forms.unload(frmKalendar::kName);
        ctx_.dialogs.message({QStringLiteral("Zadejte datum ve tvaru DD.MM.RRRR !"), QStringLiteral("Datum"),
                              Icon::Exclamation, Buttons::Ok, std::nullopt});
        box.setFocus();
        return;
    }
    ctx_.st.*date = check.date;
}

}  // namespace zrv
