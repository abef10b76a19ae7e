// Two copies open a new kvarel at once and both reserve the same number: the
// tasks each copy's window stores belong to that window alone, until its
// save moves them or its closing removes them.
#include "copies/RecordCopy.h"
#include "support/ChildProcess.h"
#include "support/CopiedDatabase.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace zrv::test {
namespace {

// Copy B: opens a new kvarel, adds its own task, says the number it
// reserved and what its task grid lists, and saves the kvarel.
ZRV_CHILD_ROLE(saveNewKvarel) {
    RecordCopy b(Database::open(args.at(0), defaultDatabasePassword()));
    frmKvarely* w = b.openNew();
    if (!w) return 2;
    say(QStringLiteral("reserved %1").arg(b.ctx.st.KvarId));
    b.addTask(QStringLiteral("úkol B"));
    say(QStringLiteral("lists ") + b.listedTasks(*w).join(QLatin1Char('|')));
    RecordCopy::fillRequired(*w, QStringLiteral("kvarel B"));
    w->cmdUlozit.userClick();
    say(QStringLiteral("saved ") + (b.ctx.forms.isLoaded(frmKvarely::kName) ? "no" : "yes"));
    QStringList shown;
    for (const Message& m : b.dialogs.messages())
        shown << m.text;
    say(QStringLiteral("messages:") + shown.join(QLatin1Char('|')));
    return 0;
}

QStringList tasksOf(Database& db, int id) {
    const Rows r = db.query(QStringLiteral("SELECT ukol FROM ukoly WHERE id_kvarelu = ? ORDER BY rowid"), {id});
    QStringList texts;
    for (int i = 0; i < r.count(); ++i)
        texts << r.text(i, "ukol");
    return texts;
}

TEST(NewKvarelTasks, TasksOfAnUnsavedKvarelBelongToItsWindowAlone) {
    for (const bool aSaves : {false, true}) {
        SCOPED_TRACE(aSaves ? "A saves" : "A cancels");
        TempDir dir;
        const QString path = copyCreatedFile(dir);
        RecordCopy a(Database::open(path, defaultDatabasePassword()));
        Database& db = *a.ctx.st.db;
        db.execute(QStringLiteral("INSERT INTO kvarely (id, kvarel) VALUES (1, 'první')"));

        frmKvarely* w = a.openNew();
        ASSERT_TRUE(w);
        ASSERT_EQ(a.ctx.st.KvarId, 2);
        a.addTask(QStringLiteral("úkol A"));
        // Stored at once, under a number above every kvarel number.
        ASSERT_EQ(db.scalar(QStringLiteral("SELECT group_concat(ukol) FROM ukoly WHERE id_kvarelu > 32767")).toString(),
                  QStringLiteral("úkol A"));
        ASSERT_EQ(tasksOf(db, 2), QStringList{});

        auto b = startChild(QStringLiteral("saveNewKvarel"), {path});
        const QStringList out = finish(*b);
        ASSERT_EQ(b->exitCode(), 0) << out.join('\n').toStdString();
        EXPECT_EQ(out, (QStringList{"reserved 2", "lists úkol B", "saved yes", "messages:"}));
        // B took the number; A's window still lists only its own task.
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT kvarel FROM kvarely WHERE id = 2")).toString(), "kvarel B");
        EXPECT_EQ(a.listedTasks(*w), QStringList{"úkol A"});

        if (aSaves) {
            RecordCopy::fillRequired(*w, QStringLiteral("kvarel A"));
            w->cmdUlozit.userClick();
        } else {
            w->cmdStorno.userClick();
        }
        ASSERT_FALSE(a.ctx.forms.isLoaded(frmKvarely::kName));
        EXPECT_TRUE(a.dialogs.messages().empty());
        EXPECT_EQ(tasksOf(db, 2), QStringList{"úkol B"});
        if (aSaves) {
            EXPECT_EQ(db.scalar(QStringLiteral("SELECT kvarel FROM kvarely WHERE id = 3")).toString(), "kvarel A");
            EXPECT_EQ(tasksOf(db, 3), QStringList{"úkol A"});
        } else {
            EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM ukoly WHERE ukol = 'úkol A'")).toInt(), 0);
        }
    }
}

}  // namespace
}  // namespace zrv::test
