// Registers the evaluation scales window and its type name dialog.
#pragma once

namespace zrv {

struct Context;

void registerHodnoceniForms(Context& ctx);

}  // namespace zrv
