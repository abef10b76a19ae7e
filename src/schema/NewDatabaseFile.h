// Builds a complete new database file (the 18 tables and the seed rows),
// encrypted with the given key. It is written under a temporary name in the
// target folder and renamed over the target only when everything is in it;
// what a killed creation left there is removed by the next creation.
#pragma once

#include "schema/Schema.h"

#include <QString>

namespace zrv {

class NewDatabaseFile {
public:
    // Makes the file at `path`, replacing a file of that name only at the
    // end. Throws std::runtime_error (DbError for the engine's failures) with
    // a Czech description; then no temporary file is left and a file that was
    // at `path` is untouched.
    static void create(const QString& path, const QString& key, const schema::BeforeTable& beforeTable = {});

private:
    static void build(const QString& path, const QString& key, const schema::BeforeTable& beforeTable);
};

}  // namespace zrv
