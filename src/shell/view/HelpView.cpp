/*
 * Shows help pages in a text browser with Contents, Back and Forward buttons, and closes the help
 * window on Esc. It follows HelpWindow: on each pageChanged it loads the page if it exists, or
 * else shows the form's text for a missing page.
 */
#include "shell/view/HelpView.h"

#include "shell/Help.h"
#include "shell/HelpWindow.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QShortcut>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace zrv {

HelpView::HelpView(HelpWindow& form) : browser_(new QTextBrowser(this)) {
    setObjectName(form.name());
    browser_->setObjectName(QStringLiteral("txtNapoveda"));
    browser_->setOpenLinks(true);
    // Links are followed inside the browser rather than handed to the desktop.
    browser_->setOpenExternalLinks(false);

    auto* contents = new QPushButton(QStringLiteral("&Obsah"), this);
    auto* back = new QPushButton(QStringLiteral("&Zpět"), this);
    auto* forward = new QPushButton(QStringLiteral("&Vpřed"), this);
    back->setEnabled(false);
    forward->setEnabled(false);
    connect(back, &QPushButton::clicked, browser_, &QTextBrowser::backward);
    connect(forward, &QPushButton::clicked, browser_, &QTextBrowser::forward);
    // The buttons start disabled and then follow the browser's history, so Back is enabled only
    // while there is a page to go back to.
    connect(browser_, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward, &QPushButton::setEnabled);
    connect(contents, &QPushButton::clicked, browser_,
            [this] { browser_->setSource(QUrl::fromLocalFile(helpPage(kHelpContents))); });
    auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(close, &QShortcut::activated, &form, [&form] { form.close(); });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(contents);
    buttons->addWidget(back);
    buttons->addWidget(forward);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(browser_, 1);

    auto show = [this, &form] {
        if (form.pageExists())
            browser_->setSource(QUrl::fromLocalFile(form.page()));
        else
            browser_->setPlainText(form.missingPageText());
    };
    connect(&form, &HelpWindow::pageChanged, browser_, show);
    // A page set before this view was built is shown at once, since the connection above catches
    // only later changes.
    if (!form.page().isEmpty()) show();
}

}  // namespace zrv
