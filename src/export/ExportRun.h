// One export after the count question: the file, the workbook built in
// memory while the progress shows (Storno heeded once per block), the file
// written beside the target on a thread of its own while the progress stays
// painted, read back, and renamed over the target only when it is whole;
// then the offer to view it.
#pragma once

#include "export/ExportOptions.h"

#include <QString>
#include <exception>
#include <functional>
#include <stdexcept>

namespace zrv {

struct Context;
struct FileDialogState;
class ExportSource;
class ExportProgress;
class Workbook;

// Thrown by a progress sink when the run must stop at once and write
// nothing (the program is being closed).
class ExportAborted : public std::runtime_error {
public:
    ExportAborted() : std::runtime_error("export aborted") {}
};

class ExportRun {
public:
    enum class Outcome {
        NoFile,     // the save dialog was cancelled
        Kept,       // the existing file is not to be replaced
        Written,    // the whole workbook was written
        Cancelled,  // Storno: the blocks written so far were saved
        Failed,     // a message said why; nothing was written
        Aborted,    // stopped for the program's closing; nothing was written
    };

    // `fileDialog`: the program's file dialog, whose properties keep their
    // values between uses.
    ExportRun(Context& ctx, FileDialogState& fileDialog, ExportSource& source, const ExportOptions& options,
              ExportProgress& progress);

    // Writes the workbook into `file` (scratch files into `scratchDir`); runs
    // on a thread of its own, touching nothing but its arguments.
    using Writer =
        std::function<void(const Workbook& book, const QString& file, const QString& scratchDir, const QString& shown)>;
    Writer writeFile;

    Outcome run();
    // The workbook after build(); for tests and the benchmark.
    const QString& fileName() const { return fileName_; }

    // Builds the workbook; false when Storno stopped it in the blocks.
    bool build(Workbook& book);

private:
    // Writes, verifies and renames over the target; false when a request to
    // close came meanwhile (nothing replaced, the temporary file gone).
    bool save(const Workbook& book);
    // Runs `work` on a thread of its own while the progress keeps the
    // windows painted; the work's failure, if any.
    std::exception_ptr whilePainted(const std::function<void()>& work);

    Context& ctx_;
    FileDialogState& fileDialog_;
    ExportSource& source_;
    ExportOptions options_;
    ExportProgress& progress_;
    QString fileName_;
    bool pageBreaksRanOut_ = false;
};

}  // namespace zrv
