// Tabs 5 and 7 of the record window with the real task window and document
// picker: a task made in the window of a new kvarel goes with that kvarel,
// the task popup leaves the current row, documents are kept in the save.
#include "KvarelFixture.h"
#include "register/TaskForms.h"
#include "register/frmDokumentyAdd.h"
#include "register/frmUkoly.h"
#include "shell/MDIKvarely.h"

#include <QDir>
#include <QFile>

namespace zrv::test {
namespace {

class KvarelTabsTest : public KvarelTest {
protected:
    frmKvarely* newKvarel() {
        frmKvarely* w = open(QStringLiteral("novy"));
        if (!w) return nullptr;
        w->txtKvarel.setText(QStringLiteral("Únik oleje"));
        w->cmbCinnost.setText(QStringLiteral("Údržba"));
        w->cmbStredisko.setText(QStringLiteral("Dílna"));
        w->cmbDopad.setText(QStringLiteral("Znečištění"));
        return w;
    }
};

TEST_F(KvarelTabsTest, TasksOfANewKvarelFollowItOrGoWithItsWindow) {
    frmKvarely* w = newKvarel();
    ASSERT_TRUE(w);
    const int reserved = ctx.st.KvarId;
    addTaskThroughWindow(QStringLiteral("Výměna filtrů"));
    w->selectTab(5);
    EXPECT_EQ(w->grdUkoly.text(1, 3), QStringLiteral("Výměna filtrů"));
    // Another copy takes the reserved number: the task moves with the save.
    addKvarel(reserved, {{"kvarel", "cizí"}});
    w->cmdUlozit.userClick();
    ASSERT_FALSE(isOpen());
    EXPECT_EQ(count(QStringLiteral("SELECT id_kvarelu FROM ukoly WHERE ukol = 'Výměna filtrů'")), reserved + 1);

    // A window closed without saving takes its task along, and the task
    // window closes with it.
    w = newKvarel();
    addTaskThroughWindow(QStringLiteral("Zahozený"));
    ctx.st.UkolAkce = QStringLiteral("zobrazit");
    w->selectTab(5);
    ASSERT_TRUE(ctx.forms.show(frmUkoly::kName));
    w->cmdStorno.userClick();
    EXPECT_FALSE(ctx.forms.isLoaded(frmUkoly::kName));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM ukoly WHERE ukol = 'Zahozený'")), 0);
}

// The tasks of a new kvarel wait under a number that no task holds, above
// every kvarel number and never negative: the one after the largest held, or
// where that is the largest a Long holds, the first free one.
TEST_F(KvarelTabsTest, TasksOfANewKvarelWaitUnderAFreeNumberAboveEveryKvarel) {
    const struct {
        std::vector<qint64> held;
        qint64 expected;
    } cases[] = {
        {{}, 32768},
        {{-7, 5, 300}, 32768},
        {{32768, 40000}, 40001},
        {{2147483647}, 32768},
        {{32768, 32769, 32771, 2147483647}, 32770},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        db().execute(QStringLiteral("DELETE FROM ukoly"));
        for (qint64 number : c.held)
            db().execute(QStringLiteral("INSERT INTO ukoly (id_kvarelu, ukol) VALUES (?, 'cizí')"), {number});
        frmKvarely* w = newKvarel();
        ASSERT_TRUE(w);
        addTaskThroughWindow(QStringLiteral("první"));
        addTaskThroughWindow(QStringLiteral("druhý"));
        EXPECT_EQ(
            count(QStringLiteral("SELECT count(*) FROM ukoly WHERE id_kvarelu = ? AND ukol <> 'cizí'"), {c.expected}),
            2);
        w->selectTab(5);
        ASSERT_EQ(w->grdUkoly.rows(), 3);
        EXPECT_EQ(w->grdUkoly.text(1, 3) + w->grdUkoly.text(2, 3), QStringLiteral("prvnídruhý"));
        w->cmdStorno.userClick();
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM ukoly WHERE ukol <> 'cizí'")), 0);
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM ukoly")), qint64(c.held.size()));
    }
}

TEST_F(KvarelTabsTest, RightButtonOverTheTasksShowsTheirPopupAndKeepsTheRow) {
    addFullKvarel(3);
    addTask(3, QStringLiteral("první"));
    addTask(3, QStringLiteral("druhý"));
    ctx.forms.show(MDIKvarely::kName);
    frmKvarely* w = open(QStringLiteral("upravit"), 3);
    ASSERT_TRUE(w);
    w->selectTab(5);
    ASSERT_EQ(w->grdUkoly.rows(), 3);
    EXPECT_EQ(w->grdUkoly.row(), 1);
    w->grdUkoly.userMouseUp(2, 10, 40);
    ASSERT_TRUE(w->lastPopup());
    EXPECT_EQ(w->lastPopup()->objectName(), QStringLiteral("mnuUkolGrd"));
    EXPECT_EQ(w->grdUkoly.row(), 1);
    w->grdUkoly.userMouseUp(1, 10, 40);  // the left button shows nothing new
    EXPECT_EQ(w->grdUkoly.row(), 1);
}

TEST_F(KvarelTabsTest, DocumentsAddedInTheWindowAreSavedWithTheKvarel) {
    const QString folder = dir.path(QStringLiteral("dokumenty"));
    QDir().mkpath(folder);
    for (const char* name : {"plan.pdf", "zprava.doc"}) {
        QFile f(QDir(folder).filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    ctx.st.Dokumenty = folder;
    addFullKvarel(4);
    db().execute(QStringLiteral("UPDATE kvarely SET dokumenty = 'plan.pdf#' WHERE id = 4"));
    frmKvarely* w = open(QStringLiteral("upravit"), 4);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->lstDokumenty.items(), QStringList(QStringLiteral("plan.pdf")));
    dialogs.expectModal(frmDokumentyAdd::kName, [](Form& f) {
        auto& d = static_cast<frmDokumentyAdd&>(f);
        d.fltPridat.userPick(int(d.fltPridat.items().indexOf(QStringLiteral("zprava.doc"))));
        d.cmdPridat.userClick();
    });
    w->cmdPridat.userClick();
    EXPECT_TRUE(dialogs.done());
    w->cmdUlozit.userClick();
    ASSERT_FALSE(isOpen());
    EXPECT_EQ(field(4, "dokumenty").toString(), QStringLiteral("plan.pdf#zprava.doc#"));
}

}  // namespace
}  // namespace zrv::test
