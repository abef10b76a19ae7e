/*
 * Implements Dialogs with Qt widgets, each parented to the active window. message maps a Message's
 * icon, buttons and default onto a QMessageBox and maps its result back to an Answer. chooseFile
 * builds a QFileDialog from a FileDialogState, after the request has updated that state, and
 * writes the chosen file and 1-based filter index back into it. The dialog's detail view gets a
 * proxy that rewrites sizes and dates, and a size that lets names show. showModal has the FormHost
 * build a dialog for a form and runs it. Without setHost or setHelp, showModal and the Help button
 * do nothing.
 */
#include "common/view/QtDialogs.h"

#include "common/Form.h"
#include "common/view/FormHost.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QTreeView>

namespace zrv {

namespace {

// Used only for the default button. The last return covers a value outside the enum.
QMessageBox::StandardButton toQt(Answer a) {
    switch (a) {
        case Answer::Ok:
            return QMessageBox::Ok;
        case Answer::Cancel:
            return QMessageBox::Cancel;
        case Answer::Yes:
            return QMessageBox::Yes;
        case Answer::No:
            return QMessageBox::No;
    }
    return QMessageBox::NoButton;
}

// The file dialog's sizes and dates in Czech ("12 kB", "05.03.2024 14:30"):
// the file model itself writes them by the system's locale.
class CzechSizesAndDates : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    // Only the display role of columns 1 (size) and 3 (date) is rewritten; every other role and
    // column passes through unchanged. A directory gets an empty size. Below 1024 bytes the plain
    // count is shown, so 512 becomes "512 B". Larger sizes get one decimal in 1024-based units.
    QVariant data(const QModelIndex& index, int role) const override {
        auto* files = qobject_cast<QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || !files) return QIdentityProxyModel::data(index, role);
        const QModelIndex source = mapToSource(index);
        switch (index.column()) {
            case 1: {
                if (files->isDir(source)) return QString();
                const qint64 bytes = files->size(source);
                return bytes < 1024 ? QLocale().toString(bytes) + QStringLiteral(" B")
                                    : QLocale().formattedDataSize(bytes, 1, QLocale::DataSizeTraditionalFormat);
            }
            case 3:
                return files->lastModified(source).toString(QStringLiteral("dd.MM.yyyy HH:mm"));
            default:
                return QIdentityProxyModel::data(index, role);
        }
    }
};

// Big enough that names of ordinary length show whole: the name column takes
// the room the other columns leave.
void giveRoomToNames(QFileDialog& dialog) {
    const QWidget* parent = dialog.parentWidget();
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    QSize size(960, 560);
    // The size is 960×560, shrunk to 90% of the screen's available area when that is smaller: an
    // area of 1000×600 gives 900×540.
    if (screen) size = size.boundedTo(screen->availableGeometry().size() * 9 / 10);
    dialog.resize(size);
    // The places on the left get room for their names too.
    if (auto* split = dialog.findChild<QSplitter*>(QStringLiteral("splitter")))
        split->setSizes({size.width() / 5, size.width() * 4 / 5});
    // The view and splitter are looked up by object name. If no widget has that name, the dialog
    // keeps its default layout.
    if (auto* details = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
        QHeaderView* header = details->header();
        header->setStretchLastSection(false);
        // The name column stretches over whatever the other columns leave after fitting their
        // contents.
        header->setSectionResizeMode(0, QHeaderView::Stretch);
        for (int col = 1; col < header->count(); ++col)
            header->setSectionResizeMode(col, QHeaderView::ResizeToContents);
    }
}

}  // namespace

Answer QtDialogs::message(const Message& m) {
    QMessageBox box(QApplication::activeWindow());
    box.setText(m.text);
    // An empty title falls back to kAppTitle.
    box.setWindowTitle(m.title.isEmpty() ? kAppTitle : m.title);
    switch (m.icon) {
        case Icon::None:
            box.setIcon(QMessageBox::NoIcon);
            break;
        case Icon::Critical:
            box.setIcon(QMessageBox::Critical);
            break;
        case Icon::Exclamation:
            box.setIcon(QMessageBox::Warning);
            break;
        case Icon::Question:
            box.setIcon(QMessageBox::Question);
            break;
        case Icon::Information:
            box.setIcon(QMessageBox::Information);
            break;
    }
    switch (m.buttons) {
        case Buttons::Ok:
            box.setStandardButtons(QMessageBox::Ok);
            break;
        case Buttons::OkCancel:
            box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
            break;
        case Buttons::YesNo:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            break;
        case Buttons::YesNoCancel:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            break;
    }
    // A default button is set only when the message names one.
    if (m.defaultButton) box.setDefaultButton(toQt(*m.defaultButton));
    if (m.helpTopic >= 0) {
        // The help opens beside the message, which stays open.
        QPushButton* help = box.addButton(QMessageBox::Help);
        // This removes every connection of the button, including the box's own, so a click does
        // not end exec. Only the help handler below runs.
        help->disconnect();
        // Capturing m by reference is valid because the box, and so this connection, lives only
        // inside this call.
        QObject::connect(help, &QAbstractButton::clicked, &box, [this, &m] {
            if (help_) help_(m.helpTopic);
        });
    }
    switch (box.exec()) {
        case QMessageBox::Ok:
            return Answer::Ok;
        case QMessageBox::Yes:
            return Answer::Yes;
        case QMessageBox::No:
            return Answer::No;
        default:
            // Cancel, Escape and closing the window all fall here. A box with only OK answers Ok,
            // so closing it gives Ok. Any other box answers Cancel.
            return m.buttons == Buttons::Ok ? Answer::Ok : Answer::Cancel;
    }
}

// The parts are read in pairs of description and pattern, and a last unpaired part is dropped.
// Semicolons between patterns become blanks: "Text|*.txt;*.csv" gives "Text (*.txt *.csv)".
QStringList QtDialogs::nameFilters(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    // A description alone, "mdb databáze (*.mdb)", is already a Qt filter.
    if (parts.size() == 1) return filter.isEmpty() ? QStringList() : QStringList{filter};
    QStringList result;
    for (int i = 0; i + 1 < parts.size(); i += 2)
        result << QStringLiteral("%1 (%2)").arg(parts.at(i),
                                                QString(parts.at(i + 1)).replace(QLatin1Char(';'), QLatin1Char(' ')));
    return result;
}

std::optional<QString> QtDialogs::chooseFile(FileDialogState& state, const FileRequest& request) {
    // The state is updated from the request first. The title, folder, filter, index and file name
    // used below all come from it.
    state.apply(request);
    QFileDialog dialog(QApplication::activeWindow(), state.title, state.initialDir);
    const bool save = request.mode == FileRequest::Mode::Save;
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Open mode asks for an existing file only when the request says it must exist.
    dialog.setFileMode(save || !request.fileMustExist ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (!request.overwritePrompt) dialog.setOption(QFileDialog::DontConfirmOverwrite);
    const QStringList filters = nameFilters(state.filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        // filterIndex is 1-based: 2 selects the second filter. Zero or an index past the end
        // selects the first.
        dialog.selectNameFilter(filters.value(state.filterIndex - 1, filters.first()));
    }
    if (!state.fileName.isEmpty()) dialog.selectFile(state.fileName);
    dialog.setViewMode(QFileDialog::Detail);
    // The proxy is parented to the dialog and is deleted with it.
    dialog.setProxyModel(new CzechSizesAndDates(&dialog));
    giveRoomToNames(dialog);
    // On cancel, the stored file name and filter index stay as they were.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    state.fileName = dialog.selectedFiles().first();
    // A selected filter that is not in the list stores 0.
    state.filterIndex = int(filters.indexOf(dialog.selectedNameFilter())) + 1;
    return state.fileName;
}

void QtDialogs::showModal(Form& form) {
    if (!host_) return;
    // The dialog is created for this call only and deleted once exec returns. A null host or a
    // null dialog shows nothing.
    QDialog* dialog = host_->createModalDialog(form);
    if (!dialog) return;
    dialog->exec();
    delete dialog;
}

}  // namespace zrv
