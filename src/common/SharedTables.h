// Tables shared by the overview, its column chooser and the export: the field
// captions of kvarely in their fixed order, and the five filter choices.
#pragma once

#include <QString>
#include <QVariant>
#include <QVector>
#include <cstdint>
#include <optional>
#include <span>

namespace zrv {

struct FieldCaption {
    QString caption;
    QString field;  // column of kvarely
};

// The 15 captions, in the order the sort boxes and the export list them.
std::span<const FieldCaption> fieldCaptions();
// The field of a caption; the empty text for an unknown caption.
QString fieldForCaption(const QString& caption);

// A selection of kvarely as the overview and the export keep it in
// PrehledFiltr: one of the five fixed choices, never SQL text. The threshold
// of "Významné kvarely" is the Hranice at the moment the choice was made.
struct KvarelFilter {
    enum class Choice { Vse, Splnene, Vyznamne, Programy, Vazba };
    Choice choice = Choice::Vse;
    int16_t hranice = 0;

    bool isEmpty() const { return choice == Choice::Vse; }
    // "where …" for the choice, empty for "Vše"; the threshold is a "?".
    QString whereClause() const;
    // The values bound to the clause's "?" marks, in order.
    QVector<QVariant> params() const;
    // The choice whose caption equals the text exactly (letter case and
    // blanks count): "" and "Vše" give all kvarely; any other text nothing.
    static std::optional<KvarelFilter> fromCaption(const QString& text, int16_t hranice);
    bool operator==(const KvarelFilter&) const = default;
};

struct FilterChoice {
    QString caption;
    KvarelFilter::Choice choice;
};

// "Vše", "Splněné kvarely", "Významné kvarely", "Programy", "Vazba".
std::span<const FilterChoice> filterChoices();

}  // namespace zrv
