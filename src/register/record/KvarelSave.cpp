#include "register/record/KvarelSave.h"

#include "common/Context.h"
#include "common/Database.h"
#include "common/Dates.h"
#include "common/Dialogs.h"
#include "common/FailureMessages.h"
#include "common/Text.h"
#include "evaluation/EvaluationTypeNames.h"
#include "evaluation/NumberText.h"
#include "evaluation/Scales.h"
#include "evaluation/Significance.h"
#include "register/record/KvarelDocuments.h"
#include "register/record/KvarelNumber.h"
#include "register/record/KvarelSaveChecks.h"
#include "register/record/frmKvarely.h"
#include "schema/Schema.h"
#include "security/CurrentRights.h"

#include <QLocale>
#include <QSet>
#include <optional>

namespace zrv {

namespace {

// A statement that had to change exactly one row did not.
struct RowNotChanged {
    int errorCode;
};

// The text fields of a kvarel row with their columns; dates are dd.mm.yyyy
// texts (termin: the empty text for none, splneno: the empty mask).
struct TextColumn {
    QString LoadedKvarel::*member;
    const char* name;
    bool date;
};
const TextColumn kTextColumns[] = {
    {&LoadedKvarel::stredisko, "stredisko", false},
    {&LoadedKvarel::cinnost, "cinnost", false},
    {&LoadedKvarel::slozka, "slozka", false},
    {&LoadedKvarel::kvarel, "kvarel", false},
    {&LoadedKvarel::dopad, "dopad", false},
    {&LoadedKvarel::monitoring, "monitoring", false},
    {&LoadedKvarel::cil, "cil", false},
    {&LoadedKvarel::hodnota, "hodnota", false},
    {&LoadedKvarel::zdroje, "zdroje", false},
    {&LoadedKvarel::vlastnik, "vlastnik", false},
    {&LoadedKvarel::termin, "termin", true},
    {&LoadedKvarel::splneno, "splneno", true},
    {&LoadedKvarel::poznamky, "poznamky", false},
    {&LoadedKvarel::dokumenty, "dokumenty", false},
};

QString gradeColumn(int i) { return QStringLiteral("hodnoceni%1").arg(i); }

// klasifikace from its text: the invariant form ("12.5") or the Czech one
// ("12,5"); rounded as the column stores it. No value for an empty text.
QVariant klasifikaceValue(const QString& text) {
    const QString t = trim(text);
    if (t.isEmpty()) return QVariant();
    bool ok = false;
    double v = QLocale::c().toDouble(t, &ok);
    if (!ok) v = QLocale(QLocale::Czech).toDouble(t, &ok);
    if (!ok) return QVariant();
    const std::optional<float> stored = singlePrecision(v);
    return stored ? QVariant(double(*stored)) : QVariant();
}

bool sameKlasifikace(const QString& a, const QString& b) {
    if (a == b) return true;
    const QVariant va = klasifikaceValue(a), vb = klasifikaceValue(b);
    return !va.isNull() && !vb.isNull() && va.toDouble() == vb.toDouble();
}

// A section or paragraph gets its trailing blank only where the column has
// room for it; the requirement (a long text) always.
QString entryText(const QString& text, int columnSize) {
    const QString t = trim(text);
    return columnSize == 0 || t.size() < columnSize ? t + QLatin1Char(' ') : t;
}

using Columns = std::vector<std::pair<QString, QVariant>>;

// The parts of a kvarel, each with its own right to modify it.
const QList<Right> kParts = {Right::ModifyItem,      Right::ModifyEvaluation, Right::ModifyRegulationEntries,
                             Right::ModifyProgramme, Right::ModifyTasks,      Right::ModifyNotes,
                             Right::ModifyDocuments};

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
        // The shown value; a recalculation that changed it counts as a change.
        w_.Prepocitat1();
        if (action_ == WindowAction::Vymazat) return deleteKvarel();
        const std::optional<KvarelValues> v = values();
        if (!v) return KvarelSaveOutcome::KeptOpen;
        if (action_ == WindowAction::Upravit && unchanged(*v)) return KvarelSaveOutcome::Closed;
        if (!inputAccepted(w_, *v) || !regulationAccepted(*v)) return KvarelSaveOutcome::KeptOpen;
        const bool testDuplicate = keyChanged(*v);
        if (testDuplicate && isDuplicate(*v)) return refuseDuplicate();
        const bool copy = askForCopy(*v);
        return write(*v, testDuplicate, copy && action_ == WindowAction::Upravit);
    }

private:
    // What this command knows of the right to modify a part: none until it
    // is first read.
    std::optional<bool>& known(Right part) { return rights_[position(part) - position(Right::ModifyItem)]; }

    // The right to modify a part of the kvarel, read once per save before
    // its questions (and again in its write).
    bool allowed(Right part) {
        std::optional<bool>& k = known(part);
        if (!k) k = hasRight(ctx_.st, part);
        return *k;
    }

    // The parts whose rights the values were taken with.
    QList<Right> partsAllowed() {
        QList<Right> parts;
        for (Right part : kParts)
            if (known(part).value_or(false)) parts << part;
        return parts;
    }

    // Runs `write` in the write transaction once the rights of `parts` are
    // read again inside it and all still granted. A right another copy took
    // meanwhile counts as refused for the rest of the command; false then,
    // with nothing written. Throws DbError.
    bool writeWithParts(const QList<Right>& parts, const RightedWrite& write) {
        const QList<Right> taken = writeWithRights(ctx_.st, parts, write);
        for (Right part : taken)
            known(part) = false;
        return taken.isEmpty();
    }

    // nullopt when a date box holds no date the save can take.
    std::optional<KvarelValues> values() {
        KvarelValues v;
        static_cast<LoadedKvarel&>(v) = loaded_;
        if (allowed(Right::ModifyItem)) {
            v.stredisko = w_.cmbStredisko.text();
            v.cinnost = w_.cmbCinnost.text();
            v.slozka = w_.cmbSlozka.text();
            v.kvarel = w_.txtKvarel.text();
            v.dopad = w_.cmbDopad.text();
            v.monitoring = w_.cmbMonitoring.text();
            v.vazba = w_.optVazbaA.value();
        }
        if (allowed(Right::ModifyEvaluation)) {
            for (int i = 1; i <= 10; ++i)
                v.hodnoceni[i] = w_.cmbHodnoceni[i]->text();
            v.klasifikace = w_.txtKlasifikace.text();
        }
        if (allowed(Right::ModifyProgramme)) {
            v.cil = w_.txtCil.text();
            v.hodnota = w_.txtCilovaH.text();
            v.zdroje = w_.cmbZdroje.text();
            v.vlastnik = w_.txtZodpovida.text();
            const std::optional<QDate> termin = w_.checkedDate(w_.medTermin, true);
            if (!termin) return std::nullopt;
            const std::optional<QDate> splneno = w_.checkedDate(w_.medSplneno, true);
            if (!splneno) return std::nullopt;
            ctx_.st.DatumTermin = *termin;
            ctx_.st.DatumSplneno = *splneno;
            v.termin = formatDate(*termin);
            v.splneno = dateBoxText(*splneno);
        } else if (action_ == WindowAction::Novy) {
            v.splneno = kEmptyDateMask;
        }
        if (allowed(Right::ModifyNotes)) v.poznamky = w_.txtPoznamky.text();
        if (allowed(Right::ModifyDocuments)) v.dokumenty = storeDocuments(w_.lstDokumenty.items());
        v.entries = allowed(Right::ModifyRegulationEntries) ? w_.entries : w_.loadedEntries();
        return v;
    }

    bool unchanged(const KvarelValues& v) const {
        for (const TextColumn& c : kTextColumns)
            if (v.*c.member != loaded_.*c.member) return false;
        return v.vazba == loaded_.vazba && v.hodnoceni == loaded_.hodnoceni &&
               sameKlasifikace(v.klasifikace, loaded_.klasifikace) && sameEntryTexts(v.entries, w_.loadedEntries());
    }

    bool regulationAccepted(const KvarelValues& v) {
        if (!v.vazba || !w_.cmbPredpis.text().isEmpty()) return true;
        return dlg_.message({QStringLiteral("Není zvolen předpis při kladné vazbě na předpis! "
                                            "Přejete si přesto kvarel uložit?"),
                             QStringLiteral("Vazba"), Icon::None, Buttons::YesNo, std::nullopt}) == Answer::Yes;
    }

    // The duplicate test runs for a new kvarel and for an edit of a field
    // that it compares.
    bool keyChanged(const KvarelValues& v) const {
        if (action_ == WindowAction::Novy) return true;
        for (auto key : {&LoadedKvarel::kvarel, &LoadedKvarel::stredisko, &LoadedKvarel::cinnost, &LoadedKvarel::dopad,
                         &LoadedKvarel::splneno})
            if (trim(v.*key) != trim(loaded_.*key)) return true;
        return false;
    }

    // Other kvarely with the same text, centre, impact, activity and
    // fulfilment date (letter case and surrounding blanks ignored).
    bool isDuplicate(const KvarelValues& v) {
        QString sql = QStringLiteral(
            "SELECT count(*) FROM kvarely WHERE trim(kvarel) = ? COLLATE CZ AND trim(stredisko) = ? COLLATE CZ "
            "AND trim(dopad) = ? COLLATE CZ AND trim(cinnost) = ? COLLATE CZ AND ");
        Params params{trim(v.kvarel), trim(v.stredisko), trim(v.dopad), trim(v.cinnost)};
        const QDate splneno = parseDate(trim(v.splneno));
        if (splneno.isNull()) {
            sql += QStringLiteral("splneno IS NULL");
        } else {
            sql += QStringLiteral("splneno = ?");
            params << toDbDate(splneno);
        }
        sql += QStringLiteral(" AND id <> ?");
        params << int(loaded_.id);
        return db_.scalar(sql, params).toLongLong() != 0;
    }

    KvarelSaveOutcome refuseDuplicate() {
        dlg_.inform(QStringLiteral("Tento kvarel již existuje ! Nastala shoda v položkách kvarel, činnost, "
                                   "středisko, dopad a splněno"),
                    QStringLiteral("Kvarel"), Icon::Critical);
        w_.selectTab(1);
        w_.txtKvarel.setFocus(true);
        return KvarelSaveOutcome::KeptOpen;
    }

    // The kvarel had no fulfilment date when loaded and has one now.
    bool fulfilledInThisVisit(const KvarelValues& v) const {
        return trim(v.splneno) != kEmptyDateMask && loaded_.splneno == kEmptyDateMask;
    }

    bool askForCopy(const KvarelValues& v) {
        if (!fulfilledInThisVisit(v)) return false;
        return dlg_.message({QStringLiteral("Přejete si vytvořit 'nesplněnou' kopii kvarelu ?"),
                             QStringLiteral("Splnění kvarelu"), Icon::Question, Buttons::YesNo, std::nullopt}) ==
               Answer::Yes;
    }

    KvarelSaveOutcome refuseFullRegister() {
        tellRegisterFull(dlg_, QStringLiteral("Kvarel"));
        return KvarelSaveOutcome::KeptOpen;
    }

    void expectOne(int changed) {
        if (changed != 1) throw RowNotChanged{db_.lastErrorCode()};
    }

    // Every field this window left as loaded but the file no longer holds as
    // loaded (another copy renamed a code-list item or a grade, or edited
    // the kvarel) takes the file's value, and the update leaves its column.
    void keepOtherCopiesChanges(KvarelValues& v, QSet<QString>& leftAlone) {
        const Rows row = db_.query(QStringLiteral("SELECT * FROM kvarely WHERE id = ? ORDER BY rowid"), {loaded_.id});
        if (row.isEmpty()) return;
        const LoadedKvarel stored = readLoadedKvarel(row, evaluationTypeCount(db_));
        const auto keep = [&](auto& value, const auto& loaded, const auto& now, const QString& column) {
            if (value != loaded || now == loaded) return;
            value = now;
            leftAlone.insert(column);
        };
        for (const TextColumn& c : kTextColumns)
            keep(v.*c.member, loaded_.*c.member, stored.*c.member, QLatin1String(c.name));
        keep(v.vazba, loaded_.vazba, stored.vazba, QStringLiteral("vazba"));
        for (int i = 1; i <= 10; ++i)
            keep(v.hodnoceni[i], loaded_.hodnoceni[i], stored.hodnoceni[i], gradeColumn(i));
    }

    // The significance of the grades as they are written, from the scales and
    // the algorithm this transaction reads: 0 when not computable.
    double significanceOf(const KvarelValues& v) {
        QStringList grades;
        for (int i = 1; i <= 10; ++i)
            grades << v.hodnoceni[i];
        const std::optional<double> value = significance(Scales::load(db_), activeAlgorithm(db_), grades);
        return value ? double(*singlePrecision(*value)) : 0.0;
    }

    // The columns both the insert and the update write, with their values.
    static Columns columns(const KvarelValues& v, double klasifikace) {
        Columns c;
        for (const TextColumn& t : kTextColumns) {
            const QString text = trim(v.*t.member);
            c.push_back({QLatin1String(t.name), t.date ? toDbDate(parseDate(text)) : QVariant(text)});
        }
        c.push_back({QStringLiteral("vazba"), dbBool(v.vazba)});
        for (int i = 1; i <= 10; ++i)
            c.push_back({gradeColumn(i), trim(v.hodnoceni[i])});
        c.push_back({QStringLiteral("klasifikace"), klasifikace});
        return c;
    }

    // The values again with the rights as they are now, tested as at the
    // press, and written; the questions already answered stand.
    KvarelSaveOutcome writeAgain(bool copy) {
        const std::optional<KvarelValues> v = values();
        if (!v) return KvarelSaveOutcome::KeptOpen;
        if (action_ == WindowAction::Upravit && unchanged(*v)) return KvarelSaveOutcome::Closed;
        if (!inputAccepted(w_, *v)) return KvarelSaveOutcome::KeptOpen;
        return write(*v, keyChanged(*v), copy && fulfilledInThisVisit(*v));
    }

    KvarelSaveOutcome write(KvarelValues v, bool testDuplicate, bool copy) {
        try {
            KvarelSaveOutcome outcome = KvarelSaveOutcome::KeptOpen;
            // Another copy may have taken the right of a part while the
            // questions were open: that part keeps what is stored, as at a
            // press without the right.
            if (!writeWithParts(partsAllowed(),
                                [&](Database::Transaction& tx) { outcome = writeIn(tx, v, testDuplicate, copy); }))
                return writeAgain(copy);
            return outcome;
        } catch (const RowNotChanged& e) {
            showRowFailure(dlg_, e.errorCode);
        } catch (const DbError& e) {
            showEngineFailure(dlg_, e);
        }
        return KvarelSaveOutcome::KeptOpen;
    }

    // The write itself, inside the transaction in which the rights of the
    // parts were read again.
    KvarelSaveOutcome writeIn(Database::Transaction& tx, KvarelValues& v, bool testDuplicate, bool copy) {
        // Another copy may have deleted the kvarel meanwhile, and saved a
        // new one that took its number: nothing is written into that.
        if (action_ == WindowAction::Upravit && !w_.holdsLoadedKvarel(db_)) throw RowNotChanged{0};
        QSet<QString> leftAlone;
        if (action_ == WindowAction::Upravit) keepOtherCopiesChanges(v, leftAlone);
        // The questions were asked without a lock; the test that guards
        // the write runs again now that the write lock is held.
        if (testDuplicate && isDuplicate(v)) {
            tx.rollback();
            return refuseDuplicate();
        }
        const double klasifikace = significanceOf(v);
        int number = loaded_.id;
        if (action_ == WindowAction::Novy) {
            const std::optional<NewRow> row = newRow();
            if (!row) {
                tx.rollback();
                return refuseFullRegister();
            }
            number = row->number;
            insertKvarel(v, *row, klasifikace);
            moveOwnTasks(number);
        } else {
            updateKvarel(v, leftAlone, klasifikace);
        }
        if (copy) {
            const std::optional<NewRow> row = newRow();
            if (!row) {
                tx.rollback();
                return refuseFullRegister();
            }
            insertUnfulfilledCopy(v, *row);
        }
        writeEntries(v.entries, number);
        tx.commit();
        w_.txtKlasifikace.setText(numberText(klasifikace));
        return KvarelSaveOutcome::Closed;
    }

    // Where a new kvarely row goes: its kvarel's number and its row number.
    struct NewRow {
        int number;
        qint64 rowNumber;
    };
    // None when the register is full.
    std::optional<NewRow> newRow() {
        const std::optional<int> number = nextKvarelNumber(db_);
        const std::optional<qint64> rowNumber = nextKvarelRowNumber(db_);
        if (!number || !rowNumber) return std::nullopt;
        return NewRow{*number, *rowNumber};
    }

    void insertKvarel(const KvarelValues& v, const NewRow& row, double klasifikace) {
        Columns cols = columns(v, klasifikace);
        cols.insert(cols.begin(), {{QStringLiteral("rowid"), row.rowNumber}, {QStringLiteral("id"), row.number}});
        cols.push_back({QStringLiteral("nuzivatel"), trim(ctx_.st.AktUzivatel)});
        cols.push_back({QStringLiteral("ndatum"), toDbDate(QDate::currentDate())});
        expectOne(insert(cols));
    }

    void updateKvarel(const KvarelValues& v, const QSet<QString>& leftAlone, double klasifikace) {
        Columns cols = columns(v, klasifikace);
        cols.push_back({QStringLiteral("muzivatel"), trim(ctx_.st.AktUzivatel)});
        cols.push_back({QStringLiteral("mdatum"), toDbDate(QDate::currentDate())});
        QStringList sets;
        Params params;
        for (const auto& [name, value] : cols) {
            if (leftAlone.contains(name)) continue;
            sets << name + QStringLiteral(" = ?");
            params << value;
        }
        params << int(loaded_.id);
        expectOne(db_.execute(QStringLiteral("UPDATE kvarely SET %1 WHERE id = ?").arg(sets.join(", ")), params));
    }

    // The copy takes the item fields and vazba as written; every other text
    // column the empty text, number and date columns no value.
    void insertUnfulfilledCopy(const KvarelValues& v, const NewRow& row) {
        const QString empty = QStringLiteral("");
        Columns cols = {{"rowid", row.rowNumber},
                        {"id", row.number},
                        {"stredisko", trim(v.stredisko)},
                        {"cinnost", trim(v.cinnost)},
                        {"slozka", trim(v.slozka)},
                        {"kvarel", trim(v.kvarel)},
                        {"dopad", empty},
                        {"monitoring", empty},
                        {"vazba", dbBool(v.vazba)}};
        for (int i = 1; i <= 10; ++i)
            cols.push_back({gradeColumn(i), empty});
        for (const char* name : {"cil", "hodnota", "zdroje", "vlastnik", "poznamky", "nuzivatel", "dokumenty"})
            cols.push_back({QString::fromLatin1(name), empty});
        for (const char* name : {"klasifikace", "termin", "splneno", "ndatum"})
            cols.push_back({QString::fromLatin1(name), QVariant()});
        expectOne(insert(cols));
    }

    int insert(const Columns& cols) {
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

    // The tasks stored for this window, waiting under its own number, follow
    // the kvarel to the number it is saved under.
    void moveOwnTasks(int number) {
        if (PendingTasks* pending = w_.pendingTasks()) pending->moveTo(db_, number);
    }

    void writeEntries(const RegulationEntries& e, int number) {
        // More rows than the window holds stay as stored (their edit was
        // refused above).
        if (w_.entriesTruncated()) return;
        // The entries are one part of an edit, as each column is: left as
        // loaded, the rows stay as stored, with whatever another copy saved
        // meanwhile; edited, the window's entries replace them.
        if (action_ == WindowAction::Upravit && sameEntryTexts(e, w_.loadedEntries())) return;
        db_.execute(QStringLiteral("DELETE FROM legislativa WHERE id_kvarelu = ?"), {number});
        const int paragraf = schema::fieldSize(QStringLiteral("legislativa"), QStringLiteral("paragraf"));
        const int odstavec = schema::fieldSize(QStringLiteral("legislativa"), QStringLiteral("odstavec"));
        for (int n = 0; n <= frmKvarely::kMaxEntries; ++n) {
            if (!entryHasText(e, n)) continue;
            expectOne(db_.execute(QStringLiteral("INSERT INTO legislativa (id_kvarelu, predpis, paragraf, odstavec, "
                                                 "pozadavek) VALUES (?, ?, ?, ?, ?)"),
                                  {number, e.predpis[n], entryText(e.paragraf[n], paragraf),
                                   entryText(e.odstavec[n], odstavec), entryText(e.pozadavek[n], 0)}));
        }
    }

    // As the overview's popup offers the delete: every part may be modified.
    // The kvarel, its tasks and its regulation entries go together. A kvarel
    // already gone leaves nothing to delete: what stands under its number
    // now (another kvarel, or the tasks of a new one another copy is making)
    // is not its own.
    KvarelSaveOutcome deleteKvarel() {
        try {
            const bool granted = writeWithParts(kParts, [&](Database::Transaction& tx) {
                if (!w_.holdsLoadedKvarel(db_)) return;
                const int number = loaded_.id;
                rememberRowsOf(db_, number);
                db_.execute(QStringLiteral("DELETE FROM kvarely WHERE id = ?"), {number});
                db_.execute(QStringLiteral("DELETE FROM ukoly WHERE id_kvarelu = ?"), {number});
                db_.execute(QStringLiteral("DELETE FROM legislativa WHERE id_kvarelu = ?"), {number});
                tx.commit();
            });
            if (granted) return KvarelSaveOutcome::Closed;
            dlg_.inform(QStringLiteral("Nemáte oprávnění kvarel vymazat !"), QStringLiteral("Kvarel"),
                        Icon::Exclamation);
        } catch (const DbError& e) {
            showEngineFailure(dlg_, e);
        }
        return KvarelSaveOutcome::KeptOpen;
    }

    frmKvarely& w_;
    Context& ctx_;
    Dialogs& dlg_;
    Database& db_;
    const std::optional<WindowAction> action_;
    const LoadedKvarel& loaded_;
    std::array<std::optional<bool>, 7> rights_;
};

}  // namespace

KvarelSaveOutcome saveKvarel(frmKvarely& window) {
    Context& ctx = window.context();
    const std::optional<WindowAction> action = window.loadedAction();
    if (!ctx.st.db || !window.hasKvarel() ||
        (action != WindowAction::Novy && action != WindowAction::Upravit && action != WindowAction::Vymazat))
        return KvarelSaveOutcome::KeptOpen;
    try {
        return Save(window).run();
    } catch (const DbError& e) {
        showEngineFailure(ctx.dialogs, e);
    } catch (const ScalesError& e) {
        ctx.dialogs.inform(QStringLiteral("Významnost nelze vypočítat, kvarel nebyl uložen: ") + e.message(),
                           QStringLiteral("Kvarel"), Icon::Exclamation);
    }
    return KvarelSaveOutcome::KeptOpen;
}

}  // namespace zrv
