/*
 * Builds the About window's widgets and ties each label and button to the matching control of
 * frmAbout through bind, then lays them out in one grid.
 */
#include "shell/view/AboutView.h"

#include "common/view/Binders.h"
#include "common/view/WindowFrame.h"
#include "shell/frmAbout.h"
#include "shell/view/ShellArt.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace zrv {

AboutView::AboutView(frmAbout& form) {
    setObjectName(form.name());
    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("picIcon"));
    icon->setPixmap(programIcon().pixmap(48, 48));
    icon->setAlignment(Qt::AlignTop);

    auto* title = new QLabel(this);
    QFont big = title->font();
    big.setPointSizeF(big.pointSizeF() * 1.8);
    big.setBold(true);
    title->setFont(big);
    title->setAlignment(Qt::AlignCenter);
    bind(form.lblTitle, title);

    auto* version = boldLabelFor(form.lblVersion, this);

    auto* description = new QLabel(this);
    description->setWordWrap(true);
    bind(form.lblDescription, description);

    // Etched: a grey line over a white one.
    auto* line = new QFrame(this);
    line->setObjectName(QStringLiteral("Line1"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);

    auto* disclaimer = new QLabel(this);
    disclaimer->setWordWrap(true);
    bind(form.lblDisclaimer, disclaimer);

    auto* ok = new QPushButton(this);
    bind(form.cmdOK, ok);
    auto* sysInfo = new QPushButton(this);
    bind(form.cmdSysInfo, sysInfo);

    auto* grid = new QGridLayout(this);
    // The icon spans the top three rows of column 0, and the title, version and description fill
    // columns 1 to 2. The line crosses all three columns; below it, the notice takes columns 0 to
    // 1 and the buttons stack in column 2.
    grid->addWidget(icon, 0, 0, 3, 1);
    grid->addWidget(title, 0, 1, 1, 2);
    grid->addWidget(version, 1, 1, 1, 2);
    grid->addWidget(description, 2, 1, 1, 2);
    grid->addWidget(line, 3, 0, 1, 3);
    grid->addWidget(disclaimer, 4, 0, 2, 2);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(sysInfo);
    buttons->addStretch();
    grid->addLayout(buttons, 4, 2, 2, 1);
    grid->setColumnStretch(1, 1);

    // cmdOK is given in both places, as frmAbout makes it both the default and the cancel button.
    installDialogKeys(this, &form.cmdOK, &form.cmdOK);
    useFixedChildFrame(this, true);
    // The focus is set on a later turn of the event loop, after the window has been shown.
    QTimer::singleShot(0, ok, [ok] { ok->setFocus(); });
}

}  // namespace zrv
