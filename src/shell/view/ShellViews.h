// Registers the views of the shell's windows with the form host.
#pragma once

namespace zrv {

struct Context;
class FormHost;

void registerShellViews(FormHost& host, Context& ctx);

}  // namespace zrv
