/*
 * Binds a TextBox model to a QPlainTextEdit in both directions. apply copies the model's text and
 * lock state into the widget on every model change. Each user edit goes back through userEdit,
 * unless it would make the text longer than maxLength.
 */
#include "common/view/MultiLineBinder.h"

#include "common/Controls.h"
#include "common/view/Binders.h"

#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextCursor>

namespace zrv {

void bind(TextBox& c, QPlainTextEdit* w) {
    bindCommon(c, w);
    w->setTabChangesFocus(true);
    auto apply = [&c, w] {
        // The text is compared first so that an unchanged text keeps the cursor where it is. The
        // blocker stops the write from coming back as an edit.
        if (w->toPlainText() != c.text()) {
            const QSignalBlocker block(w);
            w->setPlainText(c.text());
        }
        w->setReadOnly(c.locked());
    };
    apply();
    QObject::connect(&c, &Control::changed, w, apply);
    QObject::connect(w, &QPlainTextEdit::textChanged, &c, [&c, w] {
        const QString t = w->toPlainText();
        if (t == c.text()) return;
        if (c.maxLength() > 0 && t.size() > c.maxLength() && t.size() > c.text().size()) {
            // Undo the typing that went past the limit, keeping the cursor.
            const int pos = w->textCursor().position();
            const QSignalBlocker block(w);
            w->setPlainText(c.text());
            QTextCursor cursor = w->textCursor();
            // The cursor moves back by the rejected growth. With a limit of 10, typing 3
            // characters that end at position 13 puts the cursor at 10.
            cursor.setPosition(qBound(0, pos - int(t.size() - c.text().size()), int(c.text().size())));
            w->setTextCursor(cursor);
            return;
        }
        c.userEdit(t);
    });
}

}  // namespace zrv
