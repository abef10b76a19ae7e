// The checks that the algorithm editor's save makes on each slot's text, in
// their order, before anything is written.
#pragma once

#include "evaluation/Scales.h"

#include <QString>
#include <QVector>
#include <optional>

namespace zrv {

enum class AlgorithmFault {
    Parentheses,  // as many "(" as ")"
    Content,      // nothing but operators, parentheses and listed abbreviations
    Trial,        // with every abbreviation as 5, a well-formed expression
    TooLong,      // the slot's column holds 70 characters
};

inline constexpr int kAlgorithmWidth = 70;

// The first check that the text fails; nullopt when it passes all. A blank
// text skips the trial. `abbreviations` is the editor's abbreviation list.
std::optional<AlgorithmFault> checkAlgorithm(const QString& text, const QVector<EvaluationType>& abbreviations);

// The message of a fault for slot k (title "Chybný vzorec", error icon).
QString algorithmFaultText(AlgorithmFault fault, int slot);

}  // namespace zrv
