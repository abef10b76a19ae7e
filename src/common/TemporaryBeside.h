// A file written beside its target under a name of the target's own pattern
// ("<prefix><8 hex digits>.tmp") and renamed over the target when it is whole.
// The writer holds a lock on it from before the file exists until it is gone,
// so that a later run can tell a file being written (by a live process, on
// this computer or another) from the leftover of a run that was killed.
#pragma once

#include <QLockFile>
#include <QString>
#include <QStringList>

#include <memory>

namespace zrv {

struct TemporaryBeside {
    QString path;
    std::unique_ptr<QLockFile> lock;
};

// Creates the empty, locked file in the target's folder, with the permissions
// an ordinary new file gets there. Throws std::runtime_error with a Czech
// text naming the folder and the cause.
TemporaryBeside makeTemporaryBeside(const QString& target, const QString& prefix);

// Removes the temporary files of that prefix in the target's folder whose
// lock can be taken, with their companions (the temporary's name followed by
// one of `companions`) and locks. A file a live writer holds stays.
void removeStaleTemporaries(const QString& target, const QString& prefix, const QStringList& companions = {});

// The cause of a failed file operation as a Czech phrase, the system's own
// text in parentheses ("na disku není místo (No space left on device)");
// `error` is the errno value, 0 when unknown.
QString fileErrorText(int error, const QString& systemText = QString());

}  // namespace zrv
