// Registers the views of the overview and its two dialogs.
#pragma once

namespace zrv {

class FormHost;
struct Context;

void registerOverviewViews(FormHost& host, Context& ctx);

}  // namespace zrv
