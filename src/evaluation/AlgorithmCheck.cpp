/*
 * Checks one algorithm slot's text in four stages and returns the first fault it finds: balance of
 * parentheses, allowed content, a trial evaluation, and length. Each fault also has a message that
 * names the slot.
 */
#include "evaluation/AlgorithmCheck.h"

#include "common/Text.h"
#include "evaluation/Expression.h"

namespace zrv {

std::optional<AlgorithmFault> checkAlgorithm(const QString& text, const QVector<EvaluationType>& abbreviations) {
    // Only the counts are compared, so ")(" passes this stage.
    if (text.count(u'(') != text.count(u')')) return AlgorithmFault::Parentheses;

    QString content = text;
    // Operators and parentheses are blanked first, then each listed abbreviation. Anything left
    // that is not blank is a Content fault.
    for (QChar c : {u'+', u'-', u'*', u'/', u'(', u')'})
        content.replace(c, u' ');
    for (const EvaluationType& t : abbreviations)
        if (!t.abbreviation.isEmpty()) content.replace(t.abbreviation, QStringLiteral(" "), Qt::CaseSensitive);
    if (!isBlank(content)) return AlgorithmFault::Content;

    QString trial = text;
    // Example: with abbreviations AB, CD and EF, "AB*(CD-EF)" becomes "5*(5-5)" and is tried as
    // "(5*(5-5))".
    for (const EvaluationType& t : abbreviations)
        if (!t.abbreviation.isEmpty()) trial.replace(t.abbreviation, QStringLiteral("5"), Qt::CaseSensitive);
    // Only the form is tried: 5/(5-5) passes, as any division by zero that
    // the grades may give later. The text stands between parentheses, as the
    // recalculation evaluates it.
    if (!isBlank(trial) && !isWellFormedExpression(u'(' + trial + u')')) return AlgorithmFault::Trial;

    // The length limit is checked last, on the text as written.
    if (text.size() > kAlgorithmWidth) return AlgorithmFault::TooLong;
    return std::nullopt;
}

QString algorithmFaultText(AlgorithmFault fault, int slot) {
    const QString k = QString::number(slot);
    switch (fault) {
        case AlgorithmFault::Parentheses:
            return QStringLiteral("Nesouhlasí počet závorek v algoritmu č.") + k;
        case AlgorithmFault::Content:
            return QStringLiteral("Nesoulad vzorce a hodnocení pro aloritmus č.") + k;
        case AlgorithmFault::Trial:
            return QStringLiteral("Chyba v algoritmu č.") + k;
        case AlgorithmFault::TooLong:
            return QStringLiteral("Algoritmus č.%1 je delší než %2 znaků !").arg(k).arg(kAlgorithmWidth);
    }
    // Covers a fault value outside the enum.
    return QString();
}

}  // namespace zrv
