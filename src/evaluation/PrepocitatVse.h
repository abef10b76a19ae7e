// The recalculation of every kvarel's significance value and status from the
// evaluation scales and the active algorithm.
#pragma once

namespace zrv {

class Database;

// Rewrites klasifikace and status of every kvarel. It shows nothing and owns
// no transaction: the caller runs it inside its own and shows the one message;
// a failure that ends the run is thrown (DbError or std::runtime_error).
void PrepocitatVse(Database& db);

}  // namespace zrv
