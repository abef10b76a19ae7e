// The frame and keys of the small windows: Enter presses the default button
// (or the focused one), Esc the cancel button; a child window of fixed size.
#pragma once

class QWidget;

namespace zrv {

class Button;

// Enter and Esc in the window, when no control inside has used the key.
void installDialogKeys(QWidget* view, Button* defaultButton, Button* cancelButton);

// The child window of `view` in the main window gets a fixed dialog frame of
// the size its form sets, without minimise and maximise buttons; without
// `closable` also without close box and system menu, and the user cannot
// close it at all (the program still can), and it stays in front of the
// other child windows, taking the activation back from them.
void useFixedChildFrame(QWidget* view, bool closable);

}  // namespace zrv
