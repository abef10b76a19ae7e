#include "shell/frmKalendar.h"

#include "common/Context.h"
#include "common/Dates.h"

namespace zrv {

namespace {

struct Target {
    const char* name;  // value of KalendarCil
    const char* window;
    const char* box;
    QDate AppState::*date;
};

const Target kTargets[] = {
    {"termin", "frmKvarely", "medTermin", &AppState::DatumTermin},
    {"splneno", "frmKvarely", "medSplneno", &AppState::DatumSplneno},
    {"dilci", "frmUkoly", "medTermin", &AppState::DatumDilci},
};

}  // namespace

frmKalendar::frmKalendar(Context& ctx) : Form(kName, Kind::TopLevel), ctx_(ctx) {
    setCaption(QStringLiteral("Kalendář"));
    setSize(4155, 2460);
    cldDatum.onClick = [this] { cldDatum_Click(); };
}

void frmKalendar::cldDatum_Click() {
    for (const Target& t : kTargets) {
        if (ctx_.st.KalendarCil != QLatin1String(t.name)) continue;
        // A box whose window has been closed since the calendar opened takes
        // nothing, and neither does its variable: the next opening of that
        // window starts from its own data. Nor does a box disabled since
        // (read-only window, a right refused at a later reading).
        Form* owner = ctx_.forms.find(QString::fromLatin1(t.window));
        auto* box = owner ? qobject_cast<MaskedDateBox*>(owner->control(QString::fromLatin1(t.box))) : nullptr;
        if (!box || !box->enabled()) return;
        ctx_.st.*t.date = cldDatum.value();
        box->setText(dateBoxText(cldDatum.value()));
        return;
    }
}

void openCalendar(Context& ctx, const QString& target, const QString& boxText, bool todayWhenIncomplete) {
    ctx.st.KalendarCil = target;
    DateParts parts = dateBoxParts(boxText);
    if (todayWhenIncomplete && (parts.day == 0 || parts.month == 0 || parts.year == 0)) {
        const QDate today = QDate::currentDate();
        parts = {int16_t(today.day()), int16_t(today.month()), int16_t(today.year())};
    }
    if (auto* calendar = qobject_cast<frmKalendar*>(ctx.forms.show(frmKalendar::kName))) {
        calendar->cldDatum.setDay(parts.day);
        calendar->cldDatum.setMonth(parts.month);
        calendar->cldDatum.setYear(parts.year);
    }
}

}  // namespace zrv
