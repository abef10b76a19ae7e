/*
 * Creates each table in schema order from index kTablesMadeByCommand onward, calling beforeTable
 * with the table's name first when one is given.
 */
#include "schema/VytvorTabulky2.h"

namespace zrv {

void VytvorTabulky2(Database& dbNova, const schema::BeforeTable& beforeTable) {
    const QVector<schema::Table>& all = schema::tables();
    for (qsizetype i = schema::kTablesMadeByCommand; i < all.size(); ++i) {
        if (beforeTable) beforeTable(all.at(i).name);
        schema::createTable(dbNova, all.at(i));
    }
}

}  // namespace zrv
