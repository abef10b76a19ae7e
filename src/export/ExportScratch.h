// The files an export writes beside its target: the scratch file
// ".<name>.<digest>.<8 hex digits>.tmp", renamed over the target when it is
// whole, and its lock "<scratch file>.lock". <name> is the target's name; where
// the lock's name would pass the folder's limit of a name's length, it is cut
// at its end and followed by "." and the first 8 hex digits of the whole
// name's SHA-256, so that names cut alike stay apart. <digest> is the first 8
// hex digits of the SHA-256 of <name> as written, so that a file is known for
// one of these by its whole name at any length.
#pragma once

#include <QString>

namespace zrv {

// The scratch file's name up to its 8 random hex digits.
QString exportScratchPrefix(const QString& target);

// Removes every leftover in the folder of `own` (the calling run's scratch
// file, just created) whose name is an export's scratch or lock file name,
// its digest checking out, and that no live run holds
// (removeUnheldTemporary), whatever its target.
// No other file in the folder is touched.
void removeExportLeftovers(const QString& own);

}  // namespace zrv
