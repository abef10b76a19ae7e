// Registers the algorithm editor and the significance threshold window under
// their window names.
#pragma once

namespace zrv {

struct Context;

void registerHodnoceniVForms(Context& ctx);

}  // namespace zrv
