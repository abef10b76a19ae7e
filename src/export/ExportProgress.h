// Where the export reports how far it is and lets the user in: the progress
// window in the program, a scripted sink in tests. The run itself never
// runs the event loop; letEventsThrough() is the one place it may happen.
#pragma once

#include <QString>

namespace zrv {

class ExportProgress {
public:
    virtual ~ExportProgress() = default;
    // Shows the progress with its caption and the bar's bounds 0 and n.
    virtual void open(const QString& caption, int n) = 0;
    virtual void setLabel(const QString& text) = 0;
    virtual void setValue(int value) = 0;
    // Pending input is handled here: the Storno button may be pressed.
    virtual void letEventsThrough() = 0;
    // Called at least twice a second while the file is written on a thread
    // of its own: the windows are painted and input is handled, but neither
    // Storno nor a request to close stops the writing; closeRequested() tells
    // the run afterwards.
    virtual void keepPainted() {}
    virtual bool closeRequested() const { return false; }
    virtual void close() = 0;
};

}  // namespace zrv
