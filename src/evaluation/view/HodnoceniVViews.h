// Registers the views of the algorithm editor and the threshold window.
#pragma once

namespace zrv {

struct Context;
class FormHost;

void registerHodnoceniVViews(FormHost& host, Context& ctx);

}  // namespace zrv
