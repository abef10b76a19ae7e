// Windows that load several statements' worth of data while another copy of
// the program, a real process, saves that data again and again: every load
// shows the file as one save left it, never parts of two saves, and a window
// loaded meanwhile and saved later stores what it showed.
#include "common/AppState.h"
#include "evaluation/HodnoceniFixture.h"
#include "evaluation/HodnoceniSave.h"
#include "evaluation/HodnoceniVForms.h"
#include "evaluation/PrepocitatVse.h"
#include "evaluation/frmHodnoceniV.h"
#include "register/KvarelFixture.h"
#include "settings/SavedSettings.h"
#include "support/ChildProcess.h"

#include <QFile>
#include <QRegularExpression>
#include <QThread>

#include <functional>

namespace zrv::test {
namespace {

using M = HodnoceniModel;

// The other copy's side: from each "go" on its input it says "saving" and
// saves again and again until the file `stop` exists, then says "stopped".
// At the end of its input it says "saves <number>". Saves one right after
// another, with no pause at all, would keep this copy's reads waiting for
// their turn: a pause of 2 ms follows each.
int saveOnRequest(const QString& stop, const std::function<void(int n)>& save) {
    int n = 0;
    try {
        while (hear()) {
            say(QStringLiteral("saving"));
            do {
                save(++n);
                QThread::msleep(2);
            } while (!QFile::exists(stop));
            say(QStringLiteral("stopped"));
        }
    } catch (const std::exception& e) {
        say(QStringLiteral("error ") + QString::fromUtf8(e.what()));
        return 2;
    }
    say(QStringLiteral("saves %1").arg(n));
    return 0;
}

// This copy's side of the other copy: started on a file, let go, stopped.
class SavingCopy {
public:
    SavingCopy(const QString& role, const QString& file) : child_(startChild(role, {file, stop_})) {}

    // Returns once the other copy is saving.
    bool go() {
        QFile::remove(stop_);
        tell(*child_, QStringLiteral("go"));
        return waitForLine(*child_, QStringLiteral("saving"));
    }
    // Returns once the other copy's last save has ended.
    bool stop() {
        QFile f(stop_);
        return f.open(QIODevice::WriteOnly) && waitForLine(*child_, QStringLiteral("stopped"));
    }
    // Its exit code and what it said at the end.
    std::pair<int, QStringList> finish() {
        child_->closeWriteChannel();
        QStringList out = test::finish(*child_);
        return {child_->exitCode(), out};
    }

private:
    TempDir dir_;
    const QString stop_ = dir_.path(QStringLiteral("stop"));
    std::unique_ptr<QProcess> child_;
};

// The loads that showed parts of two saves: how many, and the first of them.
struct TornLoads {
    int count = 0;
    QString first;
    void add(const QString& shown) {
        if (++count == 1) first = shown;
    }
};

// The evaluation types the other copy shuffles, and each one's seven boxes:
// its grades, its coefficient and its abbreviation.
const QStringList kTypeNames{QStringLiteral("Alfa"), QStringLiteral("Beta"), QStringLiteral("Gama")};

QStringList boxesOfType(const QString& name) {
    QStringList boxes;
    for (int j = 1; j <= 5; ++j)
        boxes << QStringLiteral("%1 %2").arg(name).arg(j);
    return boxes << QString::number(11 + kTypeNames.indexOf(name)) << name.left(3).toUpper();
}

void fillType(M& m, int t, const QString& name) {
    const QStringList boxes = boxesOfType(name);
    for (int j = 1; j <= M::kRows; ++j)
        m.setText(M::cr(t, j), boxes.at(j - 1));
}

// Each tab of the scales as "name: box 1 | … | box 7".
QStringList tabsWithBoxes(const QStringList& tabs, const std::function<QString(int cr)>& box) {
    QStringList out;
    for (int t = 1; t <= tabs.size(); ++t) {
        QStringList boxes;
        for (int j = 1; j <= M::kRows; ++j)
            boxes << box(M::cr(t, j));
        out << tabs.at(t - 1) + QStringLiteral(": ") + boxes.join(QStringLiteral(" | "));
    }
    return out;
}

// A state the other copy stores: two or three of the types, each name over
// its own boxes.
bool isStoredState(const QStringList& tabs) {
    if (tabs.size() < 2 || tabs.size() > 3) return false;
    for (const QString& tab : tabs) {
        const QString name = tab.section(QStringLiteral(": "), 0, 0);
        if (!kTypeNames.contains(name) || tabs.count(tab) > 1) return false;
        if (tab != name + QStringLiteral(": ") + boxesOfType(name).join(QStringLiteral(" | "))) return false;
    }
    return true;
}

// The other copy's scales window, saving again and again: it removes the
// first type, and at the next save adds it back after the others with its
// own boxes, so that the number and the order of the types change with every
// save.
ZRV_CHILD_ROLE(reshuffleScales) {
    AppState st;
    st.db = Database::open(args.at(0), defaultDatabasePassword());
    logInAdministrator(st);
    Database* db = st.db.get();
    return saveOnRequest(args.at(1), [&](int) {
        M m(st);
        m.load(*db);
        if (m.typeCount() == kTypeNames.size()) {
            m.select(1);
            m.remove();
        } else {
            for (const QString& name : kTypeNames)
                if (!m.tabs().contains(name) && m.add(name)) fillType(m, m.typeCount(), name);
        }
        if (!writeScales(st, Right::Scales, m, QDate::currentDate()))
            throw std::runtime_error("the scales right was refused");
        m.close();
    });
}

// The three types in place of whatever the scales hold.
void storeTypes(Database& db, AppState& st) {
    M m(st);
    m.load(db);
    while (m.typeCount() > 0) {
        m.select(1);
        m.remove();
    }
    for (const QString& name : kTypeNames)
        if (m.add(name)) fillType(m, m.typeCount(), name);
    EXPECT_TRUE(writeScales(st, Right::Scales, m, QDate::currentDate()));
    m.close();
}

// The types' names in an order a save of the other copy leaves: two or
// three of them, each after the one before it in the round Alfa, Beta, Gama.
bool isStoredOrder(const QStringList& names) {
    if (names.size() < 2 || names.size() > 3) return false;
    for (int i = 0; i < names.size(); ++i) {
        const qsizetype at = kTypeNames.indexOf(names.at(i));
        if (at < 0) return false;
        if (i > 0 && kTypeNames.at((kTypeNames.indexOf(names.at(i - 1)) + 1) % 3) != names.at(i)) return false;
    }
    return true;
}

class EvaluationLoadTest : public HodnoceniTest {
protected:
    void storeTypes() { test::storeTypes(db(), ctx.st); }
    QStringList shown(frmHodnoceni& w) {
        return tabsWithBoxes(w.tbsHodnoceni.tabs(), [&](int cr) { return w.txtPopis(cr).text(); });
    }
    QStringList stored() {
        AppState st;
        M m(st);
        m.load(db());
        return tabsWithBoxes(m.tabs(), [&](int cr) { return m.text(cr); });
    }
};

TEST_F(EvaluationLoadTest, EachLoadShowsOneSaveOfAnotherCopyAndItsSaveStoresWhatItShowed) {
    storeTypes();
    SavingCopy other(QStringLiteral("reshuffleScales"), db().path());
    // Each round this copy opens the window again and again while the other
    // copy saves; the window of the round's last load (or of a load that
    // showed parts of two saves) stays open until the other copy has
    // stopped, and is then saved unchanged.
    constexpr int kRounds = 25;
    constexpr int kLoadsPerRound = 20;
    TornLoads torn;
    int loads = 0;
    for (int r = 1; r <= kRounds; ++r) {
        SCOPED_TRACE(r);
        ASSERT_TRUE(other.go());
        frmHodnoceni* w = nullptr;
        for (int l = 1; l <= kLoadsPerRound; ++l) {
            if (w) w->cmdStorno.userClick();
            ASSERT_FALSE(isOpen());
            w = open();
            ASSERT_TRUE(w);
            ++loads;
            if (!isStoredState(shown(*w))) {
                torn.add(shown(*w).join('\n'));
                break;
            }
        }
        ASSERT_TRUE(other.stop());
        const QStringList held = shown(*w);
        w->cmdUlozit.userClick();
        if (isOpen()) {
            ADD_FAILURE() << "the save refused the window it loaded:\n" << held.join('\n').toStdString();
            w->cmdStorno.userClick();
        }
        const QStringList now = stored();
        EXPECT_TRUE(isStoredState(now)) << now.join('\n').toStdString();
        EXPECT_EQ(now.join('\n').toStdString(), held.join('\n').toStdString());
        // A mix stored is not the next round's start.
        if (!isStoredState(now)) storeTypes();
    }
    const auto [exitCode, out] = other.finish();
    ASSERT_EQ(exitCode, 0) << out.join('\n').toStdString();
    EXPECT_EQ(torn.count, 0) << "of " << loads << " loads; the first:\n" << torn.first.toStdString();
    RecordProperty("otherCopy", out.join(' ').toStdString());
}

// The other copy restores two saved evaluation settings in turn; each
// replaces the scales and the algorithm slots together.
ZRV_CHILD_ROLE(restoreEvaluations) {
    auto db = Database::open(args.at(0), defaultDatabasePassword());
    return saveOnRequest(args.at(1), [&](int n) {
        Database::Transaction tx(*db);
        restoreEvaluation(*db, kOwnKind, n % 2 ? QStringLiteral("druhé") : QStringLiteral("první"));
        PrepocitatVse(*db);
        tx.commit();
    });
}

// The abbreviations of a text, in order.
QStringList abbreviationsIn(const QString& text) {
    return text.split(QRegularExpression(QStringLiteral("[^A-Z]+")), Qt::SkipEmptyParts);
}

TEST_F(EvaluationLoadTest, TheAlgorithmEditorOffersTheAbbreviationsOfTheSlotsItShows) {
    registerHodnoceniVForms(ctx);
    writeSetting(db(), kOwnKind, QStringLiteral("první"), {{}, true});
    for (const auto& [cr, abbreviation] : {std::pair{7, "DEL"}, {17, "EPS"}, {27, "ZET"}})
        db().execute(QStringLiteral("UPDATE hodnoceni SET popis = ? WHERE cr = ?"), {abbreviation, cr});
    db().execute(QStringLiteral("UPDATE vypocet SET algoritmus = 'DEL*EPS/ZET' WHERE cr = '1'"));
    writeSetting(db(), kOwnKind, QStringLiteral("druhé"), {{}, true});

    SavingCopy other(QStringLiteral("restoreEvaluations"), db().path());
    ASSERT_TRUE(other.go());
    constexpr int kLoads = 1000;
    TornLoads torn;
    for (int l = 1; l <= kLoads; ++l) {
        auto* w = dynamic_cast<frmHodnoceniV*>(ctx.forms.show(frmHodnoceniV::kName));
        ASSERT_TRUE(w);
        QStringList offered;
        for (const QString& item : w->cmbHodnoceni.items())
            offered << item.mid(20).trimmed();
        const QStringList slot = abbreviationsIn(w->txtVypocet(1).text());
        if (offered != slot) torn.add(w->txtVypocet(1).text() + QStringLiteral(" offered ") + offered.join(' '));
        w->cmdStorno_Click();
        ASSERT_FALSE(ctx.forms.isLoaded(frmHodnoceniV::kName));
    }
    ASSERT_TRUE(other.stop());
    const auto [exitCode, out] = other.finish();
    ASSERT_EQ(exitCode, 0) << out.join('\n').toStdString();
    EXPECT_EQ(torn.count, 0) << "of " << kLoads << " loads; the first: " << torn.first.toStdString();
    RecordProperty("otherCopy", out.join(' ').toStdString());
}

// The other copy saves kvarel 1 again and again, its row and its regulation
// entries together as the record window's save writes them: save n stores the
// text "K v<n>" and the entries "E1 v<n>" … up to 1 + n % 3 of them.
ZRV_CHILD_ROLE(resaveKvarel) {
    auto db = Database::open(args.at(0), defaultDatabasePassword());
    return saveOnRequest(args.at(1), [&](int n) {
        Database::Transaction tx(*db);
        db->execute(QStringLiteral("UPDATE kvarely SET kvarel = ? WHERE id = 1"), {QStringLiteral("K v%1").arg(n)});
        db->execute(QStringLiteral("DELETE FROM legislativa WHERE id_kvarelu = 1"));
        for (int e = 1; e <= 1 + n % 3; ++e)
            db->execute(QStringLiteral("INSERT INTO legislativa (id_kvarelu, predpis, paragraf, odstavec, pozadavek) "
                                       "VALUES (1, 'Zákon', '1', '2', ?)"),
                        {QStringLiteral("E%1 v%2").arg(e).arg(n)});
        tx.commit();
    });
}

class RecordLoadTest : public KvarelTest {};

// A new kvarel's grades tab is labelled with the types of one save of the
// scales: as many labels as types, each with its type's name.
TEST_F(RecordLoadTest, ANewKvarelIsLabelledWithTheTypesOfOneSave) {
    storeTypes(db(), ctx.st);
    SavingCopy other(QStringLiteral("reshuffleScales"), db().path());
    ASSERT_TRUE(other.go());
    constexpr int kLoads = 1000;
    TornLoads torn;
    for (int l = 1; l <= kLoads; ++l) {
        frmKvarely* w = open(QStringLiteral("novy"));
        ASSERT_TRUE(w);
        QStringList labels;
        for (int i = 1; i <= 10; ++i)
            if (w->lblHodnoceni[i]->visible()) labels << w->lblHodnoceni[i]->caption();
        if (!isStoredOrder(labels)) torn.add(labels.join(QStringLiteral(", ")));
        w->cmdStorno.userClick();
        ASSERT_FALSE(isOpen());
    }
    ASSERT_TRUE(other.stop());
    const auto [exitCode, out] = other.finish();
    ASSERT_EQ(exitCode, 0) << out.join('\n').toStdString();
    EXPECT_EQ(torn.count, 0) << "of " << kLoads << " loads; the first: " << torn.first.toStdString();
    RecordProperty("otherCopy", out.join(' ').toStdString());
}

TEST_F(RecordLoadTest, TheRecordWindowShowsARowWithTheEntriesOfItsOwnSave) {
    addFullKvarel(1, QStringLiteral("K v0"));
    addEntry(1, QStringLiteral("Zákon"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("E1 v0"));
    SavingCopy other(QStringLiteral("resaveKvarel"), db().path());
    ASSERT_TRUE(other.go());
    constexpr int kLoads = 400;
    TornLoads torn;
    for (int l = 1; l <= kLoads; ++l) {
        frmKvarely* w = open(QStringLiteral("zobrazit"), 1);
        ASSERT_TRUE(w);
        const int n = w->txtKvarel.text().section(QStringLiteral(" v"), 1).toInt();
        QStringList expected, entries;
        for (int e = 1; e <= 1 + n % 3; ++e)
            expected << QStringLiteral("E%1 v%2").arg(e).arg(n);
        for (int e = 1; e <= w->pocetZaznamu; ++e)
            entries << w->entries.pozadavek[e];
        if (entries != expected) torn.add(w->txtKvarel.text() + QStringLiteral(" with ") + entries.join(", "));
        w->cmdStorno.userClick();
        ASSERT_FALSE(isOpen());
    }
    ASSERT_TRUE(other.stop());
    const auto [exitCode, out] = other.finish();
    ASSERT_EQ(exitCode, 0) << out.join('\n').toStdString();
    EXPECT_EQ(torn.count, 0) << "of " << kLoads << " loads; the first: " << torn.first.toStdString();
    RecordProperty("otherCopy", out.join(' ').toStdString());
}

}  // namespace
}  // namespace zrv::test
