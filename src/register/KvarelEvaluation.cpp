#include "register/KvarelEvaluation.h"

#include "common/Database.h"
#include "common/Text.h"

namespace zrv {

QStringList gradeList(Database& db, int type) {
    const Rows rows = db.query(QStringLiteral("SELECT cr, popis FROM hodnoceni WHERE typ IN "
                                              "(SELECT typ FROM hodnoceni WHERE cr = ?) AND trim(popis) <> '' "
                                              "ORDER BY cr, rowid"),
                               {10 * (type - 1) + 1});
    QStringList grades;
    for (int r = 0; r < rows.count(); ++r) {
        const int cr = rows.value(r, 0).toInt();
        // The row's place within its type: the code itself below 10, else
        // its second digit; places 6 and 7 hold the coefficient and abbreviation.
        const int place = cr < 10 ? cr : cr % 10;
        if (place >= 1 && place <= 5) grades << rows.text(r, QStringLiteral("popis"));
    }
    return grades;
}

QString klasifikaceText(double value) {
    QString t = QString::number(value, 'g', 15);
    if (t.startsWith(QLatin1String("0.")))
        t.remove(0, 1);
    else if (t.startsWith(QLatin1String("-0.")))
        t.remove(1, 1);
    return t;
}

}  // namespace zrv
