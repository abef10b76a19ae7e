// VytvorTabulky2: tables 8 to 18 (nastavenih … dopady) of a new file whose first
// seven the creation command has made. No rows; the first failure stops it and
// passes on, and the tables made before it stay in the file.
#pragma once

#include "schema/Schema.h"

namespace zrv {

void VytvorTabulky2(Database& dbNova, const schema::BeforeTable& beforeTable = {});

}  // namespace zrv
