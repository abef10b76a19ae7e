// The help window: one page of the help at a time, chosen by showHelp; the
// view follows links between pages itself. A page that is missing is named
// in Czech in place of its text.
#pragma once

#include "common/Form.h"

namespace zrv {

class HelpWindow : public Form {
    Q_OBJECT
public:
    static inline const QString kName = QStringLiteral("frmNapoveda");
    HelpWindow();

    // Absolute path of the page shown.
    QString page() const { return page_; }
    void setPage(const QString& path);
    bool pageExists() const;
    // The text shown in place of a missing page.
    QString missingPageText() const;

Q_SIGNALS:
    void pageChanged();

private:
    QString page_;
};

}  // namespace zrv
