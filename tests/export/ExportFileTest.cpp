// Writing the workbook file: a write cut short is never renamed over the old
// file, every name the file system takes is written and a longer one is
// refused for itself, leftovers of killed runs go (aged on the folder's
// clock) while a live run's files and other files stay, the windows are kept
// alive while the file is written on its own thread, and texts reach the file
// as typed.
#include "ExportFixture.h"

#include "common/TemporaryBeside.h"
#include "export/ExportRun.h"
#include "export/ExportScratch.h"
#include "export/ExportSource.h"
#include "export/Workbook.h"
#include "export/XlsxCheck.h"
#include "export/XlsxFile.h"
#include "shell/MDIKvarely.h"
#include "shell/frmAnimCopy.h"
#include "support/ChildProcess.h"

#include <sys/resource.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QProcess>
#include <QSet>
#include <QSysInfo>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <optional>

namespace zrv::test {
namespace {

const QString kCount = QStringLiteral("Stanoveným podmínkám vyhovuje");
const QString kView = QStringLiteral("Přejete si prohlédnout vytvořený export nyní?");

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
    ExportSource source = ExportSource::read(*ctx.st.db, {}, QString(), false, options);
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

// A live copy of this program: says "ready", then waits for the file args[0].
ZRV_CHILD_ROLE(waitForFile) {
    say(QStringLiteral("ready"));
    for (int i = 0; i < 600000 && !QFile::exists(args.at(0)); ++i)
        QThread::msleep(1);
    return 0;
}

// A lock's text as QLockFile writes it: process number, program, computer
// name, computer id, boot id.
QByteArray lockText(qint64 pid, const QString& computer, const QByteArray& computerId, const QByteArray& bootId) {
    return QByteArray::number(pid) + "\nzrv\n" + computer.toUtf8() + '\n' + computerId + '\n' + bootId + '\n';
}

// Stamps the file `seconds` before now (after it, when negative).
void makeOlder(const QString& path, int seconds) {
    std::filesystem::last_write_time(QFile::encodeName(path).constData(),
                                     std::chrono::file_clock::now() - std::chrono::seconds(seconds));
}

// The longest file name, in bytes, that the folder takes.
int nameLimit(const QString& folder) {
    const long limit = ::pathconf(QFile::encodeName(folder).constData(), _PC_NAME_MAX);
    return limit > 0 ? int(limit) : 255;
}

// 122 times "č", two bytes each.
const QString kLongBeginning(122, QChar(0x010D));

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
    void writeFile(const QString& path, const QByteArray& text) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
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
    const QString failure =
        QStringLiteral("message %1 Sešit %2 se nepodařilo zapsat celý: část „xl/worksheets/sheet1.xml“")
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
        {"cut relations", "data = data[:-1] if name == '_rels/.rels' else data",
         "část „_rels/.rels“ sešitu končí uprostřed textu"},
        {"no end record", nullptr, "celý: chybí závěr obsahu souboru"},
        {"zeroed middle", nullptr, "část „xl/worksheets/sheet1.xml“ sešitu"},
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
            QByteArray bytes = in.readAll();
            if (QByteArray(c.name) == "no end record") {
                bytes.chop(30);
            } else {  // blocks the disk never wrote, read back as zeros
                const qsizetype sheet = bytes.indexOf("xl/worksheets/sheet1.xml");
                ASSERT_GT(sheet, 0);
                bytes.replace(sheet + 40, 64, QByteArray(64, '\0'));
            }
            outFile.write(bytes);
        }
        try {
            verifyXlsx(broken, QStringLiteral("x.xlsx"));
            ADD_FAILURE() << "accepted";
        } catch (const ExportError& e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.fault))) << e.message().toStdString();
        }
    }
}

TEST_F(ExportFileTest, NamesUpToTheLimitAreWrittenAndALongerOneIsRefusedForItself) {
    addKvarel(1, {{"kvarel", QStringLiteral("K1")}});
    frmExportXls* w = openWindow();
    w->chkKvarelyN.userClick();
    QString scratch;
    bool locked = false;  // the scratch file's lock stood beside it while it was written
    w->writeFile = [&](const Workbook& book, const QString& file, const QString& folder, const QString& shown) {
        scratch = file;
        locked = QFile::exists(file + QStringLiteral(".lock"));
        writeXlsx(book, file, folder, shown);
    };
    const int limit = nameLimit(files.root());
    // ".<name>.<digest>.<8 hex digits>.tmp.lock": the bytes of the lock's
    // name besides the workbook's name.
    constexpr int kBesideName = 28;
    const QString three(3, QChar(0x010D));
    struct Case {
        QString what;
        QString name;
        bool written;
    };
    std::vector<Case> cases = {
        {QStringLiteral("250 bytes"), kLongBeginning + QStringLiteral("a.xlsx"), true},
        {QStringLiteral("250 bytes beginning as the first"), kLongBeginning + QStringLiteral("b.xlsx"), true},
        {QStringLiteral("255 bytes"), kLongBeginning + three + QStringLiteral(".xlsx"), true},
        {QStringLiteral("256 bytes"), kLongBeginning + three + QStringLiteral("x.xlsx"), false},
    };
    // Plain names of one byte a letter, of every length from well below the
    // point where the lock's name would pass the limit to one past the limit.
    for (int length = limit - 40; length <= limit + 1; ++length)
        cases.push_back({QStringLiteral("plain, %1 bytes").arg(length),
                         QString(length - 5, QLatin1Char('p')) + QStringLiteral(".xlsx"), length <= limit});
    QStringList written, scratchPrefixes;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what.toStdString());
        scratch.clear();
        locked = false;
        dialogs.expectMessage(kCount, Answer::Yes, true);
        dialogs.expectFile(out(c.name));
        if (c.written)
            dialogs.expectMessage(kView, Answer::No);
        else
            dialogs.expectMessage(
                QStringLiteral("Sešit nelze uložit pod jménem %1: název je příliš dlouhý").arg(out(c.name)), Answer::Ok,
                true);
        w->cmdExport.userClick();
        EXPECT_TRUE(dialogs.done());
        if (c.written) {
            written << c.name;
            const int nameBytes = int(QFile::encodeName(c.name).size());
            EXPECT_NO_THROW(verifyXlsx(out(c.name), c.name));
            // Read back independently where the naming changes, at the limit
            // and for the names of two-byte letters; the rows between differ
            // from these only in the name.
            if (std::abs(nameBytes + kBesideName - limit) <= 1 || nameBytes == limit || c.name.size() != nameBytes) {
                EXPECT_EQ(QStringLiteral("K1"),
                          readWorkbook(out(c.name)).sheet(QStringLiteral("data_kvarely")).text(QStringLiteral("D2")));
            }
            const QString scratchName = QFileInfo(scratch).fileName();
            scratchPrefixes << scratchName.chopped(12);  // less "<8 hex digits>.tmp"
            EXPECT_TRUE(locked);
            // The name stays whole while the lock's name fits; otherwise it
            // is cut only as far as the limit asks, less at most one letter.
            const int lockBytes = int(QFile::encodeName(scratchName).size()) + 5;  // ".lock"
            EXPECT_LE(lockBytes, limit);
            if (nameBytes + kBesideName <= limit) {
                EXPECT_TRUE(scratchName.startsWith(QLatin1Char('.') + c.name + QLatin1Char('.')))
                    << scratchName.toStdString();
                EXPECT_EQ(lockBytes, nameBytes + kBesideName);
            } else {
                EXPECT_FALSE(scratchName.contains(c.name)) << scratchName.toStdString();
                int widest = 1;
                for (const char32_t letter : c.name.toUcs4())
                    widest = std::max(widest, int(QString::fromUcs4(&letter, 1).toUtf8().size()));
                EXPECT_GT(lockBytes + widest, limit);
            }
        }
        QStringList inFolder = folderFiles();
        std::sort(inFolder.begin(), inFolder.end());
        std::sort(written.begin(), written.end());
        EXPECT_EQ(written.join(u'\n').toStdString(), inFolder.join(u'\n').toStdString());
        // A row that failed leaves its questions unanswered for the next.
        if (HasFailure()) return;
    }
    // Names that begin alike never share a scratch file or its lock.
    ASSERT_EQ(written.size(), scratchPrefixes.size());
    EXPECT_NE(scratchPrefixes[0], scratchPrefixes[1]);
    EXPECT_EQ(QSet<QString>(scratchPrefixes.begin(), scratchPrefixes.end()).size(), scratchPrefixes.size());
}

TEST_F(ExportFileTest, KilledRunsLeftoversGoWhateverTheirTargetAndALiveRunsFilesStay) {
    addKvarel(1, {{"kvarel", QStringLiteral("K1")}});
    const QString stop = dir.path(QStringLiteral("stop"));
    // Each child's temporary file, as it says before "writing".
    auto temporaryOf = [&](QProcess& child) {
        QStringList seen;
        EXPECT_TRUE(waitForLine(child, QStringLiteral("writing"), 60000, &seen));
        return seen.isEmpty() ? QString() : seen.last();
    };
    // Every run is writing before any is killed: a run cleans up before it
    // writes. Killed: one to this workbook, one to another of a long name.
    auto live = startChild(QStringLiteral("exportThatHangs"), {databasePath(), out(), stop});
    const QString held = temporaryOf(*live);
    std::vector<std::unique_ptr<QProcess>> killed;
    QStringList leftovers;
    for (const QString& target : {out(), out(kLongBeginning + QStringLiteral("a.xlsx"))}) {
        killed.push_back(startChild(QStringLiteral("exportThatHangs"), {databasePath(), target, stop}));
        leftovers << temporaryOf(*killed.back());
    }
    for (auto& child : killed) {
        child->kill();
        child->waitForFinished(60000);
    }
    for (const QString& leftover : leftovers)
        ASSERT_TRUE(QFile::exists(leftover)) << leftover.toStdString();
    ASSERT_TRUE(QFile::exists(held));
    // A live run's lock counts however old it is.
    makeOlder(held + QStringLiteral(".lock"), 2 * 3600);

    exportKvarelyData();

    for (const QString& leftover : leftovers) {
        EXPECT_FALSE(QFile::exists(leftover)) << leftover.toStdString();
        EXPECT_FALSE(QFile::exists(leftover + QStringLiteral(".lock"))) << leftover.toStdString();
    }
    EXPECT_TRUE(QFile::exists(held));
    EXPECT_TRUE(QFile::exists(held + QStringLiteral(".lock")));
    EXPECT_EQ(QStringLiteral("K1"),
              readWorkbook(out()).sheet(QStringLiteral("data_kvarely")).text(QStringLiteral("D2")));

    QFile(stop).open(QIODevice::WriteOnly);
    finish(*live);
    // The live run ended with its own failure and took its file with it.
    EXPECT_FALSE(QFile::exists(held));
}

// Leftovers of another workbook, each judged by what its lock names and by
// its age, and files that only look like them.
TEST_F(ExportFileTest, AnExportRemovesEveryLeftoverNoRunHoldsAndNothingElse) {
    addKvarel(1, {{"kvarel", QStringLiteral("K1")}});
    const QString stop = dir.path(QStringLiteral("stop"));
    auto copy = startChild(QStringLiteral("waitForFile"), {stop});
    ASSERT_TRUE(waitForLine(*copy, QStringLiteral("ready")));
    const QString here = QSysInfo::machineHostName();
    const QByteArray id = QSysInfo::machineUniqueId(), boot = QSysInfo::bootUniqueId();
    const qint64 gone = 2147483000;  // beyond any system's process numbers
    const QByteArray elsewhere = lockText(4242, QStringLiteral("jiny-pocitac"), "0123456789abcdef", "1");
    struct Case {
        const char* what;
        std::optional<QByteArray> lock;  // none: no lock file
        int age;                         // of the lock, in seconds
        bool scratch;                    // a scratch file beside it
        bool removed;
        bool cut = false;  // of a target whose name is cut in the scratch file's
    };
    std::vector<Case> cases = {
        {"a run of this computer that ended", lockText(gone, here, id, boot), 0, true, true},
        {"its number taken by another program", lockText(1, here, id, boot), 0, true, true},
        {"a run from before the computer started again",
         lockText(QCoreApplication::applicationPid(), here, id, "jiny-start"), 0, true, true},
        {"a live copy of this program", lockText(copy->processId(), here, id, boot), 2 * 3600, true, false},
        {"killed before writing into its lock", QByteArray(), 3 * 60, false, true},
        {"an empty lock just created", QByteArray(), 90, false, false},
        {"an empty lock beside its scratch file", QByteArray(), 10 * 60, true, false},
        {"another computer's run for 10 minutes", elsewhere, 10 * 60, true, false},
        {"another computer's run for 61 minutes", elsewhere, 61 * 60, true, true},
        {"a scratch file without its lock", std::nullopt, 0, true, true},
        {"a run of this computer that ended, its name cut", lockText(gone, here, id, boot), 0, true, true, true},
        {"a live copy of this program, its name cut", lockText(copy->processId(), here, id, boot), 2 * 3600, true,
         false, true},
    };
    // Without an id of its own, this computer is known by its name alone.
    if (!id.isEmpty())
        cases.push_back({"another computer of this computer's name", lockText(gone, here, "0123456789abcdef", "2"), 0,
                         true, false});
    const QString longTarget = kLongBeginning + QStringLiteral("a.xlsx");
    const QString prefix = exportScratchPrefix(out(QStringLiteral("a.xlsx")));
    const QString cutPrefix = exportScratchPrefix(out(longTarget));
    ASSERT_FALSE(cutPrefix.contains(longTarget));
    auto scratchOf = [&](int i) {
        return out((cases[i].cut ? cutPrefix : prefix) + QStringLiteral("%1.tmp").arg(i, 8, 16, QLatin1Char('0')));
    };
    for (int i = 0; i < int(std::size(cases)); ++i) {
        const Case& c = cases[i];
        if (c.scratch) writeFile(scratchOf(i), "PK");
        if (!c.lock) continue;
        writeFile(scratchOf(i) + QStringLiteral(".lock"), *c.lock);
        makeOlder(scratchOf(i) + QStringLiteral(".lock"), c.age);
    }
    const QByteArray ended = lockText(gone, here, id, boot);
    std::vector<std::pair<QString, QByteArray>> others = {
        {QStringLiteral("a.xlsx"), "a workbook"},
        {QStringLiteral(".poznamky.0000000a.tmp"), "another program's"},
        {QStringLiteral(".a.xlsx.00000000.0000000b.tmp"), "a digest not of the name"},
        {QStringLiteral(".a.xlsx.00000000.0000000b.tmp.lock"), ended},
        {prefix + QStringLiteral("0000000C.tmp"), "capital digits"},
        {prefix + QStringLiteral("0000000C.tmp.lock"), ended},
        {prefix + QStringLiteral("0000000d.tmp.bak"), "another ending"},
        {QStringLiteral("zrv.mdb.0000000e.tmp"), "a new database's"},
        {QStringLiteral("zrv.mdb.0000000e.tmp.lock"), ended},
    };
    // Names of 247 to 250 bytes, as long as cut ones, with a digest not of the
    // name; every other one with the lock of a run that ended.
    for (int length = 247; length <= 250; ++length) {
        const QString name =
            QLatin1Char('.') + QString(length - 23, QLatin1Char('x')) + QStringLiteral(".deadbeef.0123abcd.tmp");
        others.push_back({name, "a digest not of the name, " + QByteArray::number(length) + " bytes"});
        if (length % 2 == 0) others.push_back({name + QStringLiteral(".lock"), ended});
    }
    // The scratch file of the long target as earlier versions named it: the
    // name cut to 226 bytes, the digest of the whole name.
    const QString earlier =
        QLatin1Char('.') + kLongBeginning.left(113) + QLatin1Char('.') +
        QString::fromLatin1(QCryptographicHash::hash(longTarget.toUtf8(), QCryptographicHash::Sha256).toHex().left(8)) +
        QStringLiteral(".0000000f.tmp");
    others.push_back({earlier, "an earlier version's"});
    others.push_back({earlier + QStringLiteral(".lock"), ended});
    for (const auto& [name, text] : others)
        writeFile(out(name), text);

    exportKvarelyData();

    for (int i = 0; i < int(std::size(cases)); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        if (c.scratch) {
            EXPECT_EQ(!c.removed, QFile::exists(scratchOf(i)));
        }
        if (c.lock) {
            EXPECT_EQ(!c.removed, QFile::exists(scratchOf(i) + QStringLiteral(".lock")));
        }
    }
    for (const auto& [name, text] : others)
        EXPECT_EQ(text, contents(out(name))) << name.toStdString();
    EXPECT_EQ(QStringLiteral("K1"),
              readWorkbook(out()).sheet(QStringLiteral("data_kvarely")).text(QStringLiteral("D2")));

    QFile(stop).open(QIODevice::WriteOnly);
    finish(*copy);
}

// A shared folder whose clock runs hours ahead of this computer's or behind
// it: ages count from the run's own scratch file's stamp.
TEST_F(ExportFileTest, LeftoversAgeOnTheFoldersClock) {
    const QByteArray elsewhere = lockText(4242, QStringLiteral("jiny-pocitac"), "0123456789abcdef", "1");
    struct Case {
        const char* what;
        QByteArray lock;
        int age;       // of the lock before the run's own scratch file, in seconds
        bool scratch;  // a scratch file beside it
        bool removed;
    } cases[] = {
        {"another computer's run for 10 minutes", elsewhere, 10 * 60, true, false},
        {"another computer's run for 2 hours", elsewhere, 2 * 3600, true, true},
        {"an empty lock just created", QByteArray(), 90, false, false},
        {"killed before writing into its lock", QByteArray(), 3 * 60, false, true},
    };
    for (const int skew : {5 * 3600, -5 * 3600}) {  // the folder's clock less this computer's, in seconds
        SCOPED_TRACE(skew);
        const QString folder = out(QString::number(skew));
        ASSERT_TRUE(QDir().mkdir(folder));
        const QString target = QDir(folder).filePath(QStringLiteral("vystup.xlsx"));
        const QString prefix = exportScratchPrefix(target);
        auto scratchOf = [&](int i) {
            return QDir(folder).filePath(prefix + QStringLiteral("%1.tmp").arg(i, 8, 16, QLatin1Char('0')));
        };
        for (int i = 0; i < int(std::size(cases)); ++i) {
            const Case& c = cases[i];
            if (c.scratch) writeFile(scratchOf(i), "PK");
            writeFile(scratchOf(i) + QStringLiteral(".lock"), c.lock);
            makeOlder(scratchOf(i) + QStringLiteral(".lock"), c.age - skew);
        }
        const TemporaryBeside own = makeTemporaryBeside(target, prefix);
        makeOlder(own.path, -skew);

        removeExportLeftovers(own.path);

        for (int i = 0; i < int(std::size(cases)); ++i) {
            const Case& c = cases[i];
            SCOPED_TRACE(c.what);
            EXPECT_EQ(!c.removed, QFile::exists(scratchOf(i) + QStringLiteral(".lock")));
            if (c.scratch) {
                EXPECT_EQ(!c.removed, QFile::exists(scratchOf(i)));
            }
        }
        EXPECT_TRUE(QFile::exists(own.path));
    }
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
