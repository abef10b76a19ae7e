/*
 * Saves and restores named settings. The seven code lists are copied into nastavenic, and the
 * evaluation tables hodnoceni and vypocet into nastavenih and nastaveniv. A setting's rows are
 * keyed by a kind and, except for the recommended kind, by a name; settingWhere builds that key
 * and its parameters for every read. writeSetting replaces a setting's saved rows for the chosen
 * parts with the live rows. restoreList and restoreEvaluation do the reverse, emptying the live
 * table first. Texts are trimmed along the way, and some audit user columns get a blank in place
 * of Null.
 */
#include "settings/SavedSettings.h"

#include "common/Database.h"
#include "common/Text.h"

#include <QStringList>

namespace zrv {

namespace {

// A trimmed text; Null reads as the empty text.
QVariant trimmed(const QVariant& v) { return trim(v.toString()); }
// The substitute of an audit text: a single blank for Null (and, where the
// restore asks for it, for a text that trims to nothing).
QVariant orBlank(const QVariant& v, bool emptyToo) {
    // For example, Null gives " ", while "  " gives " " with emptyToo and the empty text without
    // it.
    if (v.isNull()) return QStringLiteral(" ");
    const QString t = trim(v.toString());
    return emptyToo && t.isEmpty() ? QStringLiteral(" ") : t;
}

// The WHERE part that selects one setting's rows: the kind, and for an own
// setting its name. `kindColumn` is typ or vdtyp.
QString settingWhere(const QString& kindColumn, const QString& kind, const QString& name, Params& params) {
    params << kind;
    // The recommended kind ignores the name: params gain only the kind, while an own setting adds
    // both the kind and the name, matching the placeholders.
    if (kind == kRecommendedKind) return kindColumn + QStringLiteral(" = ?");
    params << name;
    return kindColumn + QStringLiteral(" = ? AND nazev = ?");
}

bool exists(Database& db, const QString& sql, const Params& params) {
    // True when the wrapped query yields at least one row.
    return db.scalar(QStringLiteral("SELECT EXISTS (") + sql + QStringLiteral(")"), params).toInt() != 0;
}

}  // namespace

std::span<const SavedList> savedLists() {
    // The order here is the index used by SettingParts::lists and by the list argument of
    // hasListRows and restoreList. In each entry the second text is the table and the third is its
    // item column.
    static const std::array<SavedList, 7> lists{{
        {QStringLiteral("Střediska"), QStringLiteral("strediska"), QStringLiteral("stredisko")},
        {QStringLiteral("Činnosti"), QStringLiteral("cinnosti"), QStringLiteral("cinnost")},
        {QStringLiteral("Složky"), QStringLiteral("slozky"), QStringLiteral("slozka")},
        {QStringLiteral("Monitoring"), QStringLiteral("monitoring"), QStringLiteral("monitoring")},
        {QStringLiteral("Předpisy"), QStringLiteral("predpisy"), QStringLiteral("predpis")},
        {QStringLiteral("Zdroje"), QStringLiteral("zdroje"), QStringLiteral("zdroj")},
        {QStringLiteral("Dopady"), QStringLiteral("dopady"), QStringLiteral("dopad")},
    }};
    return lists;
}

bool SettingParts::anyList() const {
    for (bool b : lists)
        if (b) return true;
    return false;
}

void writeSetting(Database& db, const QString& kind, const QString& name, const SettingParts& parts) {
    // The recommended kind is saved with an empty name, so its rows fall under the kind-only key
    // that settingWhere builds.
    const QString nazev = kind == kRecommendedKind ? QString() : trim(name);
    for (int i = 0; i < int(savedLists().size()); ++i) {
        if (!parts.lists[i]) continue;
        const SavedList& l = savedLists()[i];
        // The list's old rows are deleted first, so a save replaces them instead of merging.
        db.execute(QStringLiteral("DELETE FROM nastavenic WHERE typ = ? AND tabulka = ? AND nazev = ?"),
                   {kind, l.table, nazev});
        const Rows rows =
            db.query(QStringLiteral("SELECT %1, nuzivatel, ndatum, muzivatel, mdatum FROM %2 ORDER BY rowid")
                         .arg(l.field, l.table));
        // With OR IGNORE, a row the target table refuses by a constraint is skipped and the save
        // goes on.
        for (int r = 0; r < rows.count(); ++r)
            db.execute(QStringLiteral("INSERT OR IGNORE INTO nastavenic "
                                      "(typ, tabulka, polozka, nuzivatel, ndatum, muzivatel, mdatum, nazev) "
                                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                       {kind, l.table, trimmed(rows.value(r, 0)), trimmed(rows.value(r, 1)), rows.value(r, 2),
                        orBlank(rows.value(r, 3), false), rows.value(r, 4), nazev});
    }
    // The two evaluation tables are saved together; with the flag off, both are left untouched.
    if (!parts.evaluation) return;

    db.execute(QStringLiteral("DELETE FROM nastavenih WHERE vdtyp = ? AND nazev = ?"), {kind, nazev});
    const Rows scales = db.query(
        QStringLiteral("SELECT cr, popis, nuzivatel, ndatum, muzivatel, mdatum, typ FROM hodnoceni ORDER BY rowid"));
    for (int r = 0; r < scales.count(); ++r)
        db.execute(QStringLiteral("INSERT OR IGNORE INTO nastavenih "
                                  "(vdtyp, cr, popis, nuzivatel, ndatum, muzivatel, mdatum, typ, nazev) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   {kind, scales.value(r, 0), trimmed(scales.value(r, 1)), orBlank(scales.value(r, 2), false),
                    scales.value(r, 3), orBlank(scales.value(r, 4), false), scales.value(r, 5),
                    trimmed(scales.value(r, 6)), nazev});

    db.execute(QStringLiteral("DELETE FROM nastaveniv WHERE typ = ? AND nazev = ?"), {kind, nazev});
    const Rows slots = db.query(QStringLiteral(
        "SELECT cr, actual, algoritmus, nuzivatel, ndatum, muzivatel, mdatum FROM vypocet ORDER BY rowid"));
    for (int r = 0; r < slots.count(); ++r)
        db.execute(QStringLiteral("INSERT OR IGNORE INTO nastaveniv "
                                  "(typ, cr, actual, algoritmus, nuzivatel, ndatum, muzivatel, mdatum, nazev) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   {kind, trimmed(slots.value(r, 0)), trimmed(slots.value(r, 1)), trimmed(slots.value(r, 2)),
                    orBlank(slots.value(r, 3), false), slots.value(r, 4), orBlank(slots.value(r, 5), false),
                    slots.value(r, 6), nazev});
}

bool settingNameUsed(Database& db, const QString& name) {
    const QString t = trim(name);
    // The name is trimmed before the lookup, and a match in any of the three tables counts as
    // used.
    for (const char* table : {"nastavenic", "nastaveniv", "nastavenih"})
        if (exists(db, QStringLiteral("SELECT 1 FROM %1 WHERE nazev = ?").arg(QLatin1String(table)), {t})) return true;
    return false;
}

QStringList settingNames(Database& db) {
    QStringList names;
    for (const char* table : {"nastavenic", "nastavenih", "nastaveniv"}) {
        const Rows rows =
            db.query(QStringLiteral("SELECT nazev FROM %1 WHERE nazev <> '' GROUP BY nazev ORDER BY min(rowid)")
                         .arg(QLatin1String(table)));
        for (int r = 0; r < rows.count(); ++r) {
            const QString n = rows.text(r, QStringLiteral("nazev"));
            if (!names.contains(n)) names << n;
        }
    }
    return names;
}

void deleteSetting(Database& db, const QString& name) {
    for (const char* table : {"nastavenic", "nastavenih", "nastaveniv"})
        db.execute(QStringLiteral("DELETE FROM %1 WHERE nazev = ?").arg(QLatin1String(table)), {name});
}

bool hasCodeListRows(Database& db, const QString& kind, const QString& name) {
    Params p;
    const QString where = settingWhere(QStringLiteral("typ"), kind, name, p);
    return exists(db, QStringLiteral("SELECT 1 FROM nastavenic WHERE ") + where, p);
}

bool hasEvaluationRows(Database& db, const QString& kind, const QString& name) {
    Params ph, pv;
    const QString wh = settingWhere(QStringLiteral("vdtyp"), kind, name, ph);
    const QString wv = settingWhere(QStringLiteral("typ"), kind, name, pv);
    // A row in either evaluation table is enough.
    return exists(db, QStringLiteral("SELECT 1 FROM nastavenih WHERE ") + wh, ph) ||
           exists(db, QStringLiteral("SELECT 1 FROM nastaveniv WHERE ") + wv, pv);
}

bool hasListRows(Database& db, const QString& kind, const QString& name, int list) {
    Params p;
    const QString where = settingWhere(QStringLiteral("typ"), kind, name, p);
    // The table parameter is appended after the key's parameters, in the order of the
    // placeholders.
    p << savedLists()[list].table;
    return exists(db, QStringLiteral("SELECT 1 FROM nastavenic WHERE ") + where + QStringLiteral(" AND tabulka = ?"),
                  p);
}

bool hasCompleteEvaluation(Database& db, const QString& kind, const QString& name) {
    Params ph, pv;
    const QString wh = settingWhere(QStringLiteral("vdtyp"), kind, name, ph);
    const QString wv = settingWhere(QStringLiteral("typ"), kind, name, pv);
    const int scales = db.scalar(QStringLiteral("SELECT count(*) FROM nastavenih WHERE ") + wh, ph).toInt();
    const Rows slots = db.query(
        QStringLiteral("SELECT count(*), count(CASE WHEN actual = 'T' THEN 1 END) FROM nastaveniv WHERE ") + wv, pv);
    // Complete means exactly 70 scale rows, 5 slot rows and exactly one slot whose actual is 'T';
    // two slots marked 'T' fail the test.
    return scales == 70 && slots.value(0, 0).toInt() == 5 && slots.value(0, 1).toInt() == 1;
}

void restoreList(Database& db, const QString& kind, const QString& name, int list) {
    const SavedList& l = savedLists()[list];
    Params p;
    const QString where = settingWhere(QStringLiteral("typ"), kind, name, p);
    p << l.table;
    const Rows rows = db.query(QStringLiteral("SELECT polozka, nuzivatel, ndatum, muzivatel, mdatum FROM nastavenic "
                                              "WHERE ") +
                                   where + QStringLiteral(" AND tabulka = ? ORDER BY rowid"),
                               p);
    // The saved rows are read before the live table is emptied, so the list ends up holding
    // exactly what the setting saved, even nothing at all.
    db.execute(QStringLiteral("DELETE FROM %1").arg(l.table));
    // A row that breaks a rule of the list (an empty item) is skipped.
    const QString insert =
        QStringLiteral("INSERT OR IGNORE INTO %1 (%2, nuzivatel, ndatum, muzivatel, mdatum) VALUES (?, ?, ?, ?, ?)")
            .arg(l.table, l.field);
    for (int r = 0; r < rows.count(); ++r) {
        const QVariant item = rows.value(r, 0);
        // A Null item passes through unchanged and only texts are trimmed. The creator is trimmed,
        // and the modifier gets a blank when Null or empty.
        db.execute(insert, {item.isNull() ? item : trimmed(item), trimmed(rows.value(r, 1)), rows.value(r, 2),
                            orBlank(rows.value(r, 3), true), rows.value(r, 4)});
    }
}

void restoreEvaluation(Database& db, const QString& kind, const QString& name) {
    Params ph, pv;
    const QString wh = settingWhere(QStringLiteral("vdtyp"), kind, name, ph);
    const QString wv = settingWhere(QStringLiteral("typ"), kind, name, pv);
    // Readers of the scales walk them in stored order, which must be the
    // order of the row codes.
    const Rows scales = db.query(QStringLiteral("SELECT cr, popis, nuzivatel, ndatum, muzivatel, mdatum, typ "
                                                "FROM nastavenih WHERE ") +
                                     wh + QStringLiteral(" ORDER BY cr, rowid"),
                                 ph);
    // Slots keep their saved order.
    const Rows slots = db.query(QStringLiteral("SELECT cr, actual, algoritmus, nuzivatel, ndatum, muzivatel, mdatum "
                                               "FROM nastaveniv WHERE ") +
                                    wv + QStringLiteral(" ORDER BY rowid"),
                                pv);
    // Both live tables are emptied even when the setting has no rows for them.
    db.execute(QStringLiteral("DELETE FROM hodnoceni"));
    for (int r = 0; r < scales.count(); ++r)
        db.execute(
            QStringLiteral("INSERT OR IGNORE INTO hodnoceni (cr, popis, nuzivatel, ndatum, muzivatel, mdatum, "
                           "typ) VALUES (?, ?, ?, ?, ?, ?, ?)"),
            {scales.value(r, 0), orBlank(scales.value(r, 1), true), orBlank(scales.value(r, 2), true),
             scales.value(r, 3), orBlank(scales.value(r, 4), true), scales.value(r, 5), trimmed(scales.value(r, 6))});
    db.execute(QStringLiteral("DELETE FROM vypocet"));
    for (int r = 0; r < slots.count(); ++r)
        db.execute(
            QStringLiteral("INSERT OR IGNORE INTO vypocet (cr, actual, algoritmus, nuzivatel, ndatum, "
                           "muzivatel, mdatum) VALUES (?, ?, ?, ?, ?, ?, ?)"),
            {trimmed(slots.value(r, 0)), trimmed(slots.value(r, 1)), orBlank(slots.value(r, 2), true),
             orBlank(slots.value(r, 3), true), slots.value(r, 4), orBlank(slots.value(r, 5), true), slots.value(r, 6)});
}

}  // namespace zrv
