// The record window's "Uložit" and "Vymazat" find under the kvarel's number
// the kvarel the window loaded, or write nothing: what the row holds after
// other writers changed it in every way they can, or after the number passed
// to another kvarel.
#include "KvarelFixture.h"

#include "common/FailureMessages.h"

namespace zrv::test {
namespace {

// A kvarel as the record window saves it: created by "tvurce" on 5 March
// 2001, never changed since; `overrides` replace fields (a null value clears).
Fields kvarelFields(const QString& text, const Fields& overrides = {}) {
    // The defaults for every stored kvarel of these cases; only text and overrides vary.
    Fields f = {
        {"stredisko", "Dílna"},       {"cinnost", "Údržba"},     {"slozka", "Voda"},     {"kvarel", text},
        {"dopad", "Znečištění"},      {"monitoring", "Měsíčně"}, {"vazba", 0},           {"hodnoceni1", "často"},
        {"hodnoceni2", "budoucnost"}, {"hodnoceni3", "závažná"}, {"klasifikace", 240.0}, {"poznamky", "původní"},
        {"nuzivatel", "tvurce"},      {"ndatum", "2001-03-05"}};
    // Each override replaces the default of the same name, an invalid QVariant included.
    for (const auto& [name, value] : overrides)
        f[name] = value;
    return f;
}

// Others' edits are stamped with today's date, as a real edit would be.
const QString kToday = QDate::currentDate().toString(Qt::ISODate);
// An earlier edit already on the row before the window loads it.
const Fields kEdited = {{"muzivatel", "jiny"}, {"mdatum", "2002-04-01"}};
// An unfulfilled copy: no stamp, empty but for the item fields.
const Fields kCopy = {{"dopad", ""},      {"monitoring", ""}, {"hodnoceni1", ""},
                      {"hodnoceni2", ""}, {"hodnoceni3", ""}, {"klasifikace", {}},
                      {"poznamky", ""},   {"nuzivatel", ""},  {"ndatum", QVariant()}};

// An empty subclass, used only to name the test group.
class KvarelIdentityTest : public KvarelTest {};

TEST_F(KvarelIdentityTest, SaveAndDeleteActOnlyOnTheKvarelTheWindowLoaded) {
    enum Change {
        Update,    // the row is updated in place with `now`
        Recreate,  // the row is deleted and a kvarel with `now` saved under its number
        AddRow,    // a second kvarel with `now` is stored under the number
    };
    // Takes its fields by value, so a rowid can be added to a copy of the constant kCopy;
    // addKvarel then inserts that rowid column explicitly.
    const auto atRow99 = [](Fields f) {
        f["rowid"] = 99;
        return f;
    };
    const struct {
        const char* name;
        Fields loaded;  // kvarel 2 as the window loads it
        Change change;
        Fields now;
        bool held;  // still the kvarel the window loaded
    } cases[] = {
        {"another user's edit",
         kvarelFields("druhý"),
         Update,
         {{"kvarel", "cizí text"},
          {"poznamky", "cizí"},
          {"termin", "2031-01-01"},
          {"muzivatel", "kolega"},
          {"mdatum", kToday}},
         true},
        {"another user's edit of an edited kvarel",
         kvarelFields("druhý", kEdited),
         Update,
         {{"vlastnik", "Dvořák"}, {"muzivatel", "kolega"}, {"mdatum", kToday}},
         true},
        {"a rename and a recalculation, which stamp nothing",
         kvarelFields("druhý"),
         Update,
         {{"stredisko", "Sklad"}, {"hodnoceni1", "vůbec"}, {"klasifikace", 200.0}, {"status", "1"}},
         true},
        {"an unfulfilled copy edited by another user",
         kvarelFields("druhý", kCopy),
         Update,
         {{"kvarel", "cizí text"}, {"muzivatel", "kolega"}, {"mdatum", kToday}},
         true},
        {"another user's new kvarel of the same day", kvarelFields("druhý"), Recreate,
         kvarelFields("druhý", {{"nuzivatel", "kolega"}}), false},
        {"the creator's new kvarel of another day", kvarelFields("druhý"), Recreate,
         kvarelFields("druhý", {{"ndatum", "2001-03-06"}}), false},
        {"the creator's new kvarel of the same day after an edit", kvarelFields("druhý", kEdited), Recreate,
         kvarelFields("druhý"), false},
        {"the creator's new kvarel of the same day, another text", kvarelFields("druhý"), Recreate,
         kvarelFields("jiný"), false},
        {"the creator's new kvarel of the same day, another deadline", kvarelFields("druhý"), Recreate,
         kvarelFields("druhý", {{"termin", "2031-01-01"}}), false},
        {"the creator's new kvarel of the same day, bound to a regulation", kvarelFields("druhý"), Recreate,
         kvarelFields("druhý", {{"vazba", -1}}), false},
        {"the creator's new kvarel of the same day, another target", kvarelFields("druhý"), Recreate,
         kvarelFields("druhý", {{"cil", "Snížit spotřebu"}}), false},
        {"the creator's new kvarel of the same day, another target value", kvarelFields("druhý"), Recreate,
         kvarelFields("druhý", {{"hodnota", "10 %"}}), false},
        {"the creator's new kvarel of the same day, another owner", kvarelFields("druhý"), Recreate,
         kvarelFields("druhý", {{"vlastnik", "Dvořák"}}), false},
        {"the creator's new kvarel of the same day, fulfilled", kvarelFields("druhý"), Recreate,
         kvarelFields("druhý", {{"splneno", "2001-03-05"}}), false},
        {"the creator's new kvarel of the same day, other notes", kvarelFields("druhý"), Recreate,
         kvarelFields("druhý", {{"poznamky", "jiné"}}), false},
        {"the creator's new kvarel of the same day, with a document", kvarelFields("druhý"), Recreate,
         kvarelFields("druhý", {{"dokumenty", "zprava.pdf#"}}), false},
        {"another kvarel's unfulfilled copy", kvarelFields("druhý", kCopy), Recreate, kvarelFields("jiný", kCopy),
         false},
        // A row the program inserts never takes a row number given before.
        {"the creator's identical new kvarel of the same day, at a new row number", kvarelFields("druhý"), Recreate,
         kvarelFields("druhý", {{"rowid", 99}}), false},
        {"an identical unfulfilled copy at a new row number", kvarelFields("druhý", kCopy), Recreate,
         kvarelFields("druhý", atRow99(kCopy)), false},
        {"a second kvarel under the number", kvarelFields("druhý"), AddRow,
         kvarelFields("jiný", {{"nuzivatel", "kolega"}}), false},
    };
    // Every case runs twice, once saving an edit and once deleting, on a freshly built table.
    for (const char* action : {"upravit", "vymazat"}) {
        const bool upravit = QLatin1String(action) == QLatin1String("upravit");
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(action) + ": " + c.name);
            db().execute(QStringLiteral("DELETE FROM kvarely"));
            db().execute(QStringLiteral("DELETE FROM legislativa"));
            // Kvarel 1 stays untouched in every case; the final total checks that it survives.
            addFullKvarel(1, QStringLiteral("první"));
            addKvarel(2, c.loaded);
            addEntry(2, QStringLiteral("Zákon o vodách"));
            // The window loads kvarel 2 before the change below, so the change happens behind its
            // back.
            frmKvarely* w = open(QLatin1String(action), 2);
            ASSERT_TRUE(w);

            if (c.change == Update) {
                QStringList sets;
                Params params;
                for (const auto& [name, value] : c.now) {
                    sets << name + QStringLiteral(" = ?");
                    params << value;
                }
                // Update rewrites only the listed fields of the loaded row, keeping its rowid.
                db().execute(QStringLiteral("UPDATE kvarely SET %1 WHERE id = 2").arg(sets.join(", ")), params);
            } else {
                // Recreate removes the row and its entries before inserting, while AddRow leaves
                // the old row and adds a second one under the same number.
                if (c.change == Recreate) {
                    db().execute(QStringLiteral("DELETE FROM kvarely WHERE id = 2"));
                    db().execute(QStringLiteral("DELETE FROM legislativa WHERE id_kvarelu = 2"));
                }
                addKvarel(2, c.now);
            }
            // The counts after the change are the baseline that a refused or skipped action must
            // leave as they are.
            const qint64 rows = count(QStringLiteral("SELECT count(*) FROM kvarely WHERE id = 2"));
            const qint64 entries = count(QStringLiteral("SELECT count(*) FROM legislativa WHERE id_kvarelu = 2"));

            // Only the save case edits the notes; in vymazat mode the same Uložit button performs
            // the delete.
            if (upravit) w->txtPoznamky.userEdit(QStringLiteral("poznámka A"));
            const size_t shown = dialogs.messages().size();
            // Only a refused save shows a message; a delete that no longer finds its kvarel closes
            // the window silently and deletes nothing.
            const bool refused = upravit && !c.held;
            // The message for an action that matched zero rows.
            if (refused) dialogs.expectMessage(rowFailureText(0));
            w->cmdUlozit.userClick();
            EXPECT_TRUE(dialogs.done());
            EXPECT_EQ(dialogs.messages().size() - shown, refused ? 1u : 0u);
            // The window stays open only after a refused save, so the user keeps the typed text.
            EXPECT_EQ(isOpen(), refused);
            if (upravit && c.held) {
                EXPECT_EQ(field(2, "poznamky").toString(), QStringLiteral("poznámka A"));
                // The save stamps the logged-in administrator as the last editor.
                EXPECT_EQ(field(2, "muzivatel").toString(), QStringLiteral("Administrator"));
            } else if (c.held) {
                // A delete of the loaded kvarel removes the row together with its legislation
                // entries.
                EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kvarely WHERE id = 2")), 0);
                EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM legislativa WHERE id_kvarelu = 2")), 0);
            } else {
                // Nothing written, nothing deleted.
                EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kvarely WHERE poznamky = 'poznámka A'")), 0);
                EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kvarely WHERE id = 2")), rows);
                EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM legislativa WHERE id_kvarelu = 2")), entries);
                // No row under the number was stamped by the refused or skipped action.
                EXPECT_TRUE(count(QStringLiteral("SELECT count(*) FROM kvarely WHERE id = 2 AND muzivatel = "
                                                 "'Administrator'")) == 0);
            }
            // Kvarel 1 plus the rows under number 2, less one when the delete went through; for
            // example, AddRow leaves two rows under 2, nothing is deleted, and the total is 3.
            EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kvarely")), 1 + rows - (c.held && !upravit ? 1 : 0));
            // A window left open by a refused save is closed, so the next case opens a new one.
            if (isOpen()) w->cmdStorno.userClick();
        }
    }
}

}  // namespace
}  // namespace zrv::test
