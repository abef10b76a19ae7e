#include "evaluation/PrepocitatVse.h"

#include "common/Database.h"

namespace zrv {

void PrepocitatVse(Database&) {}

}  // namespace zrv
