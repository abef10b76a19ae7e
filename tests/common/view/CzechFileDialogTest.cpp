// The file dialog as the user sees it, offscreen: Qt's Czech texts also
// where Qt renamed their context, sizes and dates in Czech, and a name
// column wide enough for a long file name.
#include "common/Dialogs.h"
#include "common/view/CzechQtTexts.h"
#include "common/view/QtDialogs.h"
#include "support/TempDir.h"
#include "support/Waits.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QTreeView>

using namespace zrv;

namespace {

// Qt's Czech translation and the Czech locale for one test.
class CzechTexts {
public:
    CzechTexts() : before_(QLocale()) {
        loaded = texts_.load();
        QApplication::installTranslator(&texts_);
        QLocale::setDefault(QLocale(QLocale::Czech, QLocale::CzechRepublic));
    }
    ~CzechTexts() {
        QApplication::removeTranslator(&texts_);
        QLocale::setDefault(before_);
    }
    bool loaded = false;

private:
    CzechQtTexts texts_;
    QLocale before_;
};

TEST(CzechFileDialogTest, TextsQtRenamedAreStillCzech) {
    CzechTexts czech;
    ASSERT_TRUE(czech.loaded);
    // The type column of the file list: the translation keeps these under
    // the dialog's former context.
    EXPECT_EQ(QCoreApplication::translate("QAbstractFileIconProvider", "Folder", "All other platforms"), "Složka");
    // Texts under their own context are unchanged.
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Folder"), "Složka");
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Zrušit");
}

TEST(CzechFileDialogTest, FolderTypeSizesAndDatesInCzechAndNamesShowWhole) {
    CzechTexts czech;
    ASSERT_TRUE(czech.loaded);
    test::TempDir dir;
    QDir(dir.root()).mkdir(QStringLiteral("zapisy"));
    const QString longName = QStringLiteral("Zápis z porady o třídění odpadů 2024.rtf");
    QFile file(dir.path(longName));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(2048, 'x'));
    file.close();

    QMap<QString, QStringList> shown;  // name: size, type, date
    int nameWidth = 0;
    int nameNeeds = 0;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        auto* details = dialog ? dialog->findChild<QTreeView*>(QStringLiteral("treeView")) : nullptr;
        if (!details || details->model()->rowCount(details->rootIndex()) < 2) return;
        // The folder's entries and their details arrive from the file model's
        // own thread, the column widths after them.
        QAbstractItemModel* model = details->model();
        shown.clear();
        for (int row = 0; row < model->rowCount(details->rootIndex()); ++row) {
            auto text = [&](int col) { return model->index(row, col, details->rootIndex()).data().toString(); };
            shown[text(0)] = QStringList{text(1), text(2), text(3)};
        }
        nameWidth = details->columnWidth(0);
        nameNeeds = details->fontMetrics().horizontalAdvance(longName);
        // The layout is final once the detail columns have grown to their texts.
        if (shown.value(longName).value(2).isEmpty() || shown.value(QStringLiteral("zapisy")).value(1).isEmpty())
            return;
        for (int col = 1; col <= 3; ++col)
            if (details->columnWidth(col) < static_cast<QAbstractItemView*>(details)->sizeHintForColumn(col)) return;
        poll.stop();
        dialog->reject();
    });
    poll.start();
    QTimer watchdog;  // ends the dialog when what it waits for never comes
    test::closeStuckModals(watchdog, test::kEventWaitMs);

    QtDialogs dialogs;
    FileDialogState state;
    FileRequest request;
    request.initialDir = dir.root();
    EXPECT_EQ(dialogs.chooseFile(state, request), std::nullopt);

    ASSERT_TRUE(shown.contains(QStringLiteral("zapisy")));
    ASSERT_TRUE(shown.contains(longName));
    EXPECT_EQ(shown[QStringLiteral("zapisy")].at(0), "");
    EXPECT_EQ(shown[QStringLiteral("zapisy")].at(1), "Složka");
    EXPECT_EQ(shown[longName].at(0), "2,0 kB");
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d$"))
                    .match(shown[longName].at(2))
                    .hasMatch())
        << shown[longName].at(2).toStdString();
    EXPECT_GT(nameWidth, nameNeeds);
}

}  // namespace
