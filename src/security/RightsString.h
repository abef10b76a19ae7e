// A group's rights string (skupiny.prava): one character per right, positions
// from 1. A position grants when it or position 1 (the administrator) holds
// "1"; anything else, a position past the end included, denies.
#pragma once

#include <QString>
#include <array>
#include <functional>
#include <optional>

namespace zrv {

class Database;

// The positions that the rights editor shows, one box each, in its order;
// every other position it writes is a blank.
inline constexpr std::array<int, 32> kEditorPositions = {
    1,  7,  8,  9,  13, 14, 15, 16, 17, 18, 19, 25, 26, 31, 32, 33,
    34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 60, 61, 62, 63, 64,
};
// Length of a string written by the rights editor (its last position).
inline constexpr int kEditorLength = 64;

class RightsString {
public:
    RightsString() = default;
    explicit RightsString(const QString& text) : text_(text) {}

    const QString& text() const { return text_; }
    // The character itself is "1" (position 1 does not stand in).
    bool holdsOne(int position) const { return charAt(position) == QLatin1Char('1'); }
    // The character itself is "0"; a blank or a missing position is not.
    bool holdsZero(int position) const { return charAt(position) == QLatin1Char('0'); }
    bool granted(int position) const { return holdsOne(position) || holdsOne(1); }

    // The rights of the user with that login: the first matching user row's
    // group (trimmed), then that group's first row. Letter case does not
    // count in either lookup. Nullopt when the user or the group has no row;
    // a Null prava reads as the empty string. Throws DbError.
    static std::optional<RightsString> read(Database& db, const QString& login);

    // The string the rights editor writes: "1" where `ticked` says so and
    // "0" elsewhere at each of kEditorPositions, blanks between them,
    // kEditorLength characters.
    static RightsString fromTicks(const std::function<bool(int position)>& ticked);

private:
    QChar charAt(int position) const {
        return position >= 1 && position <= text_.size() ? text_.at(position - 1) : QChar();
    }

    QString text_;
};

}  // namespace zrv
