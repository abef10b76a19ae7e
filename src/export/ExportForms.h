// Registers the export window under its window name.
#pragma once

namespace zrv {

struct Context;

void registerExportForms(Context& ctx);

}  // namespace zrv
