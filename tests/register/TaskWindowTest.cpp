#include "TaskFixture.h"
#include "shell/frmKalendar.h"

namespace zrv::test {

namespace {

// The date message is shared by the save check and by the date box's own check when it loses
// focus.
const QString kDateMessage = QStringLiteral("Zadejte datum ve tvaru DD.MM.RRRR !");

}  // namespace

// Each action in turn loads the task named by the record grid's current row, "Měření hluku".
// Unloading between cases makes the next openTask build a fresh window.
TEST_F(TaskTest, LoadsForEachAction) {
    addTask(7, QStringLiteral("2004-07-15"), QStringLiteral("Eva"), QStringLiteral("Měření hluku"));
    recordWindow(7, {QStringLiteral("Měření hluku")});
    const struct {
        const char* action;
        const char* caption;
        const char* button;  // null: hidden
        bool locked;
    } cases[] = {
        {"novy", "Dílčí úkoly (Nový záznam)", "Uložit", false},
        {"upravit", "Dílčí úkoly (Upravit záznam)", "Uložit", false},
        {"vymazat", "Dílčí úkoly (Vymazat záznam)", "Vymazat", true},
        {"zobrazit", "Dílčí úkoly (Zobrazit záznam)", nullptr, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        frmUkoly* w = openTask(QString::fromLatin1(c.action));
        ASSERT_TRUE(w);
        EXPECT_EQ(w->caption(), QString::fromUtf8(c.caption));
        EXPECT_EQ(w->cmdUlozit.visible(), c.button != nullptr);
        if (c.button) {
            EXPECT_EQ(w->cmdUlozit.caption(), QString::fromUtf8(c.button));
        }
        EXPECT_EQ(w->txtUkol.locked(), c.locked);
        EXPECT_EQ(w->txtZodpovida.locked(), c.locked);
        EXPECT_EQ(w->medTermin.enabled(), !c.locked);
        // "novy" starts empty with the bare mask. The other actions show the stored ISO date
        // 2004-07-15 as 15.07.2004 and also copy it into DatumDilci.
        const bool novy = QLatin1String(c.action) == QLatin1String("novy");
        EXPECT_EQ(w->txtUkol.text(), novy ? QString() : QStringLiteral("Měření hluku"));
        EXPECT_EQ(w->medTermin.text(), novy ? QStringLiteral("__.__.____") : QStringLiteral("15.07.2004"));
        if (!novy) {
            EXPECT_EQ(ctx.st.DatumDilci, QDate(2004, 7, 15));
        }
        ctx.forms.unload(w);
    }
}

// With no texts given, recordWindow makes the header row (row 0) current. With no task to load,
// openTask returns null and leaves no window loaded.
TEST_F(TaskTest, NoTaskToOpenShowsAMessageAndChangesNothing) {
    recordWindow(7);
    dialogs.expectMessage(QStringLiteral("Vybraný dílčí úkol neexistuje !"));
    EXPECT_FALSE(openTask(QStringLiteral("upravit")));
    EXPECT_FALSE(ctx.forms.isLoaded(frmUkoly::kName));
    EXPECT_TRUE(dialogs.done());
}

// The date is checked before the duplicate. The empty mask, 29.02.2005 (2005 is not a leap year)
// and month 13 are all refused.
TEST_F(TaskTest, SaveChecksTheDateThenTheDuplicateIgnoringLetterCase) {
    addTask(7, QStringLiteral("2004-01-01"), QStringLiteral("Eva"), QStringLiteral("Měření hluku"));
    addTask(8, QStringLiteral("2004-01-01"), QStringLiteral("Eva"), QStringLiteral("Výměna filtrů"));
    recordWindow(7, {QStringLiteral("Měření hluku")});
    const struct {
        const char* date;
        const char* text;
        const char* message;  // null: saved
    } cases[] = {
        {"__.__.____", "Nový úkol", "date"},
        {"29.02.2005", "Nový úkol", "date"},
        {"12.13.2004", "Nový úkol", "date"},
        {"15.07.2004", "MĚŘENÍ HLUKU", "Tento úkol již existuje !"},
        {"15.07.2004", "  měření hluku  ", "Tento úkol již existuje !"},
        // Another kvarel's task may share the text.
        {"29.02.2004", "Výměna filtrů", nullptr},
    };
    // Each refusal moves focus to the box at fault and keeps the window open. Only the last case
    // saves, and a successful save closes the window.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        frmUkoly* w = openTask(QStringLiteral("novy"));
        w->medTermin.userEdit(QString::fromLatin1(c.date));
        w->txtUkol.userEdit(QString::fromUtf8(c.text));
        w->txtZodpovida.userEdit(QStringLiteral(" Jan "));
        if (c.message) {
            const bool date = QLatin1String(c.message) == QLatin1String("date");
            dialogs.expectMessage(date ? kDateMessage : QString::fromUtf8(c.message));
            w->cmdUlozit.userClick();
            EXPECT_TRUE(ctx.forms.isLoaded(frmUkoly::kName));
            EXPECT_EQ(w->focused(), date ? static_cast<Control*>(&w->medTermin) : &w->txtUkol);
            ctx.forms.unload(w);
        } else {
            w->cmdUlozit.userClick();
            EXPECT_FALSE(ctx.forms.isLoaded(frmUkoly::kName));
        }
        EXPECT_TRUE(dialogs.done());
    }
    // The fourth message is the first duplicate refusal, after the three date refusals, and it
    // carries the title "středisko".
    EXPECT_EQ(dialogs.messages().at(3).title, QStringLiteral("středisko"));
    // The duplicate check ignores padding and letter case, and it only looks at kvarel 7. So
    // "Výměna filtrů", which kvarel 8 also has, is saved on 29.02.2004, a leap day. " Jan " is
    // stored trimmed.
    EXPECT_EQ(tasks(7), QStringList({QStringLiteral("2004-01-01|Eva|Měření hluku"),
                                     QStringLiteral("2004-02-29|Jan|Výměna filtrů")}));
}

// Row 2 is current, so the window loads "Filtr" owned by Jan. The save rewrites only that row and
// leaves "filtr" alone.
TEST_F(TaskTest, EditChangesOnlyTheRowItLoadedWithTheActionItLoadedWith) {
    // Siblings that differ only in letter case stay untouched.
    addTask(7, QStringLiteral("2004-01-01"), QStringLiteral("Eva"), QStringLiteral("filtr"));
    addTask(7, QStringLiteral("2004-01-02"), QStringLiteral("Jan"), QStringLiteral("Filtr"));
    recordWindow(7, {QStringLiteral("filtr"), QStringLiteral("Filtr")}, 2);
    frmUkoly* w = openTask(QStringLiteral("upravit"));
    ASSERT_TRUE(w);
    EXPECT_EQ(w->txtZodpovida.text(), QStringLiteral("Jan"));
    // A later pick in the popup does not turn the edit into a delete.
    ctx.st.UkolAkce = QStringLiteral("vymazat");
    w->txtZodpovida.userEdit(QStringLiteral("Petr"));
    w->cmdUlozit.userClick();
    EXPECT_EQ(tasks(7), QStringList({QStringLiteral("2004-01-01|Eva|filtr"), QStringLiteral("2004-01-02|Petr|Filtr")}));

    // Changing only the letter case finds the task itself: a duplicate.
    w = openTask(QStringLiteral("upravit"));
    // "FILTR" matches the row being edited itself, case-insensitively, so it is refused as a
    // duplicate.
    w->txtUkol.userEdit(QStringLiteral("FILTR"));
    dialogs.expectMessage(QStringLiteral("Tento úkol již existuje !"));
    w->cmdUlozit.userClick();
    EXPECT_TRUE(dialogs.done());
    ctx.forms.unload(w);

    // A delete asks nothing.
    recordWindow(7, {QStringLiteral("filtr"), QStringLiteral("Filtr")}, 1);
    openTask(QStringLiteral("vymazat"))->cmdUlozit.userClick();
    EXPECT_EQ(tasks(7), QStringList(QStringLiteral("2004-01-02|Petr|Filtr")));
}

// The loaded row is removed before the save. The failure message follows, the window closes, and
// nothing is re-inserted.
TEST_F(TaskTest, ATaskGoneMeanwhileGivesTheFailureMessage) {
    addTask(7, QStringLiteral("2004-01-01"), QStringLiteral("Eva"), QStringLiteral("filtr"));
    recordWindow(7, {QStringLiteral("filtr")});
    frmUkoly* w = openTask(QStringLiteral("upravit"));
    db().execute(QStringLiteral("DELETE FROM ukoly"));
    dialogs.expectMessage(QStringLiteral("Řádek nebyl vložen z důvodu chyby"), Answer::Ok, true);
    w->cmdUlozit.userClick();
    EXPECT_TRUE(dialogs.done());
    EXPECT_FALSE(ctx.forms.isLoaded(frmUkoly::kName));
    EXPECT_TRUE(tasks(7).isEmpty());
}

TEST_F(TaskTest, SaveIsRefusedWithoutThePartialTasksRight) {
    // After the admin group's rights string is overwritten, the save is refused with a message and
    // no row is written.
    db().execute(QStringLiteral("UPDATE skupiny SET prava = ? WHERE skupina = 'admin'"), {QString(64, u'0')});
    recordWindow(7);
    frmUkoly* w = openTask(QStringLiteral("novy"));
    w->medTermin.userEdit(QStringLiteral("15.07.2004"));
    w->txtUkol.userEdit(QStringLiteral("Úkol"));
    dialogs.expectMessage(QStringLiteral("Nemáte oprávnění měnit dílčí úkoly !"));
    w->cmdUlozit.userClick();
    EXPECT_TRUE(dialogs.done());
    EXPECT_TRUE(tasks(7).isEmpty());
}

// The date box is checked as it loses focus. A partial date is refused: focus returns to the box
// and DatumDilci keeps 2001-01-01. The bare mask is accepted and clears DatumDilci.
TEST_F(TaskTest, DateBoxCheckCalendarAndClosingWithTheRecordWindow) {
    recordWindow(7);
    frmUkoly* w = openTask(QStringLiteral("novy"));
    ctx.st.DatumDilci = QDate(2001, 1, 1);
    // Only the day typed: refused, the variable keeps its value.
    w->medTermin.userEdit(QStringLiteral("15.__.____"));
    dialogs.expectMessage(kDateMessage);
    w->medTermin.userLostFocus();
    EXPECT_TRUE(dialogs.done());
    EXPECT_EQ(ctx.st.DatumDilci, QDate(2001, 1, 1));
    EXPECT_EQ(w->focused(), &w->medTermin);
    // An empty box is no error and means no date.
    w->medTermin.userEdit(QStringLiteral("__.__.____"));
    w->medTermin.userLostFocus();
    EXPECT_FALSE(ctx.st.DatumDilci.isValid());

    // The label opens the calendar at the box's date; a pick comes back.
    w->medTermin.userEdit(QStringLiteral("15.07.2004"));
    // The label opens the calendar at the box's date and sets KalendarCil to "dilci". A picked
    // date is then written back into both the box and DatumDilci.
    w->lblTermin.userClick();
    auto* calendar = ctx.forms.find<frmKalendar>(frmKalendar::kName);
    ASSERT_TRUE(calendar);
    EXPECT_EQ(ctx.st.KalendarCil, QStringLiteral("dilci"));
    EXPECT_EQ(calendar->cldDatum.value(), QDate(2004, 7, 15));
    calendar->cldDatum.userPick(QDate(2004, 8, 1));
    EXPECT_EQ(w->medTermin.text(), QStringLiteral("01.08.2004"));
    EXPECT_EQ(ctx.st.DatumDilci, QDate(2004, 8, 1));

    // Unloading the record window also unloads the task window that depends on it.
    ctx.forms.unload(QStringLiteral("frmKvarely"));
    EXPECT_FALSE(ctx.forms.isLoaded(frmUkoly::kName));
}

// By default the task without a date comes first, then dates ascend: a, b (01-01), e (02-01), c,
// d. c and d share 03-01 and keep their insertion order, with c first.
TEST_F(TaskTest, OverviewSortsWithTiesInStoredOrderAndShowsTheKvarel) {
    addKvarel(2, QStringLiteral("Emise"), QStringLiteral("2005-06-07"));
    addKvarel(1, QStringLiteral("Odpad"));
    addTask(2, QStringLiteral("2004-03-01"), QStringLiteral("eva"), QStringLiteral("c"));
    addTask(1, QVariant(), QStringLiteral("Chmel"), QStringLiteral("a"));
    addTask(2, QStringLiteral("2004-01-01"), QStringLiteral("Hana"), QStringLiteral("b"));
    addTask(1, QStringLiteral("2004-03-01"), QStringLiteral("Eva"), QStringLiteral("d"));
    addTask(9, QStringLiteral("2004-02-01"), QStringLiteral("Ivo"), QStringLiteral("e"));
    auto* w = dynamic_cast<frmUkolyGrd*>(ctx.forms.show(frmUkolyGrd::kName));
    ASSERT_TRUE(w);
    auto order = [&] {
        QString out;
        for (int r = 1; r < w->grdUkoly.rows(); ++r)
            out += w->grdUkoly.text(r, 3);
        return out;
    };
    EXPECT_EQ(order(), QStringLiteral("abecd"));  // no date first
    const struct {
        const char* choice;
        bool ascending;
        const char* order;
    } cases[] = {
        {"termín", false, "cdeba"}, {"zodpovídá", true, "cdbae"},  // ch after h, letter case ignored
        {"kvarel", true, "adcbe"},  {"kvarel", false, "ecbad"},   {"dílčí úkol", false, "edcba"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.choice) + (c.ascending ? " up" : " down"));
        w->cmbTrideni.userPick(int(frmUkolyGrd::sortChoices().indexOf(QString::fromUtf8(c.choice))));
        (c.ascending ? w->optVzestupne : w->optSestupne).userClick();
        w->cmdObnovit.userClick();
        EXPECT_EQ(order(), QString::fromUtf8(c.order));
    }
    // After the last sort the order is edcba. Row 1 is task e, whose 2004-02-01 is shown as
    // 01.02.2004.
    EXPECT_EQ(w->grdUkoly.text(1, 1), QStringLiteral("01.02.2004"));
    w->grdUkoly.userSelect(3, 1);  // task "c" of the fulfilled kvarel 2
    EXPECT_EQ(w->txtKvarel.text(), QStringLiteral("Emise"));
    EXPECT_EQ(w->txtSplneno.text(), QStringLiteral("07.06.2005"));
    // Task e belongs to kvarel 9, which has no saved kvarely row, so its kvarel fields stay empty.
    w->grdUkoly.userSelect(1, 1);  // a task whose kvarel is not saved
    EXPECT_EQ(w->txtKvarel.text(), QString());
    EXPECT_EQ(w->txtStredisko.text(), QString());

    // Typed text falls back to "termín"; a new direction waits for Obnovit.
    w->cmbTrideni.userEdit(QStringLiteral("kva"));
    EXPECT_EQ(w->cmbTrideni.text(), QStringLiteral("termín"));
    w->optVzestupne.userClick();
    EXPECT_EQ(order(), QStringLiteral("edcba"));
}

}  // namespace zrv::test
