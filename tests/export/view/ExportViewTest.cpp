// Through the real windows, offscreen: the export window opened from its
// menu, two data sheets chosen, Export, the count question, the save dialog
// and the view question answered, and the workbook found in the folder.
#include "common/view/QtDesktopOpener.h"
#include "export/ExportForms.h"
#include "export/WorkbookReader.h"
#include "export/frmExportXls.h"
#include "export/view/ExportViews.h"
#include "register/OverviewForms.h"
#include "register/view/OverviewViews.h"
#include "shell/frmAbout.h"
#include "support/StandInOpener.h"
#include "support/ViewBench.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

namespace zrv {
namespace {

using test::whenModal;

class ExportViewTest : public test::ViewBench {
protected:
    void SetUp() override {
        startLoggedIn([this] {
            registerExportForms(ctx);
            registerExportViews(host, ctx);
            registerOverviewForms(ctx);
            registerOverviewViews(host, ctx);
        });
        if (HasFatalFailure()) return;
        test::closeStuckModals(watchdog, test::kEventWaitMs);
    }
    template <typename T>
    T* widget(const char* name) {
        return widgetOf<T>(frmExportXls::kName, name);
    }

    // The active child of the work area, by its form's name.
    QString activeChild() {
        auto* area = mainWindow()->findChild<QMdiArea*>();
        QMdiSubWindow* sub = area ? area->activeSubWindow() : nullptr;
        return sub && sub->widget() ? sub->widget()->objectName() : QString();
    }
    // Runs what the events posted so far start, the deferred deletions of
    // closed windows included, until nothing new is posted.
    static void settle() {
        for (int i = 0; i < 20; ++i) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
    }

    test::TempDir out;
    QTimer watchdog;
};

TEST_F(ExportViewTest, ExportTwoDataSheetsFromTheMenu) {
    for (int id = 1; id <= 2; ++id)
        ctx.st.db->execute(QStringLiteral("INSERT INTO kvarely (id, kvarel) VALUES (?, ?)"),
                           {id, QStringLiteral("Kvarel %1").arg(id)});
    ctx.st.db->execute(QStringLiteral("INSERT INTO legislativa (id_kvarelu, predpis) VALUES (2, 'Zákon')"));

    // Another child window open under the export window.
    ctx.forms.show(frmAbout::kName);
    mainWindow()->findChild<QAction*>(QStringLiteral("mnuKvarTisk"))->trigger();
    ASSERT_TRUE(ctx.forms.isLoaded(frmExportXls::kName));
    auto* down = widget<QRadioButton>("optSestupne");
    ASSERT_TRUE(down);
    EXPECT_TRUE(down->isChecked());
    EXPECT_EQ(15, widget<QComboBox>("cmbTrideni")->count());

    for (const char* box : {"chkKvarelyN", "chkLegislativaN"}) {
        auto* b = widget<QCheckBox>(box);
        ASSERT_TRUE(b) << box;
        QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, QPoint(5, b->height() / 2));
        EXPECT_TRUE(b->isChecked()) << box;
    }

    const QString path = out.path(QStringLiteral("export.xlsx"));
    QString count, view;
    whenModal<QMessageBox>([&](QMessageBox* box) {
        count = box->text();
        whenModal<QFileDialog>([&](QFileDialog* fd) {
            auto* name = fd->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_TRUE(name);
            name->setText(path);
            whenModal<QMessageBox>([&](QMessageBox* question) {
                view = question->text();
                question->button(QMessageBox::No)->click();
            });
            static_cast<QDialog*>(fd)->accept();
        });
        box->button(QMessageBox::Yes)->click();
    });
    QTest::mouseClick(widget<QPushButton>("cmdExport"), Qt::LeftButton);

    EXPECT_EQ(QStringLiteral("Stanoveným podmínkám vyhovuje  2 záznamů. Chcete pokračovat v exportu ? "), count);
    EXPECT_EQ(QStringLiteral("Přejete si prohlédnout vytvořený export nyní?"), view);
    ASSERT_TRUE(QFile::exists(path));
    const test::WorkbookDump book = test::readWorkbook(path);
    EXPECT_EQ((QStringList{QStringLiteral("data_legislativa"), QStringLiteral("data_kvarely")}), book.sheets);
    EXPECT_EQ(QStringLiteral("Zákon"), book.sheet(QStringLiteral("data_legislativa")).text(QStringLiteral("E2")));
    // The window stays open for the next export, in front, its boxes usable
    // again.
    EXPECT_TRUE(ctx.forms.isLoaded(frmExportXls::kName));
    auto* area = mainWindow()->findChild<QMdiArea*>();
    const auto exportInFront = [&] {
        return area->activeSubWindow() && area->activeSubWindow()->widget()->objectName() == frmExportXls::kName;
    };
    EXPECT_TRUE(QTest::qWaitFor(exportInFront, 60000));
    ASSERT_TRUE(ctx.forms.activeChild());
    EXPECT_EQ(frmExportXls::kName, ctx.forms.activeChild()->name());
    EXPECT_TRUE(widget<QPushButton>("cmdExport")->isEnabled());
}

// After every end of a run the export window is the active child, in front
// of the overview that was open under it: a run answered "Ne" or "Ano" to the
// view question, and a run stopped by Storno.
TEST_F(ExportViewTest, AfterEveryRunTheExportWindowIsTheActiveChildInFront) {
    for (int id = 1; id <= 3; ++id)
        ctx.st.db->execute(QStringLiteral("INSERT INTO kvarely (id, kvarel) VALUES (?, ?)"),
                           {id, QStringLiteral("Kvarel %1").arg(id)});
    QtDesktopOpener desktop;
    ctx.setOpener(&desktop);
    const test::StandInOpener opener(0);
    mainWindow()->findChild<QAction*>(QStringLiteral("mnuKvarPreh"))->trigger();
    ASSERT_EQ(QStringLiteral("frmKvarelyGrid"), activeChild());
    mainWindow()->findChild<QAction*>(QStringLiteral("mnuKvarTisk"))->trigger();
    settle();
    ASSERT_EQ(frmExportXls::kName, activeChild());
    for (const char* box : {"chkKvarel", "chkKvarelyN"}) {
        auto* b = widget<QCheckBox>(box);
        ASSERT_TRUE(b) << box;
        b->click();
    }

    enum class End { No, Yes, Storno };
    int run = 0;
    for (End end : {End::No, End::Yes, End::Storno}) {
        SCOPED_TRACE(int(end));
        const QString path = out.path(QStringLiteral("export%1.xlsx").arg(++run));
        bool asked = false;
        whenModal<QMessageBox>([&](QMessageBox* box) {
            whenModal<QFileDialog>([&](QFileDialog* fd) {
                auto* name = fd->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                ASSERT_TRUE(name);
                name->setText(path);
                if (end == End::Storno) {
                    // The progress window's Storno, pressed before the first
                    // block is written.
                    ctx.st.ExportStorno = true;
                } else {
                    whenModal<QMessageBox>([&](QMessageBox* question) {
                        asked = true;
                        question->button(end == End::Yes ? QMessageBox::Yes : QMessageBox::No)->click();
                    });
                }
                static_cast<QDialog*>(fd)->accept();
            });
            box->button(QMessageBox::Yes)->click();
        });
        QTest::mouseClick(widget<QPushButton>("cmdExport"), Qt::LeftButton);
        ASSERT_TRUE(QFile::exists(path));
        EXPECT_EQ(end != End::Storno, asked);
        settle();
        const auto exportInFront = [&] {
            EXPECT_EQ(frmExportXls::kName.toStdString(), activeChild().toStdString());
            ASSERT_TRUE(ctx.forms.activeChild());
            EXPECT_EQ(frmExportXls::kName.toStdString(), ctx.forms.activeChild()->name().toStdString());
            // In front of the overview.
            const QList<QMdiSubWindow*> stacked =
                mainWindow()->findChild<QMdiArea*>()->subWindowList(QMdiArea::StackingOrder);
            ASSERT_FALSE(stacked.isEmpty());
            EXPECT_EQ(frmExportXls::kName.toStdString(), stacked.last()->widget()->objectName().toStdString());
        };
        exportInFront();
        // The user works in another program (the one started to view the
        // file) and comes back.
        {
            QWidget elsewhere;
            elsewhere.show();
            elsewhere.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere, test::kEventWaitMs));
        }
        mainWindow()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(mainWindow(), test::kEventWaitMs));
        settle();
        exportInFront();
        EXPECT_TRUE(widget<QPushButton>("cmdExport")->isEnabled());
    }
}

}  // namespace
}  // namespace zrv
