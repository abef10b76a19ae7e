// A text box of several lines: the TextBox model drawn as a QPlainTextEdit,
// with the same typing limit and locking as the one-line binder.
#pragma once

class QPlainTextEdit;

namespace zrv {

class TextBox;

// Typing stops at the box's limit; a longer text set by logic is shown whole.
// Tab moves the focus on rather than inserting a tab character.
void bind(TextBox& c, QPlainTextEdit* w);

}  // namespace zrv
