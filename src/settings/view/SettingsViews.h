// The drawing of the settings window and its two name dialogs, registered
// with the form host.
#pragma once

namespace zrv {

struct Context;
class FormHost;

void registerSettingsViews(FormHost& host, Context& ctx);

}  // namespace zrv
