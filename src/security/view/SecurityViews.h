// Registers the views of the administration windows and of the password
// change with the form host.
#pragma once

namespace zrv {

class FormHost;

void registerSecurityViews(FormHost& host);

}  // namespace zrv
