/*
 * Loads every hodnoceni row into memory and takes each type's coefficient, name and abbreviation
 * from the first seventy rows by position. A shorter table or a coefficient beyond 16 bits ends
 * the load with ScalesError. grade then turns a grade text of type k back into the grade digit of
 * the first coded row whose text and type name match that type under Czech comparison, remembering
 * each answer per type.
 */
#include "evaluation/Scales.h"

#include "common/CzechCollation.h"
#include "common/Database.h"
#include "common/Numbers.h"
#include "common/Text.h"
#include "evaluation/EvaluationTypeNames.h"

namespace zrv {

namespace {

constexpr int kScaleRows = Scales::kTypes * Scales::kRowsPerType;

// Every row in ascending row code; rows without a code come last.
const QString kRowsSql = QStringLiteral("SELECT cr, popis, typ FROM hodnoceni ORDER BY cr IS NULL, cr, rowid");

bool bothPresent(const QString& popis, const QString& typ) { return !popis.isEmpty() && !typ.isEmpty(); }

}  // namespace

Scales Scales::load(Database& db) {
    const Rows rows = db.query(kRowsSql);
    if (rows.count() < kScaleRows)
        throw ScalesError(QStringLiteral("Tabulka stupnic hodnocení (hodnoceni) má jen %1 řádků místo %2; "
                                         "významnost kvarelů nelze přepočítat.")
                              .arg(rows.count())
                              .arg(kScaleRows));
    Scales s;
    s.rows_.reserve(rows.count());
    for (int i = 0; i < rows.count(); ++i) {
        const QVariant cr = rows.value(i, 0);
        s.rows_.push_back({cr.isNull() ? std::optional<qint64>() : cr.toLongLong(), trim(rows.value(i, 1).toString()),
                           trim(rows.value(i, 2).toString())});
    }
    // Rows go by position, not code: position 13 is slot 2's row 7, whatever cr it holds.
    for (int p = 0; p < kScaleRows; ++p) {
        const Row& r = s.rows_.at(p);
        EvaluationType& t = s.types_[p / kRowsPerType];
        const int j = p % kRowsPerType + 1;
        // A row lacking either text leaves the slot's defaults.
        if (!bothPresent(r.popis, r.typ)) continue;
        if (j == 6) {
            const std::optional<int16_t> c = toInteger16(leadingNumber(r.popis));
            if (!c)
                throw ScalesError(QStringLiteral("Koeficient významnosti \"%1\" hodnocení %2 je mimo rozsah "
                                                 "-32768 až 32767; významnost kvarelů nelze přepočítat.")
                                      .arg(r.popis, r.typ));
            t.coefficient = *c;
        } else if (j == 7) {
            t.name = r.typ;
            t.abbreviation = r.popis;
        }
    }
    // The count comes from distinct typ values, not from the slots filled above.
    s.n_ = evaluationTypeCount(db);
    return s;
}

QVector<EvaluationType> Scales::abbreviations(Database& db) {
    const Rows rows = db.query(kRowsSql);
    QVector<EvaluationType> out;
    // Visits positions 6, 13 up to 69, the abbreviation rows; a short table yields fewer types,
    // each with coefficient 0.
    for (int p = kRowsPerType - 1; p < std::min(rows.count(), kScaleRows); p += kRowsPerType) {
        const QString popis = trim(rows.value(p, 1).toString());
        const QString typ = trim(rows.value(p, 2).toString());
        if (bothPresent(popis, typ)) out.push_back({typ, popis, 0});
    }
    return out;
}

int Scales::gradeOfRowCode(qint64 cr) {
    // Codes 23 and 105 give 3 and 0: the second digit of the decimal text.
    if (cr < 10) return int(cr);
    return QString::number(cr).at(1).digitValue();
}

std::optional<int> Scales::grade(int k, const QString& gradeText) const {
    auto& cache = cache_.at(k - 1);
    const auto hit = cache.constFind(gradeText);
    // Keyed by the untrimmed text; a miss is cached as nullopt too.
    if (hit != cache.constEnd()) return *hit;
    const QString text = trim(gradeText);
    const QString& name = type(k).name;
    std::optional<int> found;
    for (const Row& r : rows_) {
        if (r.cr && compareCzech(r.popis, text) == 0 && compareCzech(r.typ, name) == 0) {
            found = gradeOfRowCode(*r.cr);
            break;
        }
    }
    cache.insert(gradeText, found);
    return found;
}

}  // namespace zrv
