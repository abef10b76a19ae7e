// Registers the overview of kvarely, its column chooser and its named
// layouts with the window registry.
#pragma once

namespace zrv {

struct Context;

void registerOverviewForms(Context& ctx);

}  // namespace zrv
