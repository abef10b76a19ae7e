// Binders of the shell's own controls, and the frame and keys of the shell's
// small windows: Enter presses the default button (or the focused one), Esc
// the cancel button.
#pragma once

#include <QFlags>

class QWidget;
class QListWidget;
class QCalendarWidget;
class QProgressBar;
class QGroupBox;

namespace zrv {

class Label;
class Button;
class FolderList;
class MonthCalendar;
class ProgressBar;

// Entries indented by level; a double click or Enter opens the entry.
void bind(FolderList& c, QListWidget* w);
// A click on a day or Enter is a pick; the arrow keys only move.
void bind(MonthCalendar& c, QCalendarWidget* w);
void bind(ProgressBar& c, QProgressBar* w);
// A frame's caption as the title of a group box.
void bind(Label& c, QGroupBox* w);

// Enter and Esc in the window, when no control inside has used the key.
void installDialogKeys(QWidget* view, Button* defaultButton, Button* cancelButton);

// The child window of `view` in the main window gets a fixed dialog frame of
// the size its form sets, without minimise and maximise buttons; without
// `closable` also without close box and system menu, and the user cannot
// close it at all (the program still can), and it stays in front of the
// other child windows, taking the activation back from them.
void useFixedChildFrame(QWidget* view, bool closable);

}  // namespace zrv
