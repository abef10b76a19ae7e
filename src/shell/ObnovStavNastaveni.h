// The shared status of the current setting names.
#pragma once

namespace zrv {

struct Context;

// Shows NastHod/NastCis in panel 2 of the main window's status bar and
// stores both names.
void ObnovStavNastaveni(Context& ctx);

}  // namespace zrv
