// The rows of saved settings: copies of the seven code lists (nastavenic) and
// of the evaluation scales and algorithm slots (nastavenih, nastaveniv), kind
// "V" (own, named) or "D" (the recommended setting, unnamed). Names compare
// as the CZ collation does: letter case and trailing blanks ignored, so a
// blank stored name is the empty name. Rows are copied in stored order with
// their audit values; every value is bound.
#pragma once

#include <QString>
#include <array>
#include <span>

namespace zrv {

class Database;

inline const QString kOwnKind = QStringLiteral("V");
inline const QString kRecommendedKind = QStringLiteral("D");

struct SavedList {
    QString caption;  // "Střediska": the check box of the recommended mode
    QString table;    // also the value of nastavenic.tabulka
    QString field;    // the item column
};

// The seven code lists in the order of saving and restoring.
std::span<const SavedList> savedLists();

// Which parts a save or a restore covers: each list by its position in
// savedLists(), and the evaluation (scales and slots together).
struct SettingParts {
    std::array<bool, 7> lists{};
    bool evaluation = false;
    bool anyList() const;
};

// Writes the chosen parts under the kind and name (trimmed; the empty name for
// "D"), replacing rows of the same kind, name and part. Runs in the caller's
// transaction; throws DbError.
void writeSetting(Database& db, const QString& kind, const QString& name, const SettingParts& parts);

// Whether any part of any setting carries the name (the name test of a new
// own setting).
bool settingNameUsed(Database& db, const QString& name);
// The names of own settings to choose from: names of nastavenic first, then
// those found only in nastavenih, then only in nastaveniv; no empty name.
QStringList settingNames(Database& db);
// Deletes every row that carries the name, whatever its kind.
void deleteSetting(Database& db, const QString& name);

// The rows of one setting (kind "D": by kind alone).
bool hasCodeListRows(Database& db, const QString& kind, const QString& name);
bool hasEvaluationRows(Database& db, const QString& kind, const QString& name);
// Whether the setting holds rows of the list (by its position).
bool hasListRows(Database& db, const QString& kind, const QString& name, int list);
// Whether the setting holds a complete evaluation: 70 scale rows and 5 slots
// of which exactly one is active.
bool hasCompleteEvaluation(Database& db, const QString& kind, const QString& name);

// Replaces the list (by its position) with the setting's rows. Runs in the
// caller's transaction.
void restoreList(Database& db, const QString& kind, const QString& name, int list);
// Replaces the scales and the slots with the setting's rows.
void restoreEvaluation(Database& db, const QString& kind, const QString& name);

}  // namespace zrv
