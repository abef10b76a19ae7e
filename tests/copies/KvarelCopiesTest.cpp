// The record window's save while another copy of the program, a real process,
// saves the scales or renames what kvarely hold.
#include "codelists/CodeList.h"
#include "codelists/CodeListSave.h"
#include "common/AppState.h"
#include "evaluation/HodnoceniModel.h"
#include "evaluation/HodnoceniSave.h"
#include "evaluation/NumberText.h"
#include "evaluation/Scales.h"
#include "evaluation/Significance.h"
#include "register/KvarelFixture.h"
#include "support/ChildProcess.h"

#include <QThread>

namespace zrv::test {
namespace {

using M = HodnoceniModel;

// The scales window's save of another copy: for each line "go" on its input,
// the coefficient of the first type alternates between 10 and 20 and every
// kvarel is recalculated, in one transaction; says "saving <n>" as it starts.
ZRV_CHILD_ROLE(saveScalesOnRequest) {
    try {
        AppState st;
        st.db = Database::open(args.at(0), defaultDatabasePassword());
        logInAdministrator(st);
        for (int n = 1; hear(); ++n) {
            M scales(st);
            scales.load(*st.db);
            scales.setText(M::cr(1, M::kCoefficient), n % 2 ? QStringLiteral("20") : QStringLiteral("10"));
            say(QStringLiteral("saving %1").arg(n));
            if (!writeScales(st, Right::Scales, scales, QDate::currentDate())) {
                say(QStringLiteral("refused"));
                return 3;
            }
        }
        return 0;
    } catch (const std::exception& e) {
        say(QStringLiteral("error ") + QString::fromUtf8(e.what()));
        return 2;
    }
}

// Another copy renames what kvarely hold and every kvarel follows: the
// centre args[1] to args[2] in the code-list window ("stredisko"), or the
// grade text args[1] of the first type to args[2] in the scales window
// ("grade").
ZRV_CHILD_ROLE(renameHeldText) {
    std::shared_ptr<Database> db = Database::open(args.at(0), defaultDatabasePassword());
    const QString kind = args.at(1), from = args.at(2), to = args.at(3);
    if (kind == QLatin1String("stredisko")) {
        MemorySettingsStore settings;
        ScriptedDialogs dialogs;
        Context ctx(settings, dialogs);
        ctx.st.db = db;
        logInAdministrator(ctx.st);
        const qint64 row = db->scalar("SELECT rowid FROM strediska WHERE stredisko = ?", {from}).toLongLong();
        dialogs.expectMessage(QString(), Answer::Yes, true);  // the rename question
        const SaveOutcome o = saveCodeListItem(ctx, codeLists()[0], {WindowAction::Upravit, from, row, to});
        return o == SaveOutcome::Saved ? 0 : 3;
    }
    AppState st;
    st.db = db;
    logInAdministrator(st);
    M scales(st);
    scales.load(*db);
    for (int j = 1; j <= 5; ++j)
        if (scales.text(M::cr(1, j)) == from) scales.setText(M::cr(1, j), to);
    return writeScales(st, Right::Scales, scales, QDate::currentDate()) ? 0 : 4;
}

class KvarelCopiesTest : public KvarelTest {
protected:
    // Kvarely 1..n, each complete and computable on the created scales.
    void addKvarely(int n) {
        Database::Transaction tx(db());
        for (int id = 1; id <= n; ++id)
            addFullKvarel(id, QStringLiteral("Kvarel %1").arg(id));
        tx.commit();
    }

    // Opens kvarel 1 for editing, types the notes and saves; true when the
    // window closed.
    bool saveNotes(const QString& notes) {
        frmKvarely* w = open(QStringLiteral("upravit"), 1);
        if (!w) return false;
        w->txtPoznamky.setText(notes);
        w->cmdUlozit.userClick();
        return !isOpen();
    }

    // The stored klasifikace of kvarel 1 and the value its stored grades give
    // on the stored scales, read in one snapshot.
    std::pair<double, double> storedAndComputed() {
        Database::Transaction snapshot(db());
        const Rows row = db().query(QStringLiteral("SELECT * FROM kvarely WHERE id = 1"));
        QStringList grades;
        for (int i = 1; i <= 10; ++i)
            grades << row.text(0, QStringLiteral("hodnoceni%1").arg(i));
        const std::optional<double> v = significance(Scales::load(db()), activeAlgorithm(db()), grades);
        return {row.value(0, "klasifikace").toDouble(), v ? double(*singlePrecision(*v)) : 0.0};
    }
};

TEST_F(KvarelCopiesTest, ASavedKvarelHoldsTheSignificanceOfTheScalesInForceAtItsWrite) {
    addKvarely(1500);
    auto scales = startChild("saveScalesOnRequest", {db().path()});
    // Each round the other copy starts its save and this copy's user presses
    // "Uložit" while it runs.
    constexpr int kRounds = 20;
    int disagreements = 0;
    for (int r = 1; r <= kRounds; ++r) {
        SCOPED_TRACE(r);
        tell(*scales, QStringLiteral("go"));
        ASSERT_TRUE(waitForLine(*scales, QStringLiteral("saving %1").arg(r)));
        ASSERT_TRUE(saveNotes(QStringLiteral("kolo %1").arg(r)));
        const auto [stored, computed] = storedAndComputed();
        if (stored != computed) ++disagreements;
    }
    scales->closeWriteChannel();
    const QStringList out = finish(*scales);
    ASSERT_EQ(scales->exitCode(), 0) << out.join('\n').toStdString();
    EXPECT_EQ(disagreements, 0) << "of " << kRounds << " rounds";
}

TEST_F(KvarelCopiesTest, AFieldLeftAloneKeepsWhatAnotherCopyRenamedMeanwhile) {
    const struct {
        const char* kind;
        const char* column;
        QString from, to;
    } cases[] = {
        {"stredisko", "stredisko", QStringLiteral("Dílna"), QStringLiteral("Dílna sever")},
        {"grade", "hodnoceni1", QStringLiteral("často"), QStringLiteral("velmi často")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        db().execute(QStringLiteral("DELETE FROM kvarely"));
        db().execute(QStringLiteral("DELETE FROM strediska"));
        db().execute(QStringLiteral("INSERT INTO strediska (stredisko) VALUES ('Dílna')"));
        addKvarely(3);
        frmKvarely* w = open(QStringLiteral("upravit"), 1);
        ASSERT_TRUE(w);

        auto other = startChild("renameHeldText", {db().path(), c.kind, c.from, c.to});
        const QStringList out = finish(*other);
        ASSERT_EQ(other->exitCode(), 0) << out.join('\n').toStdString();
        ASSERT_EQ(count(QStringLiteral("SELECT count(*) FROM kvarely WHERE %1 = ?").arg(c.column), {c.to}), 3);

        w->txtPoznamky.setText(QStringLiteral("poznámka B"));
        w->cmdUlozit.userClick();
        ASSERT_FALSE(isOpen());
        EXPECT_EQ(field(1, c.column).toString(), c.to);
        EXPECT_EQ(field(1, "poznamky").toString(), QStringLiteral("poznámka B"));
        EXPECT_EQ(field(1, "muzivatel").toString(), QStringLiteral("Administrator"));
        const auto [stored, computed] = storedAndComputed();
        EXPECT_EQ(stored, computed);
        EXPECT_EQ(stored, 240.0);
    }
}

}  // namespace
}  // namespace zrv::test
