// Every child window of the main window, offscreen, with all the program's
// windows registered and the main window at the size it always opens with:
// each child opens at the outer size its window sets (caption bar and frame
// included), shows its controls whole at that size, and lies wholly inside
// the work area, also where other children are open before it, so that the
// work area needs no scroll bar.
#include "codelists/CodeList.h"
#include "codelists/CodeListForms.h"
#include "codelists/view/CodeListViews.h"
#include "common/Controls.h"
#include "common/view/Binders.h"
#include "evaluation/HodnoceniForms.h"
#include "evaluation/HodnoceniVForms.h"
#include "evaluation/view/HodnoceniVViews.h"
#include "evaluation/view/HodnoceniViews.h"
#include "export/ExportForms.h"
#include "export/view/ExportViews.h"
#include "register/OverviewForms.h"
#include "register/TaskForms.h"
#include "register/record/KvarelForms.h"
#include "register/record/view/KvarelViews.h"
#include "register/view/OverviewViews.h"
#include "register/view/TaskViews.h"
#include "security/SecurityForms.h"
#include "security/view/SecurityViews.h"
#include "settings/frmNastaveni.h"
#include "settings/view/SettingsViews.h"
#include "support/ViewBench.h"

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <algorithm>

namespace zrv {
namespace {

struct ChildCase {
    const char* window;
    // Sets what the window needs before it is shown (its action, the
    // window it belongs to).
    std::function<void(Context&)> before;
};

class ChildWindowsTest : public test::ViewBench {
protected:
    void SetUp() override {
        startLoggedIn([this] {
            registerCodeListForms(ctx);
            registerCodeListViews(host, ctx);
            registerSettingsForms(ctx);
            registerSettingsViews(host, ctx);
            registerSecurityForms(ctx);
            registerSecurityViews(host);
            registerOverviewForms(ctx);
            registerOverviewViews(host, ctx);
            registerHodnoceniForms(ctx);
            registerHodnoceniViews(host);
            registerExportForms(ctx);
            registerExportViews(host, ctx);
            registerTaskForms(ctx);
            registerTaskViews(host, ctx);
            registerKvarelForms(ctx);
            registerKvarelViews(host, ctx);
            registerHodnoceniVForms(ctx);
            registerHodnoceniVViews(host, ctx);
        });
        if (HasFatalFailure()) return;
        test::closeStuckModals(watchdog, test::kEventWaitMs);
    }

    // The texts of the window's labels, buttons and frame captions that are
    // drawn narrower than the text.
    static QStringList cutTexts(QWidget* view) {
        QStringList cut;
        const auto textWidth = [](const QWidget* w, QString text) {
            return w->fontMetrics().horizontalAdvance(text.remove(QLatin1Char('&')));
        };
        const auto check = [&cut](QWidget* w, const QString& text, int need) {
            if (w->isVisibleTo(w->window()) && !text.isEmpty() && w->width() < need) cut << text;
        };
        for (auto* l : view->findChildren<QLabel*>()) {
            // Status bar panels end at the window's edge, as the widths the
            // window gives them say.
            if (qobject_cast<QStatusBar*>(l->parentWidget()) || l->wordWrap() || l->textFormat() == Qt::RichText)
                continue;
            check(l, l->text(), textWidth(l, l->text()) + 2 * (l->frameWidth() + l->margin()));
        }
        for (auto* b : view->findChildren<QAbstractButton*>()) {
            int need = textWidth(b, b->text());
            if (qobject_cast<QPushButton*>(b))
                need += 4;
            else if (qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b))
                need += b->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, b) +
                        b->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, b);
            check(b, b->text(), need);
        }
        for (auto* g : view->findChildren<QGroupBox*>())
            check(g, g->title(), textWidth(g, g->title()));
        return cut;
    }

    QTimer watchdog;
};

TEST_F(ChildWindowsTest, EachChildOpensAtItsOwnOuterSizeWholeInsideTheWorkArea) {
    // The main window at the size it opens with; nothing is stored.
    ASSERT_EQ(mainWindow()->size(), QSize(twipsToPixels(9915, mainWindow()), twipsToPixels(7845, mainWindow())));
    auto* area = mainWindow()->findChild<QMdiArea*>();
    ASSERT_TRUE(area);

    const auto action = [](QString AppState::*field, const char* value) {
        return [field, value](Context& c) { c.st.*field = QString::fromLatin1(value); };
    };
    std::vector<ChildCase> cases = {
        {"frmKvarelyGrid", {}},
        {"frmUkolyGrd", {}},
        {"frmExportXls", {}},
        {"frmHodnoceni", {}},
        {"frmHodnoceniV", {}},
        {"frmHranice", {}},
        {"frmNastaveni", action(&AppState::RezimNastaveni, "vlastni")},
        {"frmNastaveni", action(&AppState::RezimNastaveni, "doporucene")},
        {"frmNastDoc", {}},
        {"frmAbout", {}},
        {"frmAdmiSkupina", {}},
        {"frmAdmiPrav",
         [](Context& c) {
             // The rights of the group chosen in the groups window.
             if (auto* groups = c.forms.show(QStringLiteral("frmAdmiSkupina")))
                 groups->findChild<ListBox*>(QStringLiteral("lstSkupiny"))->setListIndex(0);
         }},
        {"frmUzivatele", {}},
        {"frmChPassw", {}},
        {"frmKvarely", action(&AppState::KvarAkce, "novy")},
        {"frmKvarely",
         [](Context& c) {
             // The kvarel chosen in the overview.
             c.forms.show(QStringLiteral("frmKvarelyGrid"));
             c.st.KvarAkce = QStringLiteral("upravit");
         }},
        {"frmUkoly",
         [](Context& c) {
             c.st.KvarAkce = QStringLiteral("novy");
             c.forms.show(QStringLiteral("frmKvarely"));
             c.st.UkolAkce = QStringLiteral("novy");
         }},
        {"frmExportXls",
         [](Context& c) {
             // Cascaded so far down that a tall window no longer fits below them.
             for (const char* small : {"frmHranice", "frmAdmiSkupina", "frmUzivatele", "frmChPassw", "frmNastDoc"})
                 c.forms.show(QString::fromLatin1(small));
         }},
    };
    std::vector<std::pair<QString, std::function<void(Context&)>>> all;
    for (const ChildCase& c : cases)
        all.emplace_back(QString::fromLatin1(c.window), c.before);
    for (const CodeList& list : codeLists()) {
        all.emplace_back(list.listForm, nullptr);
        QString AppState::*field = list.action;
        all.emplace_back(list.editForm, [field](Context& c) { c.st.*field = QStringLiteral("novy"); });
    }

    // A kvarel to edit.
    ctx.st.db->execute(QStringLiteral("INSERT INTO kvarely (id, kvarel) VALUES (1, 'Kvarel')"));
    ctx.st.KvarId = 1;

    for (const auto& [name, before] : all) {
        if (before) before(ctx);
        const auto others =
            std::ranges::count_if(ctx.forms.loaded(), [](Form* f) { return f->kind() == Form::Kind::Child; });
        SCOPED_TRACE(name.toStdString() + " " + ctx.st.KvarAkce.toStdString() + " " +
                     ctx.st.RezimNastaveni.toStdString() + " with " + std::to_string(others) + " open");
        Form* form = ctx.forms.show(name);
        ASSERT_TRUE(form);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
        auto* sub = qobject_cast<QMdiSubWindow*>(host.windowOf(form));
        ASSERT_TRUE(sub);
        const QSize own(twipsToPixels(form->width(), sub), twipsToPixels(form->height(), sub));
        QWidget* view = host.viewOf(form);
        EXPECT_EQ(sub->height(), own.height());
        // Wider only where the texts of its status panels need it.
        if (sub->width() != own.width()) {
            auto* status = view->findChild<QStatusBar*>();
            ASSERT_TRUE(status) << sub->width() << " for " << own.width();
            EXPECT_EQ(sub->width(), status->minimumSizeHint().width() + sub->width() - view->width());
        }
        EXPECT_TRUE(area->viewport()->rect().contains(sub->geometry()))
            << sub->geometry().x() << ',' << sub->geometry().y() << ' ' << sub->width() << 'x' << sub->height()
            << " in " << area->viewport()->width() << 'x' << area->viewport()->height();
        EXPECT_FALSE(area->horizontalScrollBar()->isVisible());
        EXPECT_FALSE(area->verticalScrollBar()->isVisible());
        EXPECT_GE(view->width(), view->minimumSizeHint().width());
        EXPECT_GE(view->height(), view->minimumSizeHint().height());
        EXPECT_EQ(cutTexts(view).join(QStringLiteral(" | ")).toStdString(), "");
        // Alone in the work area for the next one.
        for (Form* f : ctx.forms.loaded())
            if (f->kind() == Form::Kind::Child) ctx.forms.unload(f);
        QCoreApplication::processEvents();
    }
}

}  // namespace
}  // namespace zrv
