/*
 * Lets the user pick the documents folder from a drive list and a folder list. The constructor
 * fills the drives from the mounted volumes and opens the home folder, and load then moves both
 * lists to Dokumenty. Choosing a drive moves the folder list to that drive's root. A drive or
 * folder that cannot be opened gives a message and returns the drive list to the folder still
 * open. OK writes the folder into Dokumenty and into the settings.
 */
#include "shell/frmNastDoc.h"

#include "common/Context.h"
#include "common/Dialogs.h"
#include "common/SettingsStore.h"
#include "common/Text.h"

#include <QDir>
#include <QStorageInfo>
#include <algorithm>

namespace zrv {

namespace {
const QString kTitle = QStringLiteral("Nastavení cesty k dokumentům");
}

frmNastDoc::frmNastDoc(Context& ctx) : Form(kName), ctx_(ctx) {
    setCaption(kTitle);
    fraDokumenty.setCaption(QStringLiteral("Cesta k dokumentům"));
    cmdOK.setCaption(QStringLiteral("OK"));
    cmdOK.setDefault(true);
    cmdStorno.setCaption(QStringLiteral("Storno"));
    cmdStorno.setCancel(true);
    drvDoc.setListOnly(true);
    drvDoc.setItems(mountedDrives());

    // Before anything is set the lists show the user's home folder.
    const QString home = QDir::toNativeSeparators(QDir::homePath());
    drvDoc.setText(driveOf(drvDoc.items(), home));
    dirDoc.setPath(home);

    drvDoc.onClick = [this] {
        if (!drvDoc_Change())
            refuse(QStringLiteral("Jednotku %1 nelze přečíst. Zvolte jinou jednotku.").arg(trim(drvDoc.text())));
    };
    dirDoc.onRefused = [this](const QString& path) { refuse(QStringLiteral("Složku %1 nelze otevřít.").arg(path)); };
    cmdOK.onClick = [this] { cmdOK_Click(); };
    cmdStorno.onClick = [this] { close(); };
}

QStringList frmNastDoc::mountedDrives() {
    QStringList drives;
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes())
        if (v.isValid() && v.isReady()) drives << QDir::toNativeSeparators(v.rootPath());
    // Two volumes can report the same root path, so duplicates are dropped before sorting.
    drives.removeDuplicates();
    std::sort(drives.begin(), drives.end());
    return drives;
}

QString frmNastDoc::driveOf(const QStringList& drives, const QString& path) {
    const QString p = QDir::toNativeSeparators(QDir::cleanPath(QDir::fromNativeSeparators(path)));
    const QChar sep = QDir::separator();
    QString best;
    for (const QString& d : drives) {
        const bool holds = p.compare(d, Qt::CaseInsensitive) == 0 ||
                           (p.startsWith(d, Qt::CaseInsensitive) && (d.endsWith(sep) || p.at(d.size()) == sep));
        if (holds && d.size() > best.size()) best = d;
    }
    return best;
}

void frmNastDoc::load() {
    setSize(3930, 3825);
    setCaption(QStringLiteral("Aktuální cesta : ") + ctx_.st.Dokumenty);
    // A drive or folder that cannot be shown leaves its list as it was.
    const QString drive = driveOf(drvDoc.items(), ctx_.st.Dokumenty);
    if (!drive.isEmpty()) selectDrive(drive);
    dirDoc.setPath(ctx_.st.Dokumenty);
}

void frmNastDoc::selectDrive(const QString& drive) {
    // Choosing the drive already shown does nothing, so the folder list makes no extra move to
    // that drive's root.
    if (drvDoc.text() == drive) return;
    drvDoc.setText(drive);
    drvDoc_Change();
}

bool frmNastDoc::drvDoc_Change() { return dirDoc.setPath(trim(drvDoc.text())); }

void frmNastDoc::refuse(const QString& text) {
    ctx_.dialogs.inform(text, QStringLiteral("Dokumenty"), Icon::Exclamation);
    // The drive list goes back to the drive of the folder still open.
    drvDoc.setText(driveOf(drvDoc.items(), dirDoc.path()));
}

void frmNastDoc::cmdOK_Click() {
    AppState& st = ctx_.st;
    st.Dokumenty = trim(dirDoc.path());
    // Both sides are trimmed before the comparison, so the stored value is rewritten only when it
    // differs by more than surrounding blanks.
    if (trim(ctx_.settings.read(keys::dokumenty)) != st.Dokumenty) ctx_.settings.write(keys::dokumenty, st.Dokumenty);
    close();
}

}  // namespace zrv
