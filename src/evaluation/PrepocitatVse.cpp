#include "evaluation/PrepocitatVse.h"

#include "common/Database.h"
#include "evaluation/NumberText.h"
#include "evaluation/Scales.h"
#include "evaluation/Significance.h"

namespace zrv {

void PrepocitatVse(Database& db) {
    const QString algorithm = activeAlgorithm(db);
    const Rows kvarely =
        db.query(QStringLiteral("SELECT rowid, hodnoceni1, hodnoceni2, hodnoceni3, hodnoceni4, hodnoceni5, hodnoceni6, "
                                "hodnoceni7, hodnoceni8, hodnoceni9, hodnoceni10 FROM kvarely ORDER BY id, rowid"));
    // Read before the first update: scales that cannot be used change nothing.
    const Scales scales = Scales::load(db);

    // Each row by its own rowid: two kvarely that share a number each get the
    // value of their own grades.
    Database::Prepared update(db, QStringLiteral("UPDATE kvarely SET klasifikace = ?, status = ? WHERE rowid = ?"));
    const QString computed = QStringLiteral("1");
    const QString notComputed = QStringLiteral("0");
    QStringList grades;
    grades.reserve(Scales::kTypes);
    for (int i = 0; i < kvarely.count(); ++i) {
        const QVector<QVariant>& row = kvarely.row(i);
        grades.clear();
        for (int k = 1; k <= Scales::kTypes; ++k)
            grades.push_back(row.at(k).toString());
        const std::optional<double> value = significance(scales, algorithm, grades);
        if (value)
            update.execute({double(*singlePrecision(*value)), computed, row.at(0)});
        else
            update.execute({0.0, notComputed, row.at(0)});
    }
}

}  // namespace zrv
