// Registers the views of the code lists' fourteen windows with the form host.
#pragma once

namespace zrv {

struct Context;
class FormHost;

void registerCodeListViews(FormHost& host, Context& ctx);

}  // namespace zrv
