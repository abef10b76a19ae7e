// The record window's save rule by rule, on real files: what another copy
// stored meanwhile, what counts as a change, which edit runs the duplicate
// test, the rights of the parts, the copy question and the dates it takes.
#include "KvarelFixture.h"

#include "common/Dates.h"

#include <functional>

namespace zrv::test {
namespace {

class SaveKeepsTest : public KvarelTest {
protected:
    void save(frmKvarely* w) { w->cmdUlozit.userClick(); }
};

// Every field the save keeps: another copy changes it while the window is
// open and the user edits another field; the other copy's value stays.
TEST_F(SaveKeepsTest, EveryFieldLeftAloneKeepsWhatAnotherCopyStored) {
    std::vector<std::pair<QString, QVariant>> columns = {
        {"stredisko", "Sklad"},  {"cinnost", "Výroba"},      {"slozka", "Ovzduší"},
        {"kvarel", "cizí text"}, {"dopad", "Hluk"},          {"monitoring", "Ročně"},
        {"cil", "cizí cíl"},     {"hodnota", "5 mg"},        {"zdroje", "rozpočet"},
        {"vlastnik", "Dvořák"},  {"termin", "2031-01-01"},   {"splneno", "2030-02-03"},
        {"poznamky", "cizí"},    {"dokumenty", "cizi.pdf#"}, {"vazba", -1},
    };
    // The grades of the three evaluation types in use.
    for (int i = 1; i <= 3; ++i)
        columns.push_back({QStringLiteral("hodnoceni%1").arg(i), QStringLiteral("cizí %1").arg(i)});
    for (const auto& [column, value] : columns) {
        SCOPED_TRACE(column.toStdString());
        db().execute(QStringLiteral("DELETE FROM kvarely"));
        addFullKvarel(1);
        frmKvarely* w = open(QStringLiteral("upravit"), 1);
        ASSERT_TRUE(w);
        // Another copy's edit stamps the kvarel as changed, as every save does.
        db().execute(
            QStringLiteral("UPDATE kvarely SET %1 = ?, muzivatel = 'kolega', mdatum = '2031-01-01' WHERE id = 1")
                .arg(column),
            {value});
        // The user's own edit, on a field other than the one under test.
        TextBox& edited = column == QLatin1String("poznamky") ? w->txtCil : w->txtPoznamky;
        const QString editedColumn = column == QLatin1String("poznamky") ? "cil" : "poznamky";
        edited.setText(QStringLiteral("moje"));
        save(w);
        ASSERT_FALSE(isOpen());
        EXPECT_EQ(field(1, column).toString(), value.toString());
        EXPECT_EQ(field(1, editedColumn).toString(), QStringLiteral("moje"));
        EXPECT_EQ(field(1, "muzivatel").toString(), QStringLiteral("Administrator"));
    }
}

// An entry removed and added again with the same texts, typed without the
// blanks the stored texts end in, is no change: nothing is written, and a
// kvarel with more entries than the window shows is not refused.
TEST_F(SaveKeepsTest, AnEntryRemovedAndTypedAgainAsStoredIsNoChange) {
    for (int stored : {1, 11}) {
        SCOPED_TRACE(stored);
        db().execute(QStringLiteral("DELETE FROM kvarely"));
        db().execute(QStringLiteral("DELETE FROM legislativa"));
        db().execute(QStringLiteral("DELETE FROM predpisy"));
        addFullKvarel(1);
        for (int n = 1; n <= stored; ++n) {
            addEntry(1, QStringLiteral("Zákon %1").arg(n), QStringLiteral("%1 ").arg(n), QStringLiteral("a "),
                     QStringLiteral("požadavek %1 ").arg(n));
            addItems(QStringLiteral("predpisy"), QStringLiteral("predpis"), {QStringLiteral("Zákon %1").arg(n)});
        }
        if (stored > frmKvarely::kMaxEntries)
            dialogs.expectMessage(QStringLiteral("záznamů legislativy"), Answer::Ok, true);
        frmKvarely* w = open(QStringLiteral("upravit"), 1);
        ASSERT_TRUE(w);
        w->selectTab(3);
        // The last entry the window shows, removed and added again.
        const int last = std::min(stored, int(frmKvarely::kMaxEntries));
        while (w->cmbNext.enabled())
            w->cmbNext.userClick();
        w->cmbVymazat.userClick();
        w->cmbNovy.userClick();
        ASSERT_EQ(w->aktualniZaznam, last);
        pick(w->cmbPredpis, QStringLiteral("Zákon %1").arg(last));
        w->txtParagraf.userEdit(QString::number(last));
        w->txtOdstavec.userEdit(QStringLiteral("a"));
        w->txtPozadavek.userEdit(QStringLiteral("požadavek %1").arg(last));
        save(w);
        EXPECT_TRUE(dialogs.done());
        EXPECT_FALSE(isOpen());
        EXPECT_TRUE(field(1, "mdatum").isNull());
        EXPECT_TRUE(field(1, "muzivatel").isNull());
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM legislativa WHERE id_kvarelu = 1")), stored);
        if (isOpen()) w->cmdStorno.userClick();
    }
}

// An edit of one compared field alone runs the duplicate test: another
// kvarel has the same text, centre, activity, impact and fulfilment date.
TEST_F(SaveKeepsTest, AnEditOfOneComparedFieldAloneIsTestedForADuplicate) {
    const struct {
        const char* column;
        QVariant stored;  // kvarel 1's value; kvarel 2 is otherwise the same
        const char* box;
        QString typed;  // into kvarel 2's box
        bool refused;
    } cases[] = {
        {"kvarel", "Únik nafty", "txtKvarel", QStringLiteral("únik nafty "), true},
        {"stredisko", "Sklad", "cmbStredisko", QStringLiteral("Sklad"), true},
        {"cinnost", "Výroba", "cmbCinnost", QStringLiteral("Výroba"), true},
        {"dopad", "Hluk", "cmbDopad", QStringLiteral("Hluk"), true},
        {"splneno", "2024-01-05", "medSplneno", QStringLiteral("05.01.2024"), true},
        {"splneno", "2024-01-05", "medSplneno", QStringLiteral("06.01.2024"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " " + c.typed.toStdString());
        db().execute(QStringLiteral("DELETE FROM kvarely"));
        addFullKvarel(1);
        db().execute(QStringLiteral("UPDATE kvarely SET %1 = ? WHERE id = 1").arg(QLatin1String(c.column)), {c.stored});
        addFullKvarel(2);
        frmKvarely* w = open(QStringLiteral("upravit"), 2);
        ASSERT_TRUE(w);
        Control* box = w->control(QLatin1String(c.box));
        if (auto* text = qobject_cast<TextBox*>(box))
            text->setText(c.typed);
        else if (auto* combo = qobject_cast<ComboBox*>(box))
            combo->setText(c.typed);
        else if (auto* date = qobject_cast<MaskedDateBox*>(box))
            date->setText(c.typed);
        else
            FAIL() << c.box;
        if (c.refused)
            dialogs.expectMessage(QStringLiteral("Tento kvarel již existuje !"), Answer::Ok, true);
        else
            dialogs.expectMessage(QStringLiteral("Přejete si vytvořit 'nesplněnou' kopii kvarelu ?"), Answer::No);
        save(w);
        EXPECT_TRUE(dialogs.done());
        EXPECT_EQ(isOpen(), c.refused);
        EXPECT_EQ(field(2, "muzivatel").isNull(), c.refused);
        if (isOpen()) w->cmdStorno.userClick();
    }
}

// A part the user may not modify keeps its loaded values, whatever its
// controls were made to hold; every other part is written.
TEST_F(SaveKeepsTest, EachRefusedPartKeepsItsLoadedValues) {
    const QStringList parts = {"slozka", "hodnoceni1", "legislativa", "cil", "", "poznamky", "dokumenty"};
    logInWithRights(QString(64, QLatin1Char('1')));
    for (int p = 13; p <= 19; ++p) {
        const QString denied = parts[p - 13];
        if (denied.isEmpty()) continue;  // the partial tasks: not the save's
        SCOPED_TRACE(denied.toStdString());
        QString prava(64, QLatin1Char('0'));
        for (int q = 13; q <= 19; ++q)
            prava[q - 1] = QLatin1Char(q == p ? '0' : '1');
        db().execute(QStringLiteral("UPDATE skupiny SET prava = ? WHERE skupina = 'omezena'"), {prava});
        db().execute(QStringLiteral("DELETE FROM kvarely"));
        db().execute(QStringLiteral("DELETE FROM legislativa"));
        addFullKvarel(1);
        db().execute(QStringLiteral("UPDATE kvarely SET cil = 'cíl', poznamky = 'p', dokumenty = 'a.doc#'"));
        frmKvarely* w = open(QStringLiteral("upravit"), 1);
        ASSERT_TRUE(w);
        w->cmbSlozka.setText(QStringLiteral("Půda"));
        pick(*w->cmbHodnoceni[1], QStringLiteral("vůbec"));
        w->pocetZaznamu = 1;
        w->entries.predpis[1] = QStringLiteral("Zákon");
        w->txtCil.setText(QStringLiteral("nový cíl"));
        w->txtPoznamky.setText(QStringLiteral("nové"));
        w->lstDokumenty.addItem(QStringLiteral("b.doc"));
        save(w);
        ASSERT_FALSE(isOpen());
        const std::pair<QString, std::pair<QVariant, QVariant>> expected[] = {
            // column: loaded, edited
            {"slozka", {"Voda", "Půda"}}, {"hodnoceni1", {"často", "vůbec"}}, {"legislativa", {0, 1}},
            {"cil", {"cíl", "nový cíl"}}, {"poznamky", {"p", "nové"}},        {"dokumenty", {"a.doc#", "a.doc#b.doc#"}},
        };
        for (const auto& [column, values] : expected) {
            const QVariant stored =
                column == QLatin1String("legislativa")
                    ? QVariant(count(QStringLiteral("SELECT count(*) FROM legislativa WHERE id_kvarelu = 1")))
                    : field(1, column);
            EXPECT_EQ(stored.toString(), (column == denied ? values.first : values.second).toString())
                << column.toStdString();
        }
    }
}

// The nothing-changed test compares every field: an edit of any one of them
// alone is written. The regulation entries count as one field: a kvarel with
// the most entries the window holds has one of them edited, and all of them
// are written.
TEST_F(SaveKeepsTest, AnEditOfAnyOneFieldAloneIsWritten) {
    using Edit = std::function<void(frmKvarely&)>;
    const auto text = [](TextBox frmKvarely::*box) {
        return [box](frmKvarely& w) { (w.*box).setText(QStringLiteral("nové")); };
    };
    const auto combo = [](ComboBox frmKvarely::*box) {
        return [box](frmKvarely& w) { (w.*box).setText(QStringLiteral("nové")); };
    };
    const auto grade = [](int i, const char* item) {
        return [i, item](frmKvarely& w) { pick(*w.cmbHodnoceni[i], QString::fromUtf8(item)); };
    };
    // Entry n's requirement typed anew; the requirements of the ten entries
    // as they must be written when entry `edited` was the one.
    const auto entry = [](int n) {
        return [n](frmKvarely& w) {
            for (int i = 1; i < n; ++i)
                w.cmbNext.userClick();
            w.txtPozadavek.userEdit(QStringLiteral("nové"));
        };
    };
    const auto requirements = [](int edited) {
        QStringList texts;
        for (int n = 1; n <= frmKvarely::kMaxEntries; ++n)
            texts << (n == edited ? QStringLiteral("nové ") : QStringLiteral("požadavek %1 ").arg(n));
        return texts.join(QLatin1Char('|'));
    };
    const struct {
        const char* column;
        Edit edit;
        QVariant written;
        const char* question;             // asked and answered: the regulation with Yes, the copy with No
        const char* algorithm = nullptr;  // in force instead of the seeded one
    } cases[] = {
        {"stredisko", combo(&frmKvarely::cmbStredisko), "nové", nullptr},
        {"cinnost", combo(&frmKvarely::cmbCinnost), "nové", nullptr},
        {"slozka", combo(&frmKvarely::cmbSlozka), "nové", nullptr},
        {"kvarel", text(&frmKvarely::txtKvarel), "nové", nullptr},
        {"dopad", combo(&frmKvarely::cmbDopad), "nové", nullptr},
        {"monitoring", combo(&frmKvarely::cmbMonitoring), "nové", nullptr},
        {"vazba", [](frmKvarely& w) { w.optVazbaA.userClick(); }, -1, "Není zvolen předpis"},
        {"hodnoceni1", grade(1, "vůbec"), "vůbec", nullptr},
        {"hodnoceni2", grade(2, "současnost"), "současnost", nullptr},
        {"hodnoceni3", grade(3, "kritická"), "kritická", nullptr},
        // The algorithm leaves type 1 out: the significance stays as it was.
        {"hodnoceni1", grade(1, "vůbec"), "vůbec", nullptr, "PUS+ZAV"},
        {"cil", text(&frmKvarely::txtCil), "nové", nullptr},
        {"hodnota", text(&frmKvarely::txtCilovaH), "nové", nullptr},
        {"zdroje", combo(&frmKvarely::cmbZdroje), "nové", nullptr},
        {"vlastnik", text(&frmKvarely::txtZodpovida), "nové", nullptr},
        {"termin", [](frmKvarely& w) { w.medTermin.setText(QStringLiteral("01.02.2030")); }, "2030-02-01", nullptr},
        {"splneno", [](frmKvarely& w) { w.medSplneno.setText(QStringLiteral("01.02.2030")); }, "2030-02-01",
         "nesplněnou"},
        {"poznamky", text(&frmKvarely::txtPoznamky), "nové", nullptr},
        {"dokumenty", [](frmKvarely& w) { w.lstDokumenty.addItem(QStringLiteral("b.doc")); }, "b.doc#", nullptr},
        {"legislativa", entry(1), requirements(1), nullptr},
        {"legislativa", entry(frmKvarely::kMaxEntries), requirements(frmKvarely::kMaxEntries), nullptr},
    };
    const auto stored = [this](const char* column) {
        if (QLatin1String(column) != QLatin1String("legislativa"))
            return field(1, QLatin1String(column)).toString().toStdString();
        const Rows r =
            db().query(QStringLiteral("SELECT pozadavek FROM legislativa WHERE id_kvarelu = 1 ORDER BY rowid"));
        QStringList texts;
        for (int i = 0; i < r.count(); ++i)
            texts << r.value(i, 0).toString();
        return texts.join(QLatin1Char('|')).toStdString();
    };
    // Each case starts from the seeded algorithm: a significance that no
    // longer fits the kvarel would count as an edit of its own.
    const QVariant seeded = db().scalar(QStringLiteral("SELECT algoritmus FROM vypocet WHERE actual = 'T'"));
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " " + c.written.toString().toStdString());
        db().execute(QStringLiteral("DELETE FROM kvarely"));
        db().execute(QStringLiteral("DELETE FROM legislativa"));
        addFullKvarel(1);
        if (QLatin1String(c.column) == QLatin1String("legislativa"))
            for (int n = 1; n <= frmKvarely::kMaxEntries; ++n)
                addEntry(1, QStringLiteral("Zákon %1").arg(n), QStringLiteral("%1 ").arg(n), QStringLiteral("a "),
                         QStringLiteral("požadavek %1 ").arg(n));
        db().execute(QStringLiteral("UPDATE vypocet SET algoritmus = ? WHERE actual = 'T'"),
                     {c.algorithm ? QVariant(QLatin1String(c.algorithm)) : seeded});
        if (c.algorithm) db().execute(QStringLiteral("UPDATE kvarely SET klasifikace = 190"));
        frmKvarely* w = open(QStringLiteral("upravit"), 1);
        ASSERT_TRUE(w);
        c.edit(*w);
        if (c.question) {
            const bool copy = QString::fromUtf8(c.question) == QStringLiteral("nesplněnou");
            dialogs.expectMessage(QString::fromUtf8(c.question), copy ? Answer::No : Answer::Yes, true);
        }
        save(w);
        EXPECT_TRUE(dialogs.done());
        ASSERT_FALSE(isOpen());
        EXPECT_EQ(stored(c.column), c.written.toString().toStdString());
        EXPECT_EQ(field(1, "muzivatel").toString(), QStringLiteral("Administrator"));
        if (c.algorithm) {
            EXPECT_EQ(field(1, "klasifikace").toDouble(), 190.0);
        }
    }
}

// The unfulfilled copy is offered only for a kvarel that had no fulfilment
// date when loaded: another date, or none, asks nothing.
TEST_F(SaveKeepsTest, AChangedFulfilmentDateOffersNoCopy) {
    for (const QString& typed : {QStringLiteral("06.01.2024"), kEmptyDateMask}) {
        SCOPED_TRACE(typed.toStdString());
        db().execute(QStringLiteral("DELETE FROM kvarely"));
        addFullKvarel(1);
        db().execute(QStringLiteral("UPDATE kvarely SET splneno = '2024-01-05'"));
        frmKvarely* w = open(QStringLiteral("upravit"), 1);
        ASSERT_TRUE(w);
        w->medSplneno.setText(typed);
        save(w);
        ASSERT_FALSE(isOpen());
        EXPECT_EQ(field(1, "splneno"), toDbDate(parseDate(typed)));
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kvarely")), 1);
    }
}

// A delete needs every part's modify right at the click: one taken away
// while the window was open refuses it.
TEST_F(SaveKeepsTest, ADeleteIsRefusedWhenAnyPartsRightWasTakenMeanwhile) {
    logInWithRights(QString(64, QLatin1Char('0')));
    for (int p = 13; p <= 19; ++p) {
        SCOPED_TRACE(p);
        QString prava(64, QLatin1Char('0'));
        for (int q = 13; q <= 19; ++q)
            prava[q - 1] = QLatin1Char('1');
        db().execute(QStringLiteral("UPDATE skupiny SET prava = ? WHERE skupina = 'omezena'"), {prava});
        db().execute(QStringLiteral("DELETE FROM kvarely"));
        addFullKvarel(1);
        frmKvarely* w = open(QStringLiteral("vymazat"), 1);
        ASSERT_TRUE(w);
        prava[p - 1] = QLatin1Char('0');
        db().execute(QStringLiteral("UPDATE skupiny SET prava = ? WHERE skupina = 'omezena'"), {prava});
        dialogs.expectMessage(QStringLiteral("Nemáte oprávnění kvarel vymazat !"));
        save(w);
        EXPECT_TRUE(dialogs.done());
        EXPECT_TRUE(isOpen());
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kvarely")), 1);
        w->cmdStorno.userClick();
    }
}

// A typed date of a year before the calendar's first is refused by the
// save, as a typing slip ("0202" for "2020"); the calendar's first day is not.
TEST_F(SaveKeepsTest, ADateBeforeTheCalendarsFirstDayIsRefused) {
    const struct {
        QString typed;
        QVariant stored;  // null: refused
    } cases[] = {
        {QStringLiteral("15.07.0202"), QVariant()},
        {QStringLiteral("31.12.1752"), QVariant()},
        {QStringLiteral("01.01.1753"), QStringLiteral("1753-01-01")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        db().execute(QStringLiteral("DELETE FROM kvarely"));
        addFullKvarel(1);
        frmKvarely* w = open(QStringLiteral("upravit"), 1);
        ASSERT_TRUE(w);
        w->medTermin.setText(c.typed);
        if (c.stored.isNull()) dialogs.expectMessage(QStringLiteral("Zadejte datum ve tvaru DD.MM.RRRR !"));
        save(w);
        EXPECT_TRUE(dialogs.done());
        EXPECT_EQ(isOpen(), c.stored.isNull());
        EXPECT_EQ(field(1, "termin"), c.stored);
        if (isOpen()) w->cmdStorno.userClick();
    }
}

// The copy question is asked without a lock: a duplicate another copy
// stores while it is open is found by the test that runs again with the
// write.
TEST_F(SaveKeepsTest, ADuplicateStoredWhileTheCopyQuestionIsOpenIsRefused) {
    addFullKvarel(1);
    frmKvarely* w = open(QStringLiteral("upravit"), 1);
    ASSERT_TRUE(w);
    w->medSplneno.setText(QStringLiteral("05.01.2024"));
    dialogs.whileAsked = [this](const Message& m) {
        if (m.title != QStringLiteral("Splnění kvarelu")) return;
        addFullKvarel(5);
        db().execute(QStringLiteral("UPDATE kvarely SET splneno = '2024-01-05' WHERE id = 5"));
    };
    dialogs.expectMessage(QStringLiteral("Přejete si vytvořit 'nesplněnou' kopii kvarelu ?"), Answer::No);
    dialogs.expectMessage(QStringLiteral("Tento kvarel již existuje !"), Answer::Ok, true);
    save(w);
    dialogs.whileAsked = nullptr;
    EXPECT_TRUE(dialogs.done());
    EXPECT_TRUE(isOpen());
    EXPECT_TRUE(field(1, "splneno").isNull());
}

}  // namespace
}  // namespace zrv::test
