/*
 * Opens a folder into a flat list: the folders from the root down to it, each one level deeper,
 * then its subfolders sorted by name with case ignored, one level below it. setPath changes
 * nothing until the path is a readable folder. userOpen reports the outcome through onRefused or
 * onChange.
 */
#include "shell/FolderList.h"

#include <QDir>
#include <QFileInfo>

namespace zrv {

bool FolderList::setPath(const QString& path) {
    if (path.isEmpty()) return false;
    const QFileInfo info(path);
    if (!info.isDir() || !info.isReadable()) return false;
    QDir dir(info.absoluteFilePath());
    if (!dir.exists()) return false;

    QStringList chain;  // from the root down to the folder
    for (QDir d = dir;;) {
        chain.prepend(d.absolutePath());
        if (d.isRoot() || !d.cdUp()) break;
    }
    QVector<Entry> entries;
    for (int i = 0; i < chain.size(); ++i) {
        const QString name = i == 0 ? QDir::toNativeSeparators(chain.at(i)) : QFileInfo(chain.at(i)).fileName();
        entries.push_back({QDir::toNativeSeparators(chain.at(i)), name, i});
    }
    const QFileInfoList subfolders =
        dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase | QDir::LocaleAware);
    for (const QFileInfo& f : subfolders)
        entries.push_back({QDir::toNativeSeparators(f.absoluteFilePath()), f.fileName(), int(chain.size())});

    path_ = QDir::toNativeSeparators(dir.absolutePath());
    entries_ = entries;
    // For /a/b the chain is /, /a, /a/b, so the open entry is index 2 and its subfolders take
    // level 3; the highlight moves to the open entry.
    openIndex_ = int(chain.size()) - 1;
    listIndex_ = openIndex_;
    Q_EMIT changed();
    return true;
}

void FolderList::userOpen(int i) {
    if (i < 0 || i >= entries_.size()) return;
    const QString target = entries_.at(i).path;
    if (!setPath(target)) {
        if (onRefused) onRefused(target);
        return;
    }
    if (onChange) onChange();
}

}  // namespace zrv
