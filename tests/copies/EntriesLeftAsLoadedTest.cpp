// The regulation entries of a kvarel open in this copy's record window while
// another copy of the program, a real process, edits them: a save that leaves
// the entries as loaded leaves every stored row as it is (its number, its
// texts with their trailing blanks, its order), whatever the other copy
// saved, also when the user may not modify the entries or loses that right
// while the save asks; a save that edits the entries writes this window's.
#include "copies/RecordCopy.h"
#include "register/KvarelFixture.h"
#include "security/Right.h"
#include "support/ChildProcess.h"

namespace zrv::test {
namespace {

// The other copy: the administrator at another desk works on kvarel 1 on the
// commands of its input, one a line, each answered with one line:
//   "pozadavek N T"  gives entry N the requirement T and saves -> "saved" or "kept open"
//   "pridat"         appends an entry of "Zákon o odpadech" and saves
//   "vymazat"        removes every entry and saves
//   "pravo G P"      takes right P from the group G           -> "taken"
// At the end of its input it says every message it was shown.
ZRV_CHILD_ROLE(entryEditor) {
    RecordCopy copy(Database::open(args.at(0), defaultDatabasePassword()));
    ScriptedDialogs& dialogs = copy.dialogs;
    dialogs.whileAsked = [&dialogs](const Message& m) { dialogs.expectMessage(m.text); };
    Database& db = *copy.ctx.st.db;
    while (const std::optional<QString> line = hear()) {
        const QStringList words = line->split(QLatin1Char(' '));
        const QString command = words.value(0);
        if (command == QLatin1String("pravo")) {
            QString prava =
                db.scalar(QStringLiteral("SELECT prava FROM skupiny WHERE skupina = ?"), {words.value(1)}).toString();
            prava[words.value(2).toInt() - 1] = QLatin1Char('0');
            db.execute(QStringLiteral("UPDATE skupiny SET prava = ? WHERE skupina = ?"), {prava, words.value(1)});
            say(QStringLiteral("taken"));
            continue;
        }
        frmKvarely* w = copy.open(QStringLiteral("upravit"), 1);
        if (!w) return 2;
        w->selectTab(3);
        if (command == QLatin1String("pozadavek")) {
            for (int n = 1; n < words.value(1).toInt(); ++n)
                w->cmbNext.userClick();
            w->txtPozadavek.userEdit(words.mid(2).join(QLatin1Char(' ')));
        } else if (command == QLatin1String("pridat")) {
            w->cmbNovy.userClick();
            w->cmbPredpis.userPick(int(w->cmbPredpis.items().indexOf(QStringLiteral("Zákon o odpadech"))));
            w->txtParagraf.userEdit(QStringLiteral("7"));
            w->txtPozadavek.userEdit(QStringLiteral("B-nový"));
        } else if (command == QLatin1String("vymazat")) {
            while (w->pocetZaznamu > 0)
                w->cmbVymazat.userClick();
        } else {
            return 3;
        }
        w->cmdUlozit.userClick();
        say(copy.record() ? QStringLiteral("kept open") : QStringLiteral("saved"));
    }
    QStringList shown;
    for (const Message& m : dialogs.messages())
        shown << m.text;
    say(QStringLiteral("messages:") + shown.join(QLatin1Char('|')));
    return 0;
}

const QString kCopyQuestion = QStringLiteral("Přejete si vytvořit 'nesplněnou' kopii kvarelu ?");

// Kvarel 1 has two entries, stored as the save stores them: the first with a
// section of 10 characters (no room for the trailing blank); kvarel 2 has
// one. The user "eva" of the group "sklad" works in this copy.
class EntriesTest : public KvarelTest {
protected:
    void resetFile(bool entriesRight) {
        for (const char* table : {"kvarely", "legislativa", "predpisy"})
            db().execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        db().execute(QStringLiteral("DELETE FROM uzivatele WHERE uzivatel = 'eva'"));
        db().execute(QStringLiteral("DELETE FROM skupiny WHERE skupina = 'sklad'"));
        addFullKvarel(1, QStringLiteral("první"));
        addFullKvarel(2, QStringLiteral("druhý"));
        addEntry(1, QStringLiteral("Zákon o vodách"), QStringLiteral("1234567890"), QStringLiteral("a "),
                 QStringLiteral("pozadavek1 "));
        addEntry(2, QStringLiteral("Zákon o vodách"), QStringLiteral("3 "), QStringLiteral(" "),
                 QStringLiteral("druhého "));
        addEntry(1, QStringLiteral("Zákon o ovzduší"), QStringLiteral("5 "), QStringLiteral("b "),
                 QStringLiteral("pozadavek2 "));
        addItems(
            QStringLiteral("predpisy"), QStringLiteral("predpis"),
            {QStringLiteral("Zákon o vodách"), QStringLiteral("Zákon o ovzduší"), QStringLiteral("Zákon o odpadech")});
        QString prava(64, QLatin1Char('0'));
        for (int p = position(Right::ModifyItem); p <= position(Right::ModifyDocuments); ++p)
            if (entriesRight || p != position(Right::ModifyRegulationEntries)) prava[p - 1] = QLatin1Char('1');
        db().execute(QStringLiteral("INSERT INTO skupiny (skupina, prava) VALUES ('sklad', ?)"), {prava});
        db().execute(QStringLiteral("INSERT INTO uzivatele (uzivatel, heslo, skupina) VALUES ('eva', 'x', 'sklad')"));
        ctx.st.AktUzivatel = QStringLiteral("eva");
    }

    // Every row of legislativa with its row number, texts quoted as stored,
    // one a line.
    std::string entryRows() {
        const Rows r = db().query(QStringLiteral("SELECT rowid, * FROM legislativa ORDER BY rowid"));
        QStringList out;
        for (int i = 0; i < r.count(); ++i) {
            QStringList cells;
            for (const QVariant& v : r.row(i))
                cells << QLatin1Char('"') + v.toString() + QLatin1Char('"');
            out << cells.join(QLatin1Char(','));
        }
        return out.join(QLatin1Char('\n')).toStdString();
    }
    // Kvarel `id`'s entries as "predpis/paragraf/odstavec/pozadavek", in
    // order, one a line.
    std::string entriesOf(int id) {
        const Rows r = db().query(
            QStringLiteral("SELECT predpis, paragraf, odstavec, pozadavek FROM legislativa WHERE id_kvarelu = ? "
                           "ORDER BY rowid"),
            {id});
        QStringList out;
        for (int i = 0; i < r.count(); ++i)
            out << QStringList{r.value(i, 0).toString(), r.value(i, 1).toString(), r.value(i, 2).toString(),
                               r.value(i, 3).toString()}
                       .join(QLatin1Char('/'));
        return out.join(QLatin1Char('\n')).toStdString();
    }
};

// What the other copy does while this copy's window stands open on kvarel 1.
enum class Other { Nothing, ChangesEntry1, AddsEntry, DeletesAll };

// What this copy's user does.
enum class User {
    ChangesNotes,         // the notes alone
    FulfilsWithoutRight,  // the notes and a fulfilment date, without the entries' right; "Ano" to the copy
    FulfilsRightTaken,    // the notes, entry 2 and a fulfilment date; the other copy takes the entries'
                          // right while the copy question is open; "Ano"
    ChangesEntry2,        // the notes and entry 2's requirement
};

TEST_F(EntriesTest, ASaveLeavesTheEntriesAsStoredUnlessItEditedThem) {
    const struct {
        const char* label;
        Other other;
        User user;
    } cases[] = {
        {"nobody else, notes", Other::Nothing, User::ChangesNotes},
        {"other changes entry 1, notes", Other::ChangesEntry1, User::ChangesNotes},
        {"other adds an entry, notes", Other::AddsEntry, User::ChangesNotes},
        {"other deletes every entry, notes", Other::DeletesAll, User::ChangesNotes},
        {"other changes entry 1, no right to the entries", Other::ChangesEntry1, User::FulfilsWithoutRight},
        {"other changes entry 1, the right taken at the question", Other::ChangesEntry1, User::FulfilsRightTaken},
        {"other changes entry 1, entry 2 edited", Other::ChangesEntry1, User::ChangesEntry2},
    };
    const QString entriesRight = QString::number(position(Right::ModifyRegulationEntries));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        resetFile(c.user != User::FulfilsWithoutRight);
        const std::string stored = entryRows();
        frmKvarely* w = open(QStringLiteral("upravit"), 1);
        ASSERT_TRUE(w);
        ASSERT_EQ(w->pocetZaznamu, 2);

        auto other = startChild(QStringLiteral("entryEditor"), {db().path()});
        const char* command = c.other == Other::ChangesEntry1 ? "pozadavek 1 B-pozadavek"
                              : c.other == Other::AddsEntry   ? "pridat"
                              : c.other == Other::DeletesAll  ? "vymazat"
                                                              : nullptr;
        if (command) {
            ASSERT_EQ(ask(*other, QLatin1String(command)), QStringLiteral("saved"));
        }
        const std::string otherSaved = entryRows();
        ASSERT_EQ(otherSaved == stored, command == nullptr);

        w->txtPoznamky.userEdit(QStringLiteral("poznámka A"));
        if (c.user == User::FulfilsRightTaken || c.user == User::ChangesEntry2) {
            w->selectTab(3);
            w->cmbNext.userClick();
            w->txtPozadavek.userEdit(QStringLiteral("A-pozadavek"));
        }
        const bool fulfils = c.user == User::FulfilsWithoutRight || c.user == User::FulfilsRightTaken;
        if (fulfils) {
            w->medSplneno.setText(QStringLiteral("01.02.2030"));
            dialogs.expectMessage(kCopyQuestion, Answer::Yes);
        }
        if (c.user == User::FulfilsRightTaken)
            dialogs.whileAsked = [&](const Message& m) {
                if (m.text == kCopyQuestion) {
                    EXPECT_EQ(ask(*other, QStringLiteral("pravo sklad ") + entriesRight), QStringLiteral("taken"));
                }
            };
        w->cmdUlozit.userClick();
        dialogs.whileAsked = nullptr;
        EXPECT_TRUE(dialogs.done());
        EXPECT_FALSE(isOpen());
        other->closeWriteChannel();
        const QStringList out = finish(*other);
        ASSERT_EQ(other->exitCode(), 0) << out.join('\n').toStdString();
        EXPECT_EQ(out, QStringList{"messages:"});

        // The user's edit was saved.
        EXPECT_EQ(field(1, "poznamky").toString(), QStringLiteral("poznámka A"));
        EXPECT_EQ(field(1, "muzivatel").toString(), QStringLiteral("eva"));
        if (c.user == User::ChangesEntry2) {
            // This window's entries stand, the other copy's change gone.
            EXPECT_EQ(entriesOf(1),
                      "Zákon o vodách/1234567890/a /pozadavek1 \n"
                      "Zákon o ovzduší/5 /b /A-pozadavek ");
            EXPECT_EQ(entriesOf(2), "Zákon o vodách/3 / /druhého ");
        } else {
            EXPECT_EQ(entryRows(), otherSaved);
        }
        if (fulfils) {
            // The unfulfilled copy, kvarel 3, has no entries.
            EXPECT_EQ(field(3, "kvarel").toString(), QStringLiteral("první"));
            EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM legislativa WHERE id_kvarelu = 3")), 0);
        }
    }
}

// A new kvarel's save replaces whatever rows stand under the number it takes
// (rows of a file made elsewhere) with its own entries, also with none, and
// with as many as the window holds.
TEST_F(EntriesTest, ANewKvarelWritesItsEntriesUnderItsNumber) {
    for (const int typed : {0, 1, frmKvarely::kMaxEntries}) {
        SCOPED_TRACE(typed);
        resetFile(true);
        addEntry(3, QStringLiteral("Zákon o odpadech"), QStringLiteral("9 "), QStringLiteral(" "),
                 QStringLiteral("cizí "));
        const std::string others = entriesOf(1) + "\n" + entriesOf(2);
        frmKvarely* w = open(QStringLiteral("novy"));
        ASSERT_TRUE(w);
        RecordCopy::fillRequired(*w, QStringLiteral("třetí"));
        w->selectTab(3);
        QStringList expected;
        for (int n = 1; n <= typed; ++n) {
            w->cmbNovy.userClick();
            pick(w->cmbPredpis, QStringLiteral("Zákon o vodách"));
            w->txtPozadavek.userEdit(QStringLiteral("nový %1").arg(n));
            expected << QStringLiteral("Zákon o vodách/ / /nový %1 ").arg(n);
        }
        ASSERT_EQ(w->pocetZaznamu, typed);
        w->cmdUlozit.userClick();
        EXPECT_TRUE(dialogs.done());
        ASSERT_FALSE(isOpen());
        EXPECT_EQ(field(3, "kvarel").toString(), QStringLiteral("třetí"));
        EXPECT_EQ(entriesOf(3), expected.join(QLatin1Char('\n')).toStdString());
        EXPECT_EQ(entriesOf(1) + "\n" + entriesOf(2), others);
    }
}

}  // namespace
}  // namespace zrv::test
