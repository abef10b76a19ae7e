// The name under which the operating system knows the user running the
// program, proposed by the login dialog.
#pragma once

#include <QString>

namespace zrv {

// The logon name; empty when the system cannot tell it.
QString logonName();

}  // namespace zrv
