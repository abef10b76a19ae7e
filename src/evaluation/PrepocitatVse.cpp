#include "evaluation/PrepocitatVse.h"

#include "common/Database.h"
#include "evaluation/NumberText.h"
#include "evaluation/Scales.h"
#include "evaluation/Significance.h"

#include <QHash>

#include <algorithm>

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

    // The value depends on the grade texts of types 1..N alone, and most
    // kvarely share theirs with others: each combination is evaluated once.
    const int n = std::min(scales.typesInUse(), int(Scales::kTypes));
    QHash<QString, std::optional<double>> values;
    QStringList grades;
    QString key;
    for (int i = 0; i < kvarely.count(); ++i) {
        const QVector<QVariant>& row = kvarely.row(i);
        grades.clear();
        key.clear();
        for (int k = 1; k <= n; ++k) {
            grades.push_back(row.at(k).toString());  // Null reads as the empty text
            key += grades.back();
            key += QChar(0);
        }
        auto known = values.constFind(key);
        if (known == values.constEnd()) known = values.insert(key, significance(scales, algorithm, grades));
        if (const std::optional<double>& value = *known)
            update.execute({double(*singlePrecision(*value)), computed, row.at(0)});
        else
            update.execute({0.0, notComputed, row.at(0)});
    }
}

}  // namespace zrv
