// Registers the windows of the users, groups and rights administration and
// of the password change under their window names.
#pragma once

namespace zrv {

struct Context;

void registerSecurityForms(Context& ctx);

}  // namespace zrv
