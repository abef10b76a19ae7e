// A group's rights string (skupiny.prava): one character per right, positions
// from 1. A position grants when it or position 1 (the administrator) holds
// "1"; anything else, a position past the end included, denies.
#pragma once

#include "security/Right.h"

#include <QString>
#include <array>
#include <functional>
#include <optional>

namespace zrv {

class Database;

// The positions that the rights editor shows, one box each, in its order;
// every other position it writes is a blank.
inline constexpr std::array<Right, 32> kEditorPositions = {
    Right::Administrator,
    Right::Overview,
    Right::TaskOverview,
    Right::Export,
    Right::ModifyItem,
    Right::ModifyEvaluation,
    Right::ModifyRegulationEntries,
    Right::ModifyProgramme,
    Right::ModifyTasks,
    Right::ModifyNotes,
    Right::ModifyDocuments,
    Right::Scales,
    Right::Algorithms,
    Right::ViewCentres,
    Right::ModifyCentres,
    Right::ViewActivities,
    Right::ModifyActivities,
    Right::ViewComponents,
    Right::ModifyComponents,
    Right::ViewMonitoring,
    Right::ModifyMonitoring,
    Right::ViewRegulations,
    Right::ModifyRegulations,
    Right::ViewSources,
    Right::ModifySources,
    Right::ViewImpacts,
    Right::ModifyImpacts,
    Right::OwnSettings,
    Right::RecommendedSetting,
    Right::DatabaseChoice,
    Right::DocumentsFolder,
    Right::Threshold,
};
// Length of a string written by the rights editor (its last position).
inline constexpr int kEditorLength = 64;

class RightsString {
public:
    RightsString() = default;
    explicit RightsString(const QString& text) : text_(text) {}

    const QString& text() const { return text_; }
    // The character itself is "1" (position 1 does not stand in).
    bool holdsOne(Right r) const { return charAt(position(r)) == QLatin1Char('1'); }
    // The character itself is "0"; a blank or a missing position is not.
    bool holdsZero(Right r) const { return charAt(position(r)) == QLatin1Char('0'); }
    bool granted(Right r) const { return holdsOne(r) || holdsOne(Right::Administrator); }

    // The rights of the user with that login: the first matching user row's
    // group (trimmed), then that group's first row. Letter case does not
    // count in either lookup. Nullopt when the user or the group has no row;
    // a Null prava reads as the empty string. Throws DbError.
    static std::optional<RightsString> read(Database& db, const QString& login);

    // The string the rights editor writes: "1" where `ticked` says so and
    // "0" elsewhere at each of kEditorPositions, blanks between them,
    // kEditorLength characters.
    static RightsString fromTicks(const std::function<bool(Right)>& ticked);

private:
    QChar charAt(int at) const { return at >= 1 && at <= text_.size() ? text_.at(at - 1) : QChar(); }

    QString text_;
};

}  // namespace zrv
