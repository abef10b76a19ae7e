/*
 * Runs one export from the file question to the offer to view it. run() asks for the target and
 * whether to overwrite it, then calls build() and save() and turns each result or exception into
 * an Outcome, closing the progress on every path. build() fills the formatted sheet block by
 * block, checking ctx_.st.ExportStorno before each, then adds the chosen data sheets. save()
 * writes the workbook to a temporary file beside the target on a worker thread, verifies it and
 * renames it over the target. Every failure reaches run() as an ExportError with a Czech message.
 */
#include "export/ExportRun.h"

#include "common/Context.h"
#include "common/Database.h"
#include "common/DesktopOpener.h"
#include "common/Dialogs.h"
#include "common/FailureMessages.h"
#include "common/TemporaryBeside.h"
#include "export/DataSheets.h"
#include "export/ExportProgress.h"
#include "export/ExportScratch.h"
#include "export/ExportSource.h"
#include "export/FormattedSheet.h"
#include "export/Workbook.h"
#include "export/XlsxCheck.h"
#include "export/XlsxFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <thread>

namespace zrv {

namespace {

const QString kTitle = QStringLiteral("Export do MS Excel");

// Removes the run's temporary file; a Czech sentence naming it when it stays.
QString discard(const QString& temporary) {
    // errno is cleared so that fileErrorText reports the error of this removal and not an older
    // one.
    errno = 0;
    // Nothing to report when the removal worked or the file is already gone.
    if (QFile::remove(temporary) || !QFileInfo::exists(temporary)) return {};
    return QStringLiteral("Dočasný soubor %1 nelze odstranit: %2. Odstraňte jej, prosím, sami.")
        .arg(QDir::toNativeSeparators(temporary), fileErrorText(errno));
}

// The exception is rethrown to recover its type: an ExportError keeps its own message and any
// other std::exception is wrapped in a Czech sentence. A failure of any other type is not caught
// here and propagates to the caller.
QString exceptionText(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const ExportError& e) {
        return e.message();
    } catch (const std::exception& e) {
        return QStringLiteral("Sešit nelze zapsat: %1.").arg(QString::fromLocal8Bit(e.what()));
    }
}

}  // namespace

ExportRun::ExportRun(Context& ctx, FileDialogState& fileDialog, ExportSource& source, const ExportOptions& options,
                     ExportProgress& progress)
    : ctx_(ctx), fileDialog_(fileDialog), source_(source), options_(options), progress_(progress) {
    // The default writer; writeFile is public, so a test can replace it before run().
    writeFile = writeXlsx;
}

bool ExportRun::build(Workbook& book) {
    Sheet& sheet = book.addSheetBeforeActive(FormattedSheet::kName);
    FormattedSheet formatted(book, sheet, source_, options_);
    formatted.setUpColumns();

    const int n = source_.count();
    progress_.open(QStringLiteral("Export dat do sešitu MS Excel ..."), n);
    progress_.setLabel(QStringLiteral("Probíhá export a formátování kvarelů."));
    formatted.writeTopRow();
    // With no field box checked, no blocks are written, so Storno is never checked in this loop.
    if (options_.anyField()) {
        for (int i = 1; i <= n; ++i) {
            progress_.setLabel(QStringLiteral("Probíhá export a formátování kvarelů. (%1/%2)").arg(i).arg(n));
            progress_.setValue(i);
            progress_.letEventsThrough();
            // A Storno returns at once, before finish() and before the data sheets. run() still
            // saves what was built and reports Cancelled.
            if (ctx_.st.ExportStorno) return false;
            progress_.letEventsThrough();
            formatted.writeBlock(i - 1);
        }
    }
    // finish() is false when a page break could not be added; run() shows a notice only after a
    // complete save.
    pageBreaksRanOut_ = !formatted.finish();

    if (options_.kvarelyN) writeKvarelyData(book, source_, progress_);
    if (options_.dilciN) writeTasksData(book, source_, progress_);
    if (options_.legislativaN) writeEntriesData(book, source_, progress_);
    // A title or the task table alone keeps no formatted sheet.
    if (!options_.anyField()) book.removeSheet(FormattedSheet::kName);
    return true;
}

// The worker runs `work` while this thread waits in 100 ms slices and calls keepPainted() between
// them. This keeps to the sink's rule of painting at least twice a second.
std::exception_ptr ExportRun::whilePainted(const std::function<void()>& work) {
    std::mutex m;
    std::condition_variable changed;
    bool done = false;
    std::exception_ptr failure;
    std::thread worker([&] {
        try {
            work();
        } catch (...) {
            // The failure is stored before `done` is set under the lock and is read only after
            // join(), so the two threads never touch it at once.
            failure = std::current_exception();
        }
        const std::lock_guard lock(m);
        done = true;
        changed.notify_one();
    });
    std::exception_ptr pumpFailure;
    for (;;) {
        {
            std::unique_lock lock(m);
            if (changed.wait_for(lock, std::chrono::milliseconds(100), [&] { return done; })) break;
        }
        // Once keepPainted() has thrown, it is not called again, but the loop still waits. The
        // worker refers to this frame's locals and must be joined before the function returns.
        if (pumpFailure) continue;
        try {
            progress_.keepPainted();
        } catch (...) {
            pumpFailure = std::current_exception();
        }
    }
    worker.join();
    // A failure of the pump wins over the work's own failure and is rethrown only after the worker
    // has finished.
    if (pumpFailure) std::rethrow_exception(pumpFailure);
    return failure;
}

bool ExportRun::save(const Workbook& book) {
    TemporaryBeside temporary;
    try {
        // A failure to create the temporary file becomes an ExportError whose message adds that
        // the workbook was not saved.
        temporary = makeTemporaryBeside(fileName_, exportScratchPrefix(fileName_));
    } catch (const std::runtime_error& e) {
        throw ExportError(QString::fromStdString(e.what()) + QStringLiteral(" Sešit nebyl uložen."));
    }
    // After the run's own file, whose stamp tells the folder's clock.
    removeExportLeftovers(temporary.path);
    // The target's folder is the writer's scratch folder, so its scratch files sit beside the
    // target as well.
    const QString folder = QFileInfo(fileName_).absolutePath();
    std::exception_ptr failure;
    try {
        failure = whilePainted([&] {
            writeFile(book, temporary.path, folder, fileName_);
            // The file is read back before the rename, so a broken file never replaces the target.
            verifyXlsx(temporary.path, fileName_);
        });
    } catch (...) {
        // When the pump itself threw (for example ExportAborted from keepPainted), the temporary
        // file is removed and the exception passes on. A message saying the file stayed is dropped
        // here.
        discard(temporary.path);
        throw;
    }
    // After a request to close, the work's failure is not reported; only a temporary file that
    // stayed is. With nothing to report, save() returns false and run() gives Aborted.
    if (failure || progress_.closeRequested()) {
        const QString leftover = discard(temporary.path);
        QStringList texts;
        if (failure && !progress_.closeRequested()) texts << exceptionText(failure);
        if (!leftover.isEmpty()) texts << leftover;
        if (!texts.isEmpty()) throw ExportError(texts.join(QStringLiteral("\n\n")));
        return false;
    }
    std::error_code ec;
    // std::filesystem::rename replaces an existing target. encodeName supplies the local 8-bit
    // form of each path.
    std::filesystem::rename(QFile::encodeName(temporary.path).constData(), QFile::encodeName(fileName_).constData(),
                            ec);
    if (ec) {
        QStringList texts{QStringLiteral("Sešit nelze uložit pod jménem %1: %2.")
                              .arg(QDir::toNativeSeparators(fileName_),
                                   fileErrorText(ec.value(), QString::fromLocal8Bit(ec.message().c_str())))};
        if (const QString leftover = discard(temporary.path); !leftover.isEmpty()) texts << leftover;
        throw ExportError(texts.join(QStringLiteral("\n\n")));
    }
    return true;
}

ExportRun::Outcome ExportRun::run() {
    FileRequest request;
    request.mode = FileRequest::Mode::Save;
    request.title = QStringLiteral("Export dat do MS Excel");
    request.initialDir = QDir::homePath();
    request.fileName = QStringLiteral("Zrv1.xlsx");
    request.filter = QStringLiteral("Sešit Microsoft Excel (*.xlsx)");
    request.filterIndex = 1;
    const std::optional<QString> chosen = ctx_.dialogs.chooseFile(fileDialog_, request);
    // An empty name counts as a cancelled dialog.
    if (!chosen || chosen->isEmpty()) return Outcome::NoFile;
    fileName_ = *chosen;
    // "report" becomes "report.xlsx", but "report.v2" already has the suffix "v2" and is kept as
    // it is.
    if (QFileInfo(fileName_).suffix().isEmpty()) fileName_ += QStringLiteral(".xlsx");

    // The question comes only when the target exists. Any answer but Yes gives Kept, before
    // anything is built.
    if (QFileInfo::exists(fileName_) &&
        ctx_.dialogs.message({QStringLiteral("Soubor již existuje! Chcete jej přepsat?"),
                              QStringLiteral("Existující soubor"), Icon::Question, Buttons::YesNo, std::nullopt}) !=
            Answer::Yes)
        return Outcome::Kept;

    bool complete = false;
    try {
        Workbook book;
        complete = build(book);
        // The flag is reset so the next run starts clear; the partial workbook is still saved
        // below.
        if (!complete) ctx_.st.ExportStorno = false;
        if (!save(book)) {
            progress_.close();
            return Outcome::Aborted;
        }
    } catch (const ExportAborted&) {
        progress_.close();
        return Outcome::Aborted;
    } catch (const ExportError& e) {
        progress_.close();
        ctx_.dialogs.inform(e.message(), kTitle, Icon::Critical);
        return Outcome::Failed;
    } catch (const DbError& e) {
        progress_.close();
        showFailure(ctx_.dialogs, e, kTitle, QStringLiteral("Export se nezdařil"));
        return Outcome::Failed;
    }
    progress_.close();
    // A cancelled run ends here, with no page-break notice and no offer to open the file.
    if (!complete) return Outcome::Cancelled;

    if (pageBreaksRanOut_)
        ctx_.dialogs.inform(QStringLiteral("List „kvarely“ má konce stránek jen za prvními %1 kvarely; víc jich "
                                           "sešit nepojme.")
                                .arg(kMaxPageBreaks),
                            kTitle, Icon::Information);
    if (ctx_.dialogs.message({QStringLiteral("Přejete si prohlédnout vytvořený export nyní?"), kTitle, Icon::Question,
                              Buttons::YesNo, std::nullopt}) == Answer::Yes) {
        // The callback from informUnlessOpened receives the text to show when the file cannot be
        // opened.
        ctx_.opener().open(fileName_,
                           informUnlessOpened(ctx_.dialogs, QStringLiteral("Nelze najít program Excel.exe")));
    }
    return Outcome::Written;
}

}  // namespace zrv
