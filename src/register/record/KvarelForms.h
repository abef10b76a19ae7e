// Registers the windows of the kvarel register that this folder builds.
#pragma once

namespace zrv {

struct Context;

void registerKvarelForms(Context& ctx);

}  // namespace zrv
