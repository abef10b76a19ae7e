// Tables shared by the overview, its column chooser and the export: the field
// captions of kvarely in their fixed order, and the five filter choices.
#pragma once

#include <QString>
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

struct FilterChoice {
    QString caption;
    // WHERE clause put into PrehledFiltr; empty for "Vše". A clause that
    // compares with the threshold holds one "?" for Hranice, bound by its user.
    QString where;
};

// "Vše", "Splněné kvarely", "Významné kvarely", "Programy", "Vazba".
std::span<const FilterChoice> filterChoices();

}  // namespace zrv
