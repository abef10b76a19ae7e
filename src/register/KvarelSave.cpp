/*
 * Saves, updates or deletes the kvarel in the record window. saveKvarel checks the preconditions
 * and runs a Save. Save gathers a Values set from the window, or from the loaded record for each
 * part the user has no right to. It then validates those values, asks its questions, and calls
 * write. write does all the database work in one transaction: it repeats the duplicate test,
 * changes the kvarely row, optionally inserts an unfulfilled copy, rewrites the legislativa rows
 * and commits. Every failure ends with a message and the window kept open.
 */
#include "register/KvarelSave.h"

#include "common/Context.h"
#include "common/Database.h"
#include "common/Dates.h"
#include "common/Dialogs.h"
#include "common/RowFailureMessage.h"
#include "common/Text.h"
#include "evaluation/NumberText.h"
#include "evaluation/Scales.h"
#include "register/KvarelDocuments.h"
#include "register/frmKvarely.h"
#include "schema/Schema.h"
#include "security/CurrentRights.h"

#include <QLocale>
#include <optional>

namespace zrv {

namespace {

constexpr WindowAction kNovy = WindowAction::Novy;
constexpr WindowAction kUpravit = WindowAction::Upravit;
constexpr WindowAction kVymazat = WindowAction::Vymazat;
// The highest id a kvarel can be given; registerFull stops a new record or a copy at this point.
constexpr int kMaxKvarelId = 32767;

// Rights positions of the kvarel's parts.
enum RightPos { Polozka = 13, Hodnoceni = 14, Pozadavek = 15, Program = 16, Poznamky = 18, Dokumenty = 19 };

// A statement that had to change exactly one row did not.
struct RowNotChanged {
    // The database's last error code, read when the change count was not one.
    int errorCode;
};

// What the save writes: the window's controls, but the loaded values for
// every part whose right the user lacks.
struct Values {
    QString stredisko, cinnost, slozka, kvarel, dopad, monitoring;
    bool vazba = false;
    // Indices 1 to 10 are used; index 0 stays empty.
    std::array<QString, 11> hodnoceni;
    QString klasifikace;
    QString cil, hodnota, zdroje, vlastnik;
    QDate termin, splneno;
    QString splnenoBox;  // the fulfilment box's text, the empty mask for none
    QString poznamky;
    QString dokumenty;
    RegulationEntries entries;
};

// klasifikace from its text: the invariant form ("12.5") or the Czech one
// ("12,5"); rounded as the column stores it. No value for an empty text.
QVariant klasifikaceValue(const QString& text) {
    // Surrounding blanks are ignored, and an empty text stores as no value.
    const QString t = trim(text);
    if (t.isEmpty()) return QVariant();
    bool ok = false;
    // The invariant form is tried first and the Czech form second. A text neither form reads
    // stores as no value.
    double v = QLocale::c().toDouble(t, &ok);
    if (!ok) v = QLocale(QLocale::Czech).toDouble(t, &ok);
    if (!ok) return QVariant();
    // Rounded to single precision, as the column holds it. If singlePrecision gives no value,
    // nothing is stored.
    const std::optional<float> stored = singlePrecision(v);
    return stored ? QVariant(double(*stored)) : QVariant();
}

// Texts match when they are identical or both read to the same stored number, so "12.5" and "12,5"
// count as unchanged.
bool sameKlasifikace(const QString& a, const QString& b) {
    if (a == b) return true;
    const QVariant va = klasifikaceValue(a), vb = klasifikaceValue(b);
    return !va.isNull() && !vb.isNull() && va.toDouble() == vb.toDouble();
}

// A section or paragraph gets its trailing blank only where the column has
// room for it; the requirement (a long text) always.
QString entryText(const QString& text, int columnSize) {
    const QString t = trim(text);
    // For example, with a column size of 10, "§ 5" becomes "§ 5 ", while a 10-character text stays
    // as it is. A size of 0 always gets the blank.
    return columnSize == 0 || t.size() < columnSize ? t + QLatin1Char(' ') : t;
}

bool entryHasText(const RegulationEntries& e, int n) {
    // An entry counts as filled when any one of its four texts is not blank.
    return !isBlank(e.predpis[n]) || !isBlank(e.paragraf[n]) || !isBlank(e.odstavec[n]) || !isBlank(e.pozadavek[n]);
}

// One save attempt for one window. It reads the window's state once and caches the rights for its
// own lifetime.
class Save {
public:
    explicit Save(frmKvarely& w)
        : w_(w),
          ctx_(w.context()),
          dlg_(ctx_.dialogs),
          db_(*ctx_.st.db),
          action_(w.loadedAction()),
          loaded_(w.loaded()) {}

    KvarelSaveOutcome run() {
        // The window recalculates before anything is read. A ScalesError raised on the way is
        // reported by saveKvarel.
        w_.Prepocitat1();
        // A delete needs every rights position from Polozka to Dokumenty, 17 included.
        if (action_ == kVymazat) {
            // As the overview's popup offers the delete: every part may be modified.
            for (int p = Polozka; p <= Dokumenty; ++p)
                if (!allowed(p)) {
                    dlg_.message({QStringLiteral("Nemáte oprávnění kvarel vymazat !"), QStringLiteral("Kvarel"),
                                  Icon::Exclamation, Buttons::Ok, std::nullopt});
                    return KvarelSaveOutcome::KeptOpen;
                }
            // A delete skips reading the values, the checks and the questions. It never tests for
            // duplicates or offers a copy.
            return write(false, false);
        }
        const Values v = values();
        // An update that changes nothing closes the window without writing.
        if (action_ == kUpravit && unchanged(v)) return KvarelSaveOutcome::Closed;
        // The checks run in this order, and each stops at its first problem after selecting the
        // tab and showing a message.
        if (!requiredFilled(v) || !fitsColumns(v) || !entriesWritable(v)) return KvarelSaveOutcome::KeptOpen;
        // Asked only when the link to a regulation is set and no regulation is chosen in the
        // window.
        if (v.vazba && w_.cmbPredpis.text().isEmpty()) {
            const Answer a = dlg_.message({QStringLiteral("Není zvolen předpis při kladné vazbě na předpis! "
                                                          "Přejete si přesto kvarel uložit?"),
                                           QStringLiteral("Vazba"), Icon::None, Buttons::YesNo, std::nullopt});
            if (a != Answer::Yes) return KvarelSaveOutcome::KeptOpen;
        }
        // The duplicate test runs for a new kvarel, or when one of the key fields differs after
        // trimming. Slozka is not part of the key.
        const bool testDuplicate = action_ == kNovy || trim(v.kvarel) != trim(loaded_.kvarel) ||
                                   trim(v.stredisko) != trim(loaded_.stredisko) ||
                                   trim(v.cinnost) != trim(loaded_.cinnost) || trim(v.dopad) != trim(loaded_.dopad) ||
                                   trim(v.splnenoBox) != trim(loaded_.splneno);
        if (testDuplicate && isDuplicate(v)) return refuseDuplicate();
        bool copy = false;
        // A copy is offered only when the fulfilment box has just been filled: it is now not the
        // empty mask, and the loaded value was the empty mask. The copy is made only for an
        // update.
        if (trim(v.splnenoBox) != kEmptyDateMask && loaded_.splneno == kEmptyDateMask) {
            copy = dlg_.message({QStringLiteral("Přejete si vytvořit 'nesplněnou' kopii kvarelu ?"),
                                 QStringLiteral("Splnění kvarelu"), Icon::Question, Buttons::YesNo, std::nullopt}) ==
                   Answer::Yes;
        }
        // write reads the values from values_, and the duplicate check inside it does too.
        values_ = v;
        return write(testDuplicate, copy && action_ == kUpravit);
    }

private:
    // Each right is asked for once per save. Positions 13 to 19 map to slots 0 to 6.
    bool allowed(int p) {
        if (!rights_[p - Polozka]) rights_[p - Polozka] = hasRight(ctx_.st, p);
        return *rights_[p - Polozka];
    }

    Values values() {
        Values v;
        const AppState& st = ctx_.st;
        // Without a part's right, the loaded values are written back unchanged, whatever the
        // window shows.
        if (allowed(Polozka)) {
            v.stredisko = w_.cmbStredisko.text();
            v.cinnost = w_.cmbCinnost.text();
            v.slozka = w_.cmbSlozka.text();
            v.kvarel = w_.txtKvarel.text();
            v.dopad = w_.cmbDopad.text();
            v.monitoring = w_.cmbMonitoring.text();
            v.vazba = w_.optVazbaA.value();
        } else {
            v.stredisko = loaded_.stredisko;
            v.cinnost = loaded_.cinnost;
            v.slozka = loaded_.slozka;
            v.kvarel = loaded_.kvarel;
            v.dopad = loaded_.dopad;
            v.monitoring = loaded_.monitoring;
            v.vazba = loaded_.vazba;
        }
        if (allowed(Hodnoceni)) {
            for (int i = 1; i <= 10; ++i)
                v.hodnoceni[i] = w_.cmbHodnoceni[i]->text();
            v.klasifikace = w_.txtKlasifikace.text();
        } else {
            v.hodnoceni = loaded_.hodnoceni;
            v.klasifikace = loaded_.klasifikace;
        }
        if (allowed(Program)) {
            v.cil = w_.txtCil.text();
            v.hodnota = w_.txtCilovaH.text();
            v.zdroje = w_.cmbZdroje.text();
            v.vlastnik = w_.txtZodpovida.text();
            // The dates come from the shared state, not from the date boxes.
            v.termin = st.DatumTermin;
            v.splneno = st.DatumSplneno;
            v.splnenoBox = w_.medSplneno.text();
        } else {
            v.cil = loaded_.cil;
            v.hodnota = loaded_.hodnota;
            v.zdroje = loaded_.zdroje;
            v.vlastnik = loaded_.vlastnik;
            v.termin = parseDate(loaded_.termin);
            v.splneno = parseDate(loaded_.splneno);
            // A new kvarel without the Program right starts unfulfilled. No copy is offered, and
            // the duplicate test looks for a null splneno.
            v.splnenoBox = action_ == kNovy ? kEmptyDateMask : loaded_.splneno;
        }
        v.poznamky = allowed(Poznamky) ? w_.txtPoznamky.text() : loaded_.poznamky;
        v.dokumenty = allowed(Dokumenty) ? storeDocuments(w_.lstDokumenty.items()) : loaded_.dokumenty;
        v.entries = allowed(Pozadavek) ? w_.entries : w_.loadedEntries();
        return v;
    }

    // Texts are compared exactly, without trimming. Klasifikace is compared by its stored number,
    // and dates by their formatted text against the trimmed loaded text.
    bool unchanged(const Values& v) const {
        const LoadedKvarel& l = loaded_;
        if (v.stredisko != l.stredisko || v.cinnost != l.cinnost || v.slozka != l.slozka || v.kvarel != l.kvarel ||
            v.dopad != l.dopad || v.monitoring != l.monitoring || v.vazba != l.vazba)
            return false;
        for (int i = 1; i <= 10; ++i)
            if (v.hodnoceni[i] != l.hodnoceni[i]) return false;
        if (!sameKlasifikace(v.klasifikace, l.klasifikace)) return false;
        if (v.cil != l.cil || v.hodnota != l.hodnota || v.zdroje != l.zdroje || v.vlastnik != l.vlastnik ||
            v.poznamky != l.poznamky)
            return false;
        if (formatDate(v.termin) != trim(l.termin)) return false;
        if (dateBoxText(v.splneno) != trim(l.splneno)) return false;
        return v.dokumenty == l.dokumenty && v.entries == w_.loadedEntries();
    }

    // The fields are checked in the order kvarel, cinnost, stredisko. Only the first blank one is
    // reported, on tab 1, and gets the focus.
    bool requiredFilled(const Values& v) {
        const struct {
            const QString& value;
            Control& field;
            const char* text;
            const char* title;
        } required[] = {
            {v.kvarel, w_.txtKvarel, "Pole Kvarel musi být vyplněno!", "Kvarel"},
            {v.cinnost, w_.cmbCinnost, "Pole Činnost musi být vyplněno!", "Činnost"},
            {v.stredisko, w_.cmbStredisko, "Pole Středisko musi být vyplněno!", "Středisko"},
        };
        for (const auto& r : required) {
            if (!isBlank(r.value)) continue;
            w_.selectTab(1);
            dlg_.message(
                {QString::fromUtf8(r.text), QString::fromUtf8(r.title), Icon::Critical, Buttons::Ok, std::nullopt});
            r.field.setFocus();
            return false;
        }
        return true;
    }

    // Nothing typed is cut by a column: a value longer than its column is
    // refused here, naming the field.
    bool fitsColumns(const Values& v) {
        struct Check {
            QString value;
            const char* table;
            QString field;
            QString caption;
            int tab;
        };
        std::vector<Check> checks = {
            {v.stredisko, "kvarely", "stredisko", "Středisko", 1},
            {v.cinnost, "kvarely", "cinnost", "Činnost", 1},
            {v.slozka, "kvarely", "slozka", "Složka", 1},
            {v.kvarel, "kvarely", "kvarel", "Kvarel", 1},
            {v.dopad, "kvarely", "dopad", "Dopad", 1},
            {v.monitoring, "kvarely", "monitoring", "Monitoring", 1},
            {v.cil, "kvarely", "cil", "Cíl", 4},
            {v.hodnota, "kvarely", "hodnota", "Cílová hodnota", 4},
            {v.zdroje, "kvarely", "zdroje", "Zdroje", 4},
            {v.vlastnik, "kvarely", "vlastnik", "Zodpovídá", 4},
            {v.dokumenty, "kvarely", "dokumenty", "Dokumenty", 7},
        };
        // Each grade is checked against its own column hodnoceni1 to hodnoceni10, on tab 2.
        for (int i = 1; i <= 10; ++i)
            checks.push_back({v.hodnoceni[i], "kvarely", QStringLiteral("hodnoceni%1").arg(i),
                              QStringLiteral("Hodnocení %1").arg(i), 2});
        for (int n = 1; n <= frmKvarely::kMaxEntries; ++n) {
            const QString entry = QStringLiteral(" (záznam legislativy %1)").arg(n);
            // The requirement text is not measured here.
            checks.push_back({v.entries.predpis[n], "legislativa", "predpis", "Předpis" + entry, 3});
            checks.push_back({v.entries.paragraf[n], "legislativa", "paragraf", "Paragraf" + entry, 3});
            checks.push_back({v.entries.odstavec[n], "legislativa", "odstavec", "Odstavec" + entry, 3});
        }
        for (const Check& c : checks) {
            // A size of 0 means no limit is known. The trimmed length is compared because the
            // trimmed text is what gets stored. For example, 51 characters against a size of 50 is
            // refused, naming the field and the 50.
            const int size = schema::fieldSize(QLatin1String(c.table), c.field);
            if (size == 0 || trim(c.value).size() <= size) continue;
            w_.selectTab(c.tab);
            dlg_.message(
                {QStringLiteral("Pole %1 může mít nejvýše %2 znaků; zkraťte je, prosím.").arg(c.caption).arg(size),
                 QStringLiteral("Kvarel"), Icon::Exclamation, Buttons::Ok, std::nullopt});
            return false;
        }
        return true;
    }

    bool entriesWritable(const Values& v) {
        // When the window shows only part of the stored entries, any change to them is refused.
        // Unchanged entries pass, and writeEntries then leaves the stored rows alone.
        if (w_.entriesTruncated() && v.entries != w_.loadedEntries()) {
            w_.selectTab(3);
            dlg_.message({QStringLiteral("Kvarel má uloženo více než %1 záznamů legislativy, okno jich zobrazuje jen "
                                         "%1. Změny legislativy by ostatní záznamy ztratily, proto je nelze uložit.")
                              .arg(frmKvarely::kMaxEntries),
                          QStringLiteral("Legislativa"), Icon::Exclamation, Buttons::Ok, std::nullopt});
            return false;
        }
        for (int n = 1; n <= frmKvarely::kMaxEntries; ++n) {
            // An entry with any text but a blank regulation is refused, naming its number.
            if (!entryHasText(v.entries, n) || !isBlank(v.entries.predpis[n])) continue;
            w_.selectTab(3);
            dlg_.message({QStringLiteral("Záznam legislativy %1 nemá zvolen předpis! Zvolte předpis, nebo záznam "
                                         "vymažte.")
                              .arg(n),
                          QStringLiteral("Legislativa"), Icon::Exclamation, Buttons::Ok, std::nullopt});
            return false;
        }
        return true;
    }

    // Other kvarely with the same text, centre, impact, activity and
    // fulfilment date (letter case and surrounding blanks ignored).
    bool isDuplicate(const Values& v) {
        // The empty mask means no fulfilment date. It is matched with IS NULL, since "= ?" never
        // matches NULL.
        const bool noDate = trim(v.splnenoBox) == kEmptyDateMask;
        QString sql = QStringLiteral(
            "SELECT count(*) FROM kvarely WHERE trim(kvarel) = ? COLLATE CZ AND trim(stredisko) = ? COLLATE CZ "
            "AND trim(dopad) = ? COLLATE CZ AND trim(cinnost) = ? COLLATE CZ AND ");
        Params params{trim(v.kvarel), trim(v.stredisko), trim(v.dopad), trim(v.cinnost)};
        if (noDate) {
            sql += QStringLiteral("splneno IS NULL");
        } else {
            sql += QStringLiteral("splneno = ?");
            params << toDbDate(parseDate(trim(v.splnenoBox)));
        }
        // The kvarel's own id is excluded, so an update does not find itself.
        sql += QStringLiteral(" AND id <> ?");
        params << int(loaded_.id);
        // Any matching row counts as a duplicate.
        return db_.scalar(sql, params).toLongLong() != 0;
    }

    KvarelSaveOutcome refuseDuplicate() {
        dlg_.message({QStringLiteral("Tento kvarel již existuje ! Nastala shoda v položkách kvarel, činnost, "
                                     "středisko, dopad a splněno"),
                      QStringLiteral("Kvarel"), Icon::Critical, Buttons::Ok, std::nullopt});
        w_.selectTab(1);
        w_.txtKvarel.setFocus(true);
        return KvarelSaveOutcome::KeptOpen;
    }

    bool registerFull(const QVariant& max) {
        // A null max means an empty table, which is never full. A max of 32767 or more leaves no
        // id for a new row.
        if (max.isNull() || max.toInt() < kMaxKvarelId) return false;
        dlg_.message({QStringLiteral("Registr kvarelů je plný: kvarel s číslem vyšším než 32767 nelze založit !"),
                      QStringLiteral("Kvarel"), Icon::Exclamation, Buttons::Ok, std::nullopt});
        return true;
    }

    void expectOne(int changed) {
        // Every insert and update passed here must change exactly one row. Anything else leaves
        // write through the RowNotChanged handler, before the commit.
        if (changed != 1) throw RowNotChanged{db_.lastErrorCode()};
    }

    // The columns both the insert and the update write, with their values.
    std::vector<std::pair<QString, QVariant>> columns(const Values& v) const {
        // Texts are stored trimmed, klasifikace as a number or as no value, and dates through
        // toDbDate.
        std::vector<std::pair<QString, QVariant>> c = {
            {"stredisko", trim(v.stredisko)}, {"cinnost", trim(v.cinnost)}, {"slozka", trim(v.slozka)},
            {"kvarel", trim(v.kvarel)},       {"dopad", trim(v.dopad)},     {"monitoring", trim(v.monitoring)},
            {"vazba", dbBool(v.vazba)},
        };
        for (int i = 1; i <= 10; ++i)
            c.push_back({QStringLiteral("hodnoceni%1").arg(i), trim(v.hodnoceni[i])});
        c.insert(c.end(), {{"klasifikace", klasifikaceValue(v.klasifikace)},
                           {"cil", trim(v.cil)},
                           {"hodnota", trim(v.hodnota)},
                           {"zdroje", trim(v.zdroje)},
                           {"vlastnik", trim(v.vlastnik)},
                           {"termin", toDbDate(v.termin)},
                           {"splneno", toDbDate(v.splneno)},
                           {"poznamky", trim(v.poznamky)},
                           {"dokumenty", trim(v.dokumenty)}});
        return c;
    }

    KvarelSaveOutcome write(bool testDuplicate, bool copy) {
        try {
            // Every statement below runs in this one transaction. Each return or throw before
            // tx.commit() leaves without committing.
            Database::Transaction tx(db_);
            // The questions were asked without a lock; the test that guards
            // the write runs again now that the write lock is held.
            if (testDuplicate && isDuplicate(values_)) return refuseDuplicate();
            const QString user = trim(ctx_.st.AktUzivatel);
            const QDate today = QDate::currentDate();
            // The loaded id. The update, the delete and the legislativa rows all use this number.
            int number = loaded_.id;
            if (action_ == kNovy) {
                const QVariant max = db_.scalar(QStringLiteral("SELECT max(id) FROM kvarely"));
                if (registerFull(max)) return KvarelSaveOutcome::KeptOpen;
                // The next id follows the highest in the table. For example, a max of 41 gives 42,
                // and an empty table gives 1.
                number = max.isNull() ? 1 : max.toInt() + 1;
                // A new kvarel with an empty box gets 0. The window shows it too, and values_
                // takes it only where its klasifikace is blank, since it may hold the loaded
                // value.
                if (trim(w_.txtKlasifikace.text()).isEmpty()) {
                    w_.txtKlasifikace.setText(QStringLiteral("0"));
                    if (isBlank(values_.klasifikace)) values_.klasifikace = QStringLiteral("0");
                }
                auto cols = columns(values_);
                // The id column goes first, ahead of the shared columns.
                cols.insert(cols.begin(), {"id", number});
                cols.push_back({"nuzivatel", user});
                cols.push_back({"ndatum", toDbDate(today)});
                expectOne(insert(cols));
                // The new kvarel's own tasks move to the number it was actually given.
                moveOwnTasks(number);
            } else if (action_ == kUpravit) {
                auto cols = columns(values_);
                cols.push_back({"muzivatel", user});
                cols.push_back({"mdatum", toDbDate(today)});
                QStringList sets;
                Params params;
                for (const auto& [name, value] : cols) {
                    sets << name + QStringLiteral(" = ?");
                    params << value;
                }
                // The id is appended last to match the WHERE placeholder after the SET list.
                params << number;
                expectOne(
                    db_.execute(QStringLiteral("UPDATE kvarely SET %1 WHERE id = ?").arg(sets.join(", ")), params));
            } else {
                // A delete also removes the kvarel's tasks. The change counts of these two
                // statements are not checked.
                db_.execute(QStringLiteral("DELETE FROM kvarely WHERE id = ?"), {number});
                db_.execute(QStringLiteral("DELETE FROM ukoly WHERE id_kvarelu = ?"), {number});
            }
            // The copy gets the next id after the rows written so far. It keeps centre, activity,
            // folder, text and link, and leaves every other column empty or without a value, so it
            // has no fulfilment date.
            if (copy) {
                const QVariant max = db_.scalar(QStringLiteral("SELECT max(id) FROM kvarely"));
                if (registerFull(max)) return KvarelSaveOutcome::KeptOpen;
                const QString empty = QStringLiteral("");
                std::vector<std::pair<QString, QVariant>> cols = {{"id", max.toInt() + 1},
                                                                  {"stredisko", trim(values_.stredisko)},
                                                                  {"cinnost", trim(values_.cinnost)},
                                                                  {"slozka", trim(values_.slozka)},
                                                                  {"kvarel", trim(values_.kvarel)},
                                                                  {"dopad", empty},
                                                                  {"monitoring", empty},
                                                                  {"vazba", dbBool(values_.vazba)}};
                for (int i = 1; i <= 10; ++i)
                    cols.push_back({QStringLiteral("hodnoceni%1").arg(i), empty});
                // Number and date columns take no value for the empty text.
                for (const char* name : {"cil", "hodnota", "zdroje", "vlastnik", "poznamky", "nuzivatel", "dokumenty"})
                    cols.push_back({QString::fromLatin1(name), empty});
                // These columns take no value at all instead of the empty text.
                for (const char* name : {"klasifikace", "termin", "splneno", "ndatum"})
                    cols.push_back({QString::fromLatin1(name), QVariant()});
                expectOne(insert(cols));
            }
            // The legislativa rows belong to the saved kvarel's number; the copy gets none.
            writeEntries(number);
            tx.commit();
            return KvarelSaveOutcome::Closed;
        } catch (const RowNotChanged& e) {
            // Both handlers show the row failure and fall through to keeping the window open.
            showRowFailure(dlg_, e.errorCode);
        } catch (const DbError& e) {
            showRowFailure(dlg_, e.code());
        }
        return KvarelSaveOutcome::KeptOpen;
    }

    // Builds the column list and the same number of placeholders in the same order. It returns the
    // result of execute, which expectOne checks.
    int insert(const std::vector<std::pair<QString, QVariant>>& cols) {
        QStringList names, marks;
        Params params;
        for (const auto& [name, value] : cols) {
            names << name;
            marks << QStringLiteral("?");
            params << value;
        }
        return db_.execute(
            QStringLiteral("INSERT INTO kvarely (%1) VALUES (%2)").arg(names.join(", "), marks.join(", ")), params);
    }

    // The tasks stored for this window under the number it reserved follow
    // the kvarel to the number it was saved under.
    void moveOwnTasks(int number) {
        // KvarId is the number that was reserved for this window's tasks. If the kvarel got that
        // same number, nothing needs to move.
        const int reserved = ctx_.st.KvarId;
        if (number == reserved) return;
        // Each task row moves only if it still carries the reserved number.
        for (qint64 rowid : w_.ownTasks())
            db_.execute(QStringLiteral("UPDATE ukoly SET id_kvarelu = ? WHERE rowid = ? AND id_kvarelu = ?"),
                        {number, rowid, reserved});
    }

    // Rewrites the kvarel's regulation rows from scratch, deleting the old ones first. A delete
    // only removes them.
    void writeEntries(int number) {
        if (action_ == kVymazat) {
            db_.execute(QStringLiteral("DELETE FROM legislativa WHERE id_kvarelu = ?"), {number});
            return;
        }
        // More rows than the window holds stay as stored (their edit was
        // refused above).
        if (w_.entriesTruncated()) return;
        db_.execute(QStringLiteral("DELETE FROM legislativa WHERE id_kvarelu = ?"), {number});
        const RegulationEntries& e = values_.entries;
        // Column sizes read once, for entryText's trailing blank.
        const int paragraf = schema::fieldSize(QStringLiteral("legislativa"), QStringLiteral("paragraf"));
        const int odstavec = schema::fieldSize(QStringLiteral("legislativa"), QStringLiteral("odstavec"));
        // Slots 0 to kMaxEntries are written. Slots with no text are skipped, so blank entries
        // leave no row.
        for (int n = 0; n <= frmKvarely::kMaxEntries; ++n) {
            if (!entryHasText(e, n)) continue;
            expectOne(db_.execute(QStringLiteral("INSERT INTO legislativa (id_kvarelu, predpis, paragraf, odstavec, "
                                                 "pozadavek) VALUES (?, ?, ?, ?, ?)"),
                                  {number, e.predpis[n], entryText(e.paragraf[n], paragraf),
                                   entryText(e.odstavec[n], odstavec), entryText(e.pozadavek[n], 0)}));
        }
    }

    frmKvarely& w_;
    Context& ctx_;
    Dialogs& dlg_;
    Database& db_;
    // Fixed at construction, from the window's loaded action.
    const std::optional<WindowAction> action_;
    // A reference to the window's loaded record, compared against and written back for parts
    // without the right.
    const LoadedKvarel& loaded_;
    Values values_;
    // One cached right per position from 13 to 19, empty until asked.
    std::array<std::optional<bool>, 7> rights_;
};

}  // namespace

KvarelSaveOutcome saveKvarel(frmKvarely& window) {
    Context& ctx = window.context();
    const std::optional<WindowAction> action = window.loadedAction();
    // There must be a database, a kvarel in the window and one of the three actions; otherwise
    // nothing is done.
    if (!ctx.st.db || !window.hasKvarel() || (action != kNovy && action != kUpravit && action != kVymazat))
        return KvarelSaveOutcome::KeptOpen;
    try {
        return Save(window).run();
    } catch (const DbError& e) {
        showRowFailure(ctx.dialogs, e.code());
    } catch (const ScalesError& e) {
        ctx.dialogs.message({QStringLiteral("Významnost nelze vypočítat, kvarel nebyl uložen: ") + e.message(),
                             QStringLiteral("Kvarel"), Icon::Exclamation, Buttons::Ok, std::nullopt});
    }
    return KvarelSaveOutcome::KeptOpen;
}

}  // namespace zrv
