// Registers the views of the kvarel register's windows built here.
#pragma once

namespace zrv {

class FormHost;
struct Context;

void registerKvarelViews(FormHost& host, Context& ctx);

}  // namespace zrv
