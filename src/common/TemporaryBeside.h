// A file written beside its target under a name of the target's own pattern
// ("<prefix><8 hex digits>.tmp") and renamed over the target when it is whole.
// The writer holds a lock on it from before the file exists until it is gone,
// so that a later run can tell a file being written (by a live process, on
// this computer or another) from the leftover of a run that was killed.
#pragma once

#include <QDateTime>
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

// Removes the temporary file `temporary` (with its lock) when no live run
// holds it, judging its lock "<temporary>.lock" by what it names:
// - a process of this computer holds it while that process runs and is a
//   copy of this program (a process of another program that took the number,
//   or one from before the computer was started again, holds nothing);
// - a lock naming another computer holds it for an hour, as that computer
//   cannot be asked;
// - a lock naming no one (killed between its creation and its first write)
//   holds it for two minutes when no temporary file stands beside it, as a
//   run creates its lock just before its file; beside a file, for an hour
//   (another computer's lock may not show its contents yet).
// Ages count by `folderNow`, the present moment on the clock that stamps the
// folder's files (see folderClock), so another computer's clock does not
// enter. A lock that a live holder has locked stays whatever it names.
void removeUnheldTemporary(const QString& temporary, const QDateTime& folderNow);

// The present moment on the clock that stamps files in the folder of `file`,
// a file just created there: its own stamp, or this computer's clock when it
// cannot be read.
QDateTime folderClock(const QString& file);

// The cause of a failed file operation as a Czech phrase, the system's own
// text in parentheses ("na disku není místo (No space left on device)");
// `error` is the errno value, 0 when unknown.
QString fileErrorText(int error, const QString& systemText = QString());

}  // namespace zrv
