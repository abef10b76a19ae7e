// The calendar window: a window of its own beside the main window that keeps
// the input while it is open. Every pick writes the date into the date box
// named by KalendarCil and into that box's date variable; a target that is
// unknown, whose window is closed or whose box is disabled receives nothing.
#pragma once

#include "common/Form.h"
#include "shell/MonthCalendar.h"

namespace zrv {

struct Context;

class frmKalendar : public Form {
    Q_OBJECT
public:
    static inline const QString kName = QStringLiteral("frmKalendar");
    explicit frmKalendar(Context& ctx);

    void cldDatum_Click();

    MonthCalendar cldDatum{this, QStringLiteral("cldDatum")};

private:
    Context& ctx_;
};

// The opening by a click on a date box's label: KalendarCil becomes `target`
// ("termin", "splneno" or "dilci"), the calendar shows the date of the box's
// text and is brought forward. With `todayWhenIncomplete` a text whose day,
// month or year reads as 0 presets today's date instead. The text is not
// checked for a valid date.
void openCalendar(Context& ctx, const QString& target, const QString& boxText, bool todayWhenIncomplete);

}  // namespace zrv
