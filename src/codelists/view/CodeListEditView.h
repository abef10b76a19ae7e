// The drawing of a code-list edit window: a captionless frame with the label
// and the text box, the two buttons beside it and the status bar along the
// bottom, placed in twips as the list's descriptor gives them.
#pragma once

#include <QWidget>

class QLineEdit;
class QPushButton;

namespace zrv {

class CodeListEditForm;

class CodeListEditView : public QWidget {
    Q_OBJECT
public:
    explicit CodeListEditView(CodeListEditForm& form);

protected:
    void showEvent(QShowEvent* e) override;

private:
    CodeListEditForm& form_;
    QLineEdit* text_;
};

}  // namespace zrv
