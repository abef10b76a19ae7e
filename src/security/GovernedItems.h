// The windows whose items the user's rights govern, as security sees them:
// security decides which items the user may use, the window applies it to
// its own items. The main window implements GovernedItems for its menu and
// popup items; the record window tells its LoadedAction
// (UplatniPravaKvarel.h). Both are found through the registry by name.
#pragma once

#include <QString>

namespace zrv {

class GovernedItems {
public:
    virtual ~GovernedItems() = default;
    // Lets the user use the item called `name`, or not. A name the window
    // lacks is skipped.
    virtual void allowItem(const QString& name, bool on) = 0;
};

// The name the main window is registered under.
inline const QString kMainWindowName = QStringLiteral("MDIKvarely");

}  // namespace zrv
