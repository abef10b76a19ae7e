// The task window changes only the task it loaded: a task another copy
// renamed meanwhile is neither overwritten nor deleted.
#include "TaskFixture.h"
#include "shell/frmKalendar.h"

namespace zrv::test {
namespace {

TEST_F(TaskTest, ATaskRenamedMeanwhileIsNeitherOverwrittenNorDeleted) {
    for (const char* action : {"upravit", "vymazat"}) {
        SCOPED_TRACE(action);
        db().execute(QStringLiteral("DELETE FROM ukoly"));
        addTask(7, QStringLiteral("2004-01-01"), QStringLiteral("Eva"), QStringLiteral("filtr"));
        recordWindow(7, {QStringLiteral("filtr")});
        frmUkoly* w = openTask(QString::fromLatin1(action));
        ASSERT_TRUE(w);
        db().execute(QStringLiteral("UPDATE ukoly SET ukol = 'Filtr vzduchu'"));
        if (QLatin1String(action) == QLatin1String("upravit")) w->txtZodpovida.userEdit(QStringLiteral("Jan"));
        dialogs.expectMessage(QStringLiteral("Řádek nebyl vložen z důvodu chyby"), Answer::Ok, true);
        w->cmdUlozit.userClick();
        EXPECT_TRUE(dialogs.done());
        EXPECT_EQ(tasks(7), QStringList(QStringLiteral("2004-01-01|Eva|Filtr vzduchu")));
    }
}

// A task shown or about to be deleted takes no date from the calendar.
TEST_F(TaskTest, AReadOnlyTaskOpensNoCalendar) {
    addTask(7, QStringLiteral("2004-01-01"), QStringLiteral("Eva"), QStringLiteral("filtr"));
    for (const char* action : {"zobrazit", "vymazat"}) {
        SCOPED_TRACE(action);
        recordWindow(7, {QStringLiteral("filtr")});
        frmUkoly* w = openTask(QString::fromLatin1(action));
        ASSERT_TRUE(w);
        w->lblTermin.userClick();
        EXPECT_FALSE(ctx.forms.isLoaded(frmKalendar::kName));
        EXPECT_EQ(w->medTermin.text(), QStringLiteral("01.01.2004"));
        ctx.forms.unload(w);
    }
}

}  // namespace
}  // namespace zrv::test
