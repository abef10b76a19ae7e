// A folder list: the folder it has open, the folders above it and the folders
// in it. Choosing an entry only highlights it; opening one (double click,
// Enter) makes it the open folder. Paths use the platform's separators.
#pragma once

#include "common/Controls.h"

#include <QVector>

namespace zrv {

class FolderList : public Control {
    Q_OBJECT
public:
    struct Entry {
        QString path;
        QString name;
        int level;  // indentation: 0 for the root
    };

    using Control::Control;
    // The open folder; empty until one has been opened.
    QString path() const { return path_; }
    // Opens the folder; false, with nothing changed, when the text names no
    // folder that can be read.
    bool setPath(const QString& path);
    const QVector<Entry>& entries() const { return entries_; }
    int openIndex() const { return openIndex_; }
    // The highlighted entry; -1 none.
    int listIndex() const { return listIndex_; }
    void setListIndex(int i) { set(listIndex_, i >= 0 && i < entries_.size() ? i : -1); }

    std::function<void()> onChange;                      // the open folder changed
    std::function<void(const QString& path)> onRefused;  // an entry could not be opened
    void userHighlight(int i) { setListIndex(i); }
    void userOpen(int i);

private:
    QString path_;
    QVector<Entry> entries_;
    int openIndex_ = -1;
    int listIndex_ = -1;
};

}  // namespace zrv
