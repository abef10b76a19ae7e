// Registers the windows of the partial tasks (the task window and the
// overview of every task) and the document picker.
#pragma once

namespace zrv {

struct Context;

void registerTaskForms(Context& ctx);

}  // namespace zrv
