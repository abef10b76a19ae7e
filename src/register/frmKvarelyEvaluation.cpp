// The evaluation tab: the significance value of the open kvarel.
#include "common/Context.h"
#include "register/frmKvarely.h"

namespace zrv {

void frmKvarely::Prepocitat1() {}

}  // namespace zrv
