// Registers the seven list windows and seven edit windows of the code lists
// under their window names.
#pragma once

namespace zrv {

struct Context;

void registerCodeListForms(Context& ctx);

}  // namespace zrv
