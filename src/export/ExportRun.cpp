#include "export/ExportRun.h"

#include "common/Context.h"
#include "common/Database.h"
#include "common/DesktopOpener.h"
#include "common/Dialogs.h"
#include "export/DataSheets.h"
#include "export/ExportProgress.h"
#include "export/ExportSource.h"
#include "export/FormattedSheet.h"
#include "export/Workbook.h"
#include "export/XlsxFile.h"
#include "shell/MDIKvarely.h"

#include <QDir>
#include <QFileInfo>

namespace zrv {

namespace {

const QString kTitle = QStringLiteral("Export do MS Excel");

}  // namespace

ExportRun::ExportRun(Context& ctx, ExportSource& source, const ExportOptions& options, ExportProgress& progress)
    : ctx_(ctx), source_(source), options_(options), progress_(progress) {}

bool ExportRun::build(Workbook& book) {
    Sheet& sheet = book.addSheetBeforeActive(FormattedSheet::kName);
    FormattedSheet formatted(book, sheet, source_, options_);
    formatted.setUpColumns();

    const int n = source_.count();
    progress_.open(QStringLiteral("Export dat do sešitu MS Excel ..."), n);
    progress_.setLabel(QStringLiteral("Probíhá export a formátování kvarelů."));
    formatted.writeTopRow();
    if (options_.anyField()) {
        for (int i = 1; i <= n; ++i) {
            progress_.setLabel(QStringLiteral("Probíhá export a formátování kvarelů. (%1/%2)").arg(i).arg(n));
            progress_.setValue(i);
            progress_.letEventsThrough();
            if (ctx_.st.ExportStorno) return false;
            progress_.letEventsThrough();
            formatted.writeBlock(i - 1);
        }
    }
    pageBreaksRanOut_ = !formatted.finish();

    if (options_.kvarelyN) writeKvarelyData(book, source_, progress_);
    if (options_.dilciN) writeTasksData(book, source_, progress_);
    if (options_.legislativaN) writeEntriesData(book, source_, progress_);
    // A title or the task table alone keeps no formatted sheet.
    if (!options_.anyField()) book.removeSheet(FormattedSheet::kName);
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
    FileDialogState own;
    auto* main = ctx_.forms.find<MDIKvarely>(MDIKvarely::kName);
    const std::optional<QString> chosen = ctx_.dialogs.chooseFile(main ? main->cdlMain : own, request);
    if (!chosen || chosen->isEmpty()) return Outcome::NoFile;
    fileName_ = *chosen;
    if (QFileInfo(fileName_).suffix().isEmpty()) fileName_ += QStringLiteral(".xlsx");

    if (QFileInfo::exists(fileName_) &&
        ctx_.dialogs.message({QStringLiteral("Soubor již existuje! Chcete jej přepsat?"),
                              QStringLiteral("Existující soubor"), Icon::Question, Buttons::YesNo, std::nullopt}) !=
            Answer::Yes)
        return Outcome::Kept;

    bool complete = false;
    try {
        Workbook book;
        complete = build(book);
        if (!complete) ctx_.st.ExportStorno = false;
        writeXlsx(book, fileName_);
    } catch (const ExportAborted&) {
        progress_.close();
        return Outcome::Aborted;
    } catch (const ExportError& e) {
        progress_.close();
        ctx_.dialogs.message({e.message(), kTitle, Icon::Critical, Buttons::Ok, std::nullopt});
        return Outcome::Failed;
    } catch (const DbError& e) {
        progress_.close();
        ctx_.dialogs.message(
            {QStringLiteral("Export se nezdařil: ") + e.message(), kTitle, Icon::Critical, Buttons::Ok, std::nullopt});
        return Outcome::Failed;
    }
    progress_.close();
    if (!complete) return Outcome::Cancelled;

    if (pageBreaksRanOut_)
        ctx_.dialogs.message({QStringLiteral("List „kvarely“ má konce stránek jen za prvními %1 kvarely; víc jich "
                                             "sešit nepojme.")
                                  .arg(kMaxPageBreaks),
                              kTitle, Icon::Information, Buttons::Ok, std::nullopt});
    if (ctx_.dialogs.message({QStringLiteral("Přejete si prohlédnout vytvořený export nyní?"), kTitle, Icon::Question,
                              Buttons::YesNo, std::nullopt}) == Answer::Yes) {
        const OpenOutcome done = informUnlessOpened(ctx_.dialogs, QStringLiteral("Nelze najít program Excel.exe"));
        if (openFile)
            openFile(fileName_, done);
        else
            done(false);
    }
    return Outcome::Written;
}

}  // namespace zrv
