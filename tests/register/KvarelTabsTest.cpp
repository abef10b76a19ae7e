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
    KvarelTabsTest() { registerTaskForms(ctx); }

    frmKvarely* newKvarel() {
        frmKvarely* w = open(QStringLiteral("novy"));
        if (!w) return nullptr;
        w->txtKvarel.setText(QStringLiteral("Únik oleje"));
        w->cmbCinnost.setText(QStringLiteral("Údržba"));
        w->cmbStredisko.setText(QStringLiteral("Dílna"));
        w->cmbDopad.setText(QStringLiteral("Znečištění"));
        return w;
    }
    // A task typed into the task window and saved.
    void addTaskThroughWindow(const QString& text) {
        ctx.st.UkolAkce = QStringLiteral("novy");
        auto* t = dynamic_cast<frmUkoly*>(ctx.forms.show(frmUkoly::kName));
        ASSERT_TRUE(t);
        t->medTermin.userEdit(QStringLiteral("15.07.2030"));
        t->txtUkol.userEdit(text);
        t->cmdUlozit.userClick();
        ASSERT_FALSE(ctx.forms.isLoaded(frmUkoly::kName));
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
