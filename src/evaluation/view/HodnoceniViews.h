// Registers the views of the evaluation scales window and its name dialog.
#pragma once

namespace zrv {

class FormHost;

void registerHodnoceniViews(FormHost& host);

}  // namespace zrv
