// Registers the view of the export window with the form host.
#pragma once

namespace zrv {

struct Context;
class FormHost;

void registerExportViews(FormHost& host, Context& ctx);

}  // namespace zrv
