// The rows of some tables as text, in stored order, one line a row
// ("table:value|value|..."): compared before and after a command, they tell
// that it wrote nothing.
#pragma once

#include "common/Database.h"

#include <QStringList>

#include <initializer_list>

namespace zrv::test {

inline QString tableRows(Database& db, std::initializer_list<const char*> tables) {
    QString out;
    for (const char* table : tables) {
        const Rows rows = db.query(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(QLatin1String(table)));
        for (int r = 0; r < rows.count(); ++r) {
            QStringList values;
            for (const QVariant& v : rows.row(r))
                values << v.toString();
            out += QLatin1String(table) + QLatin1Char(':') + values.join(QLatin1Char('|')) + QLatin1Char('\n');
        }
    }
    return out;
}

}  // namespace zrv::test
