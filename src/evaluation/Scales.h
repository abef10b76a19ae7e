// The evaluation scales as the significance rule reads them: the rows of
// hodnoceni in ascending cr, the first 70 taken by position as ten types of
// seven rows (type p/7+1, row p%7+1), N, and the grade lookup with the
// engine's comparison (letter case and trailing blanks ignored).
#pragma once

#include <QHash>
#include <QString>
#include <QVector>
#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>

namespace zrv {

class Database;

// The scales cannot be used: fewer than 70 rows, or a coefficient outside the
// 16-bit range. The message is Czech.
class ScalesError : public std::runtime_error {
public:
    explicit ScalesError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

// One evaluation type as read from its rows 6 and 7. Name and abbreviation
// come from row 7 only when its trimmed popis and trimmed typ are both
// non-empty; the coefficient from row 6 under the same condition.
struct EvaluationType {
    QString name;             // trimmed typ
    QString abbreviation;     // trimmed popis of row 7
    int16_t coefficient = 0;  // the number row 6 begins with, rounded half to even
};

class Scales {
public:
    static constexpr int kTypes = 10;
    static constexpr int kRowsPerType = 7;

    // Reads the scales once. Throws DbError when the engine fails and
    // ScalesError for fewer than 70 rows or a coefficient out of range.
    static Scales load(Database& db);

    // The abbreviation list of the algorithm editor: the types, in order,
    // whose row 7 has both a name and an abbreviation (coefficients are not
    // read). Throws DbError only.
    static QVector<EvaluationType> abbreviations(Database& db);

    // N: the number of distinct type names that are neither empty nor blank,
    // compared as the engine compares them.
    int typesInUse() const { return n_; }
    // Type k, from 1 to 10.
    const EvaluationType& type(int k) const { return types_.at(k - 1); }

    // The grade of a grade text of type k (1 to 10): the row number (the row
    // code below 10 itself, otherwise its second decimal digit) of the first
    // row by cr whose trimmed popis equals the trimmed text and whose trimmed
    // typ equals the type's name. Every row counts, rows 6 and 7 included.
    // nullopt when no row holds it. Answers are cached per text.
    std::optional<int> grade(int k, const QString& gradeText) const;

    // The grade that a row code stands for.
    static int gradeOfRowCode(qint64 cr);

private:
    struct Row {
        std::optional<qint64> cr;  // none when the row has no code
        QString popis;             // trimmed
        QString typ;               // trimmed
    };
    QVector<Row> rows_;  // every row, ascending cr
    std::array<EvaluationType, kTypes> types_{};
    int n_ = 0;
    mutable std::array<QHash<QString, std::optional<int>>, kTypes> cache_;
};

}  // namespace zrv
