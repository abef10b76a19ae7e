// Writing the workbook file: a write cut short is never renamed over the old
// file, leftovers of a killed run go while a live run's file stays, the
// windows are kept alive while the file is written on its own thread, and
// texts reach the file as typed.
#include "ExportFixture.h"

#include "common/TemporaryBeside.h"
#include "export/ExportRun.h"
#include "export/ExportSource.h"
#include "export/Workbook.h"
#include "export/XlsxCheck.h"
#include "export/XlsxFile.h"
#include "shell/MDIKvarely.h"
#include "shell/frmAnimCopy.h"
#include "support/ChildProcess.h"

#include <sys/resource.h>
#include <QProcess>
#include <QThread>

#include <atomic>
#include <csignal>
#include <cstdio>

namespace zrv::test {
namespace {

const QString kCount = QStringLiteral("Stanoveným podmínkám vyhovuje");
const QString kView = QStringLiteral("Přejete si prohlédnout vytvořený export nyní?");

void say(const QString& line) {
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

// The user of a child: chooses the file args[1], answers Yes to every
// question but the view question, and prints each message as
// "message <icon> <text>".
class ChildDialogs : public Dialogs {
public:
    explicit ChildDialogs(QString file) : file_(std::move(file)) {}
    Answer message(const Message& m) override {
        say(QStringLiteral("message %1 %2").arg(int(m.icon)).arg(QString(m.text).replace(QLatin1Char('\n'), u' ')));
        if (m.text == kView) return Answer::No;
        return m.buttons == Buttons::YesNo ? Answer::Yes : Answer::Ok;
    }
    std::optional<QString> chooseFile(FileDialogState&, const FileRequest&) override { return file_; }
    void showModal(Form&) override {}

private:
    QString file_;
};

// A whole export of the data sheet of kvarely in a child: database args[0],
// file args[1]; says "outcome <n>" at its end.
int childExport(const QStringList& args, const ExportRun::Writer& writer = {}) {
    MemorySettingsStore settings;
    ChildDialogs dialogs(args.at(1));
    Context ctx(settings, dialogs);
    ctx.st.db = Database::open(args.at(0), defaultDatabasePassword());
    logInAdministrator(ctx.st);
    ExportOptions options;
    options.kvarelyN = true;
    ExportSource source(*ctx.st.db, ExportSource::select(*ctx.st.db, {}, QString(), false));
    RecordingProgress progress;
    ExportRun run(ctx, ctx.fileDialog, source, options, progress);
    if (writer) run.writeFile = writer;
    say(QStringLiteral("outcome %1").arg(int(run.run())));
    return 0;
}

// No file of this process may grow past args[2] bytes, and a write past it
// fails quietly (SIGXFSZ ignored): the writer's scratch file is cut short
// there as on a full disk.
ZRV_CHILD_ROLE(exportWithSizeLimit) {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlim_t most = rlim_t(args.at(2).toLongLong());
    const rlimit limit{most, most};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 2;
    return childExport(args);
}

// A run whose writer starts the file, says "writing" after the temporary
// file's path and then waits for the file args[2] (or its process's end).
ZRV_CHILD_ROLE(exportThatHangs) {
    return childExport(args, [&](const Workbook&, const QString& file, const QString&, const QString&) {
        QFile f(file);
        if (f.open(QIODevice::WriteOnly)) f.write("PK");
        f.close();
        say(file);
        say(QStringLiteral("writing"));
        for (int i = 0; i < 120000 && !QFile::exists(args.at(2)); ++i)
            QThread::msleep(1);
    });
}

class ExportFileTest : public ExportTest {
protected:
    QString databasePath() const { return dir.path(QStringLiteral("zrv.mdb")); }
    void writeOldFile() {
        QFile f(out());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    // The data sheet of kvarely exported to out() through the window.
    void exportKvarelyData() {
        frmExportXls* w = openWindow();
        w->chkKvarelyN.userClick();
        dialogs.expectMessage(kCount, Answer::Yes, true);
        dialogs.expectFile(out());
        dialogs.expectMessage(kView, Answer::No);
        w->cmdExport.userClick();
        EXPECT_TRUE(dialogs.done());
    }
    QByteArray contents(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(ExportFileTest, AWriteCutShortIsReportedAndReplacesNothing) {
    // The sheet's XML is several times the limit, the zipped file far under
    // it: the library zips the cut scratch file without noticing.
    Database::Transaction tx(db());
    for (int id = 1; id <= 600; ++id)
        addKvarel(id, {{"kvarel", QStringLiteral("Kvarel")}, {"poznamky", QStringLiteral("Poznámka")}});
    tx.commit();
    writeOldFile();
    auto child = startChild(QStringLiteral("exportWithSizeLimit"), {databasePath(), out(), QStringLiteral("131072")});
    const QStringList lines = finish(*child);
    const QString all = lines.join(QLatin1Char('\n'));
    ASSERT_TRUE(lines.contains(QStringLiteral("outcome %1").arg(int(ExportRun::Outcome::Failed)))) << all.toStdString();
    const QString failure = QStringLiteral("message %1 Sešit %2 se nepodařilo zapsat celý: část „xl/worksheets/sheet1.xml“")
                                .arg(int(Icon::Critical))
                                .arg(out());
    EXPECT_TRUE(all.contains(failure)) << all.toStdString();
    EXPECT_FALSE(all.contains(kView)) << all.toStdString();
    EXPECT_EQ(QByteArray("old"), contents(out()));
    EXPECT_EQ(QStringList{QStringLiteral("vystup.xlsx")}, folderFiles());
}

TEST(XlsxCheckTest, APartThatStopsShortOfItsRootsEndIsFound) {
    TempDir files;
    Workbook book;
    Sheet& sheet = book.addSheetBeforeActive(QStringLiteral("list"));
    for (int r = 0; r < 50; ++r)
        sheet.setText(r, 0, QStringLiteral("text %1").arg(r));
    const QString whole = files.path(QStringLiteral("cely.xlsx"));
    writeXlsx(book, whole, files.root(), whole);
    EXPECT_NO_THROW(verifyXlsx(whole, whole));
    // Rewritten by an independent zip writer, each case with one part
    // changed: a valid container whose XML is short, or bytes of the
    // container itself gone.
    struct Case {
        const char* name;
        const char* python;
        const char* fault;
    } cases[] = {
        {"cut sheet", "data = data[:len(data) * 2 // 3] if name == 'xl/worksheets/sheet1.xml' else data",
         "část „xl/worksheets/sheet1.xml“ sešitu končí uprostřed textu"},
        {"cut styles", "data = data[:-1] if name == 'xl/styles.xml' else data",
         "část „xl/styles.xml“ sešitu končí uprostřed textu"},
        {"no end record", nullptr, "celý: chybí závěr obsahu souboru"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString broken = files.path(QStringLiteral("%1.xlsx").arg(QString::fromLatin1(c.name)));
        if (c.python) {
            const QString script = QStringLiteral(
                                       "import sys, zipfile\n"
                                       "src = zipfile.ZipFile(sys.argv[1])\n"
                                       "dst = zipfile.ZipFile(sys.argv[2], 'w', zipfile.ZIP_DEFLATED)\n"
                                       "for name in src.namelist():\n"
                                       "    data = src.read(name)\n"
                                       "    %1\n"
                                       "    dst.writestr(name, data)\n"
                                       "dst.close()\n")
                                       .arg(QString::fromLatin1(c.python));
            EXPECT_EQ(0, QProcess::execute(QStringLiteral("/usr/bin/python3"),
                                           {QStringLiteral("-c"), script, whole, broken}));
        } else {
            QFile in(whole);
            ASSERT_TRUE(in.open(QIODevice::ReadOnly));
            QFile outFile(broken);
            ASSERT_TRUE(outFile.open(QIODevice::WriteOnly));
            outFile.write(in.readAll().chopped(30));
        }
        try {
            verifyXlsx(broken, QStringLiteral("x.xlsx"));
            ADD_FAILURE() << "accepted";
        } catch (const ExportError& e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.fault))) << e.message().toStdString();
        }
    }
}

TEST_F(ExportFileTest, AKilledRunsLeftoverGoesAndALiveRunsFileStays) {
    addKvarel(1, {{"kvarel", QStringLiteral("K1")}});
    const QString stop = files.path(QStringLiteral("stop"));
    // Each child's temporary file, as it says before "writing".
    auto temporaryOf = [&](QProcess& child) {
        QStringList seen;
        EXPECT_TRUE(waitForLine(child, QStringLiteral("writing"), 60000, &seen));
        return seen.isEmpty() ? QString() : seen.last();
    };
    // The live run first: a run cleans up before it writes.
    auto live = startChild(QStringLiteral("exportThatHangs"), {databasePath(), out(), stop});
    const QString held = temporaryOf(*live);
    auto killed = startChild(QStringLiteral("exportThatHangs"), {databasePath(), out(), stop});
    const QString leftover = temporaryOf(*killed);
    killed->kill();
    killed->waitForFinished(60000);
    ASSERT_TRUE(QFile::exists(leftover));
    ASSERT_TRUE(QFile::exists(held));

    exportKvarelyData();

    EXPECT_FALSE(QFile::exists(leftover));
    EXPECT_FALSE(QFile::exists(leftover + QStringLiteral(".lock")));
    EXPECT_TRUE(QFile::exists(held));
    EXPECT_EQ(QStringLiteral("K1"), readWorkbook(out()).sheet(QStringLiteral("data_kvarely")).text(QStringLiteral("D2")));

    QFile(stop).open(QIODevice::WriteOnly);
    finish(*live);
    // The live run ended with its own failure and took its file with it.
    EXPECT_FALSE(QFile::exists(held));
}

TEST_F(ExportFileTest, ClosingTheMainWindowWhileTheFileIsWrittenWaitsAndReplacesNothing) {
    addKvarel(1, {{"kvarel", QStringLiteral("K1")}});
    writeOldFile();
    ctx.forms.show(MDIKvarely::kName);
    frmExportXls* w = openWindow();
    w->chkKvarelyN.userClick();
    // The stand-in writer takes as long as three rounds of keeping the
    // windows painted; the first of them asks the main window to close.
    std::atomic<bool> writing = false;
    std::atomic<int> rounds = 0;
    bool refused = false, closeAsked = false, waited = false;
    w->writeFile = [&](const Workbook& book, const QString& file, const QString& scratch, const QString& shown) {
        writing = true;
        for (int i = 0; i < 120000 && rounds < 3; ++i)
            QThread::msleep(1);
        waited = rounds >= 3;
        writeXlsx(book, file, scratch, shown);
        writing = false;
    };
    w->letEventsThrough = [&] {
        if (!writing) return;
        if (++rounds == 1) refused = !ctx.forms.unload(MDIKvarely::kName);
        // Nothing in the run's state changes under the writer.
        EXPECT_TRUE(w->running());
    };
    w->closeAfterRun = [&] { closeAsked = true; };
    dialogs.expectMessage(kCount, Answer::Yes, true);
    dialogs.expectFile(out());
    dialogs.expectMessage(QStringLiteral("Soubor již existuje! Chcete jej přepsat?"), Answer::Yes);
    w->cmdExport.userClick();
    EXPECT_TRUE(dialogs.done());  // no failure message and no view question
    EXPECT_TRUE(waited);
    EXPECT_GE(rounds, 3);
    EXPECT_TRUE(refused);
    EXPECT_TRUE(closeAsked);
    EXPECT_EQ(QByteArray("old"), contents(out()));
    EXPECT_EQ(QStringList{QStringLiteral("vystup.xlsx")}, folderFiles());
    EXPECT_FALSE(ctx.forms.isLoaded(frmAnimCopy::kName));
}

TEST_F(ExportFileTest, ALiteralCharacterCodeIsWrittenAsTyped) {
    addKvarel(1, {{"kvarel", QStringLiteral("kód _x0041_")}, {"cil", QStringLiteral("_x00e9_ a _x")}});
    exportKvarelyData();
    const QByteArray strings = readXlsxPart(out(), QStringLiteral("xl/sharedStrings.xml")).value_or(QByteArray());
    EXPECT_TRUE(strings.contains("kód _x005F_x0041_")) << strings.constData();
    EXPECT_TRUE(strings.contains("_x005F_x00e9_ a _x<")) << strings.constData();
    const SheetDump s = readWorkbook(out()).sheet(QStringLiteral("data_kvarely"));
    EXPECT_EQ(QStringLiteral("kód _x0041_"), s.text(QStringLiteral("D2")));
}

}  // namespace
}  // namespace zrv::test
