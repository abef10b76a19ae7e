// The run: the save dialog and the overwrite question, the sheets and their
// order for the boxes chosen, the progress and its Storno, the view
// question, and failures that leave an existing file as it was.
#include "ExportFixture.h"

#include "export/ExportRun.h"
#include "export/ExportSource.h"
#include "export/Workbook.h"
#include "shell/MDIKvarely.h"
#include "shell/frmAnimCopy.h"

namespace zrv::test {
namespace {

// Only the opening words of the count question, which goes on with the number of records and, when
// there are any, asks whether to continue.
const QString kCount = QStringLiteral("Stanoveným podmínkám vyhovuje");
// Asked only after a file has been written; Yes hands the path to the desktop opener.
const QString kView = QStringLiteral("Přejete si prohlédnout vytvořený export nyní?");

class ExportRunTest : public ExportTest {
protected:
    // Kvarely 1 to 3 are named K1..K3. Only kvarel 1 gets a task and only kvarel 2 a regulation
    // entry, so each data sheet has a row and kvarel 3 has neither.
    void addThree() {
        for (int id = 1; id <= 3; ++id)
            addKvarel(id, {{"kvarel", QStringLiteral("K%1").arg(id)}});
        addTask(1, QStringLiteral("2020-01-01"), QStringLiteral("Eva"), QStringLiteral("úkol"));
        addEntry(2, QStringLiteral("Zákon"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("text"));
    }
    // Export through the window: Yes to the count, the file, the view answer.
    void exportTo(frmExportXls* w, const QString& path, Answer view = Answer::No) {
        // The expected prompts are queued in the order the run shows them: count, save dialog,
        // view question. done() then checks that none is left unmet.
        dialogs.expectMessage(kCount, Answer::Yes, true);
        dialogs.expectFile(path);
        dialogs.expectMessage(kView, view);
        w->cmdExport.userClick();
        EXPECT_TRUE(dialogs.done());
    }
    // Leaves the three bytes "old" so a later check can tell whether the export replaced the file.
    // ASSERT_TRUE here ends only this helper, not the calling test.
    void writeOldFile(const QString& path) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    // A file that cannot be opened reads as an empty array, the same as an empty file.
    QByteArray contents(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(ExportRunTest, SheetsAndTheirOrderFollowTheBoxes) {
    addThree();
    struct Case {
        bool field, dilci, kvarelyN, dilciN, legislativaN;
        QStringList sheets;
    } cases[] = {
        {true, false, false, false, false, {"kvarely"}},
        {false, false, true, false, false, {"data_kvarely"}},
        {false, true, false, true, false, {"data_dílčí úkoly"}},  // the task table alone keeps no "kvarely"
        {false, false, true, false, true, {"data_legislativa", "data_kvarely"}},
        {true, true, true, true, true, {"data_legislativa", "data_dílčí úkoly", "data_kvarely", "kvarely"}},
        {true, false, false, true, false, {"data_dílčí úkoly", "kvarely"}},
    };
    int k = 0;
    // Each case opens the window again, sets all five boxes and writes its own file s1..s6, so no
    // case reads another's workbook. Each list runs from the sheet built last back to the first:
    // the formatted "kvarely" is built first, then data_kvarely, the task data and the regulation
    // data.
    for (const Case& c : cases) {
        frmExportXls* w = openWindow();
        w->chkKvarel.setChecked(c.field);
        w->chkDilci.setChecked(c.dilci);
        w->chkKvarelyN.setChecked(c.kvarelyN);
        w->chkDilciN.setChecked(c.dilciN);
        w->chkLegislativaN.setChecked(c.legislativaN);
        const QString path = out(QStringLiteral("s%1.xlsx").arg(++k));
        exportTo(w, path);
        const WorkbookDump book = readWorkbook(path);
        EXPECT_EQ(c.sheets, book.sheets) << k;
        // The sheet built last is the active one.
        EXPECT_EQ(c.sheets.first(), book.active) << k;
        // The progress window is unloaded again after every successful run.
        EXPECT_FALSE(ctx.forms.isLoaded(frmAnimCopy::kName));
    }
}

TEST_F(ExportRunTest, SaveDialogOffersAnXlsxFileAndAddsTheSuffix) {
    addThree();
    frmExportXls* w = openWindow();
    w->chkKvarelyN.userClick();
    // The path has no suffix. The export adds ".xlsx", and the folder then holds that one file
    // only.
    exportTo(w, out(QStringLiteral("bez_pripony")));
    const FileRequest& r = dialogs.lastFileRequest();
    EXPECT_EQ(FileRequest::Mode::Save, r.mode);
    EXPECT_EQ(QStringLiteral("Export dat do MS Excel"), r.title.value_or(QString()));
    EXPECT_EQ(QStringLiteral("Zrv1.xlsx"), r.fileName.value_or(QString()));
    EXPECT_EQ(QStringLiteral("Sešit Microsoft Excel (*.xlsx)"), r.filter.value_or(QString()));
    EXPECT_EQ(1, r.filterIndex.value_or(0));
    EXPECT_EQ(QStringList{QStringLiteral("bez_pripony.xlsx")}, folderFiles());
    EXPECT_EQ(QStringList{QStringLiteral("data_kvarely")},
              readWorkbook(out(QStringLiteral("bez_pripony.xlsx"))).sheets);
}

// The program has one file dialog: the export leaves its properties where
// the main window's next use finds them.
TEST_F(ExportRunTest, TheSaveDialogIsTheMainWindowsFileDialog) {
    addThree();
    // The main window is shown first so that its dialog exists. Its initial folder is set
    // beforehand to show that the export replaces it.
    ctx.forms.show(MDIKvarely::kName);
    auto* main = ctx.forms.find<MDIKvarely>(MDIKvarely::kName);
    ASSERT_TRUE(main);
    main->cdlMain.initialDir = QStringLiteral("/data/zrv");
    frmExportXls* w = openWindow();
    w->chkKvarelyN.userClick();
    exportTo(w, out());
    EXPECT_EQ(QStringLiteral("Export dat do MS Excel"), main->cdlMain.title);
    // The export sets the initial folder to the home folder, whatever it held before, and leaves
    // its title and chosen file behind.
    EXPECT_EQ(QDir::homePath(), main->cdlMain.initialDir);
    EXPECT_EQ(out(), main->cdlMain.fileName);
}

TEST_F(ExportRunTest, StornoInTheSaveDialogOrNoToOverwriteWritesNothing) {
    addThree();
    frmExportXls* w = openWindow();
    w->chkKvarelyN.userClick();
    dialogs.expectMessage(kCount, Answer::Yes, true);
    // No path stands for Storno in the save dialog. Nothing is written and the progress window is
    // never loaded.
    dialogs.expectFile(std::nullopt);
    w->cmdExport.userClick();
    EXPECT_TRUE(folderFiles().isEmpty());
    EXPECT_FALSE(ctx.forms.isLoaded(frmAnimCopy::kName));

    // An existing file brings the overwrite question. No keeps its bytes and asks no view
    // question.
    writeOldFile(out());
    dialogs.expectMessage(kCount, Answer::Yes, true);
    dialogs.expectFile(out());
    dialogs.expectMessage(QStringLiteral("Soubor již existuje! Chcete jej přepsat?"), Answer::No);
    w->cmdExport.userClick();
    EXPECT_TRUE(dialogs.done());
    EXPECT_EQ(QByteArray("old"), contents(out()));
    EXPECT_EQ(QStringLiteral("Existující soubor"), dialogs.messages().back().title);

    // Yes replaces it.
    dialogs.expectMessage(kCount, Answer::Yes, true);
    dialogs.expectFile(out());
    dialogs.expectMessage(QStringLiteral("Soubor již existuje! Chcete jej přepsat?"), Answer::Yes);
    dialogs.expectMessage(kView, Answer::No);
    w->cmdExport.userClick();
    EXPECT_EQ(QStringList{QStringLiteral("data_kvarely")}, readWorkbook(out()).sheets);
    // Only the target is left in the folder, hidden files included, so replacing the file leaves
    // no temporary file behind.
    EXPECT_EQ(QStringList{QStringLiteral("vystup.xlsx")}, folderFiles());
}

TEST_F(ExportRunTest, AFailureLeavesTheOldFileAndNoTemporaryFile) {
    addThree();
    // A note longer than a cell holds fails the data sheet halfway.
    addKvarel(4, {{"poznamky", QString(kMaxTextLength + 1, QLatin1Char('x'))}});
    writeOldFile(out());
    frmExportXls* w = openWindow();
    w->chkKvarelyN.userClick();
    dialogs.expectMessage(kCount, Answer::Yes, true);
    dialogs.expectFile(out());
    dialogs.expectMessage(QStringLiteral("Soubor již existuje! Chcete jej přepsat?"), Answer::Yes);
    // The failure message names the text that is too long. No view question follows it, since
    // nothing was saved.
    dialogs.expectMessage(QStringLiteral("je delší, než buňka sešitu pojme"), Answer::Ok, true);
    w->cmdExport.userClick();
    EXPECT_TRUE(dialogs.done());  // and no view question
    EXPECT_EQ(Icon::Critical, dialogs.messages().back().icon);
    // The old file still holds "old" and no second file appears. The progress window is gone and
    // the window is ready for another run.
    EXPECT_EQ(QByteArray("old"), contents(out()));
    EXPECT_EQ(QStringList{QStringLiteral("vystup.xlsx")}, folderFiles());
    EXPECT_FALSE(ctx.forms.isLoaded(frmAnimCopy::kName));
    EXPECT_FALSE(w->running());
    EXPECT_TRUE(w->cmdExport.enabled());

    // A folder that cannot be written to.
    db().execute(QStringLiteral("DELETE FROM kvarely WHERE id=4"));
    // With kvarel 4 gone the data can be written again. The folder "chybi" was never made under
    // the workbook folder, so writing the file itself fails.
    dialogs.expectMessage(kCount, Answer::Yes, true);
    dialogs.expectFile(files.path(QStringLiteral("chybi/vystup.xlsx")));
    dialogs.expectMessage(QStringLiteral("nelze zapisovat"), Answer::Ok, true);
    w->cmdExport.userClick();
    EXPECT_TRUE(dialogs.done());
}

TEST_F(ExportRunTest, StornoDuringTheBlocksSavesWhatWasWrittenWithoutDataSheetsOrQuestion) {
    addThree();
    frmExportXls* w = openWindow();
    w->chkKvarel.userClick();
    w->chkKvarelyN.userClick();
    // Input is let through twice per kvarel; Storno before the second block.
    int passes = 0;
    // The hook stands in for the window's own event pass. On the third pass it clicks Storno in
    // the progress window, which is loaded at that point.
    w->letEventsThrough = [&] {
        if (++passes == 3) ctx.forms.find<frmAnimCopy>(frmAnimCopy::kName)->cmdStorno.userClick();
    };
    dialogs.expectMessage(kCount, Answer::Yes, true);
    dialogs.expectFile(out());
    w->cmdExport.userClick();
    EXPECT_TRUE(dialogs.done());
    // Writing the file lets input through too, as often as it takes: that the
    // blocks stopped shows in the sheet below, not in the count.
    EXPECT_GE(passes, 3);
    // The cancel flag is cleared once the run ends. Although data_kvarely was chosen, the
    // cancelled run skips it and asks no view question.
    EXPECT_FALSE(ctx.st.ExportStorno);
    EXPECT_FALSE(ctx.forms.isLoaded(frmAnimCopy::kName));
    const WorkbookDump book = readWorkbook(out());
    EXPECT_EQ(QStringList{QStringLiteral("kvarely")}, book.sheets);
    // The first block only, and not finished: column E is not hidden.
    const SheetDump s = book.sheet(QStringLiteral("kvarely"));
    EXPECT_EQ(QStringLiteral("K1"), s.text(QStringLiteral("C2")));
    // The row where kvarel 2's block would begin stays empty, and nothing lies below row 4.
    EXPECT_EQ(QStringLiteral("<none>"), s.text(QStringLiteral("C5")));
    EXPECT_EQ(4, s.maxRow());
    EXPECT_FALSE(s.hidden(QStringLiteral("E")));
}

TEST_F(ExportRunTest, StornoDuringADataSheetIsNotHeededAndTheNextRunStartsAfresh) {
    addThree();
    frmExportXls* w = openWindow();
    w->chkKvarelyN.userClick();
    // Storno is clicked at every pass while the progress window is loaded. The check skips the
    // passes where it is not loaded.
    w->letEventsThrough = [&] {
        if (auto* a = ctx.forms.find<frmAnimCopy>(frmAnimCopy::kName)) a->cmdStorno.userClick();
    };
    exportTo(w, out());
    // The data sheet is still written whole, and the view question is asked as usual.
    EXPECT_EQ(QStringList{QStringLiteral("data_kvarely")}, readWorkbook(out()).sheets);

    // Without the hook, the second run, now with blocks, writes both sheets: the Storno from the
    // first run does not carry over.
    w->letEventsThrough = nullptr;
    w->chkKvarel.userClick();
    exportTo(w, out(QStringLiteral("druhy.xlsx")));
    EXPECT_EQ((QStringList{QStringLiteral("data_kvarely"), QStringLiteral("kvarely")}),
              readWorkbook(out(QStringLiteral("druhy.xlsx"))).sheets);
}

TEST_F(ExportRunTest, ViewQuestionOpensTheFileOrSaysNoProgramWasFound) {
    addThree();
    frmExportXls* w = openWindow();
    w->chkKvarelyN.userClick();
    // The desktop has a program for the file, then none.
    struct Desktop : DesktopOpener {
        // Records the path and reports through the callback whether a program took the file.
        void open(const QString& p, OpenOutcome done) override {
            opened << p;
            done(handles);
        }
        QStringList opened;
        bool handles = true;
    } desktop;
    ctx.setOpener(&desktop);
    exportTo(w, out(), Answer::Yes);
    EXPECT_EQ(QStringList{out()}, desktop.opened);
    EXPECT_EQ(QStringLiteral("Export do MS Excel"), dialogs.messages().back().title);

    // With no program for the file, Yes to the view question brings the message that no program
    // was found.
    desktop.handles = false;
    dialogs.expectMessage(kCount, Answer::Yes, true);
    dialogs.expectFile(out(QStringLiteral("b.xlsx")));
    dialogs.expectMessage(kView, Answer::Yes);
    dialogs.expectMessage(QStringLiteral("Nelze najít program Excel.exe"));
    w->cmdExport.userClick();
    EXPECT_TRUE(dialogs.done());
    // desktop is a local of this test, so ctx stops pointing at it before the test ends.
    ctx.setOpener(nullptr);
}

TEST_F(ExportRunTest, ClosingTheWindowDuringARunStopsItAndWritesNothing) {
    addThree();
    frmExportXls* w = openWindow();
    w->chkKvarelyN.userClick();
    bool refused = false, closeAsked = false;
    // Tries to unload the window on the first pass only. The unload is refused while the run goes
    // on.
    w->letEventsThrough = [&] {
        if (!refused) refused = !ctx.forms.unload(frmExportXls::kName);
    };
    // The refused close is remembered. closeAfterRun is called once the run has stopped, and no
    // file is left in the folder.
    w->closeAfterRun = [&] { closeAsked = true; };
    dialogs.expectMessage(kCount, Answer::Yes, true);
    dialogs.expectFile(out());
    w->cmdExport.userClick();
    EXPECT_TRUE(dialogs.done());
    EXPECT_TRUE(refused);
    EXPECT_TRUE(closeAsked);
    EXPECT_TRUE(folderFiles().isEmpty());
    EXPECT_FALSE(ctx.forms.isLoaded(frmAnimCopy::kName));
}

TEST_F(ExportRunTest, ProgressShowsEveryPhaseAndEndsAtTheCount) {
    addThree();
    // Runs the export directly, without the window or its prompts, with every progress call
    // recorded.
    ExportOptions o;
    o.setField(FieldBox::Kvarel, true);
    o.kvarelyN = o.dilciN = o.legislativaN = true;
    ExportSource source = ExportSource::read(db(), {}, QString(), false, o);
    RecordingProgress progress;
    ExportRun run(ctx, ctx.fileDialog, source, o, progress);
    Workbook book;
    ASSERT_TRUE(run.build(book));
    EXPECT_EQ(QStringLiteral("Export dat do sešitu MS Excel ..."), progress.caption);
    // The maximum is the number of kvarely, 3.
    EXPECT_EQ(3, progress.max);
    EXPECT_EQ((QStringList{QStringLiteral("Probíhá export a formátování kvarelů."),
                           QStringLiteral("Probíhá export a formátování kvarelů. (1/3)"),
                           QStringLiteral("Probíhá export a formátování kvarelů. (2/3)"),
                           QStringLiteral("Probíhá export a formátování kvarelů. (3/3)"),
                           QStringLiteral("Probíhá export neformátovaných dat (kvarely)"),
                           QStringLiteral("Probíhá export neformátovaných dat (dílčí úkoly)"),
                           QStringLiteral("Probíhá export neformátovaných dat (legislativa)")}),
              progress.labels);
    // Blocks 1..3, then passes 0..3 of each data sheet.
    EXPECT_EQ((QList<int>{1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3}), progress.values);
    // Two passes per kvarel over three blocks, and four per data sheet over three sheets: 6 + 12 =
    // 18.
    EXPECT_EQ(2 * 3 + 3 * 4, progress.passes);
}

TEST_F(ExportRunTest, StornoLeftFromBeforeIsClearedWhenARunStarts) {
    addThree();
    // A flag left set from an earlier run. Were it kept, the run would stop in its first block.
    ctx.st.ExportStorno = true;
    frmExportXls* w = openWindow();
    w->chkKvarel.userClick();
    w->chkKvarelyN.userClick();
    // A cancelled run would keep only "kvarely" and ask no view question.
    exportTo(w, out());
    EXPECT_EQ((QStringList{QStringLiteral("data_kvarely"), QStringLiteral("kvarely")}), readWorkbook(out()).sheets);
}

}  // namespace
}  // namespace zrv::test
