/*
 * Supplies the fallback opener, which reports every opening as failed, and builds outcomes that
 * inform the user when no program took a file.
 */
#include "common/DesktopOpener.h"

#include "common/Dialogs.h"

namespace zrv {

namespace {

class NoOpener : public DesktopOpener {
public:
    void open(const QString&, OpenOutcome done) override { done(false); }
};

}  // namespace

OpenOutcome informUnlessOpened(Dialogs& dialogs, const QString& text, const QString& title) {
    // The Dialogs object is captured by reference, so it must outlive an outcome that runs later
    // from the event loop.
    return [&dialogs, text, title](bool opened) {
        if (!opened) dialogs.inform(text, title);
    };
}

DesktopOpener& noDesktopOpener() {
    static NoOpener noOpener;
    return noOpener;
}

}  // namespace zrv
