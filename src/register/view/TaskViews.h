// Registers the views of the partial-task window and the task overview.
#pragma once

namespace zrv {

struct Context;
class FormHost;

void registerTaskViews(FormHost& host, Context& ctx);

}  // namespace zrv
