// The export at the register's largest size: 32,767 kvarely with their tasks
// and regulation entries. Times the data sheet of kvarely, and then the
// formatted sheet, as the program builds and writes them, against the bare
// libraries (SQLCipher's C API reading the rows, libxlsxwriter writing the
// same cells with the same formats) in the same run. The last line gives the
// larger of the two ratios.
#include "common/Context.h"
#include "common/Database.h"
#include "common/Dialogs.h"
#include "common/SettingsStore.h"
#include "export/DataSheets.h"
#include "export/ExportProgress.h"
#include "export/ExportRun.h"
#include "export/ExportSource.h"
#include "export/FormattedSheet.h"
#include "export/Workbook.h"
#include "export/XlsxCheck.h"
#include "export/XlsxFile.h"
#include "schema/NewDatabaseFile.h"

#include <sqlite3.h>
#include <sys/resource.h>
#include <xlsxwriter.h>
#include <QCoreApplication>
#include <QDataStream>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

using namespace zrv;

namespace {

// Number of kvarely rows the fill writes, with ids running from 1 to this count; the row counts of
// the task and regulation tables follow from it.
constexpr int kKvarely = 32767;

// Every progress call does nothing, so the timed export spends no time on a progress window and
// lets no events through.
class NoProgress : public ExportProgress {
public:
    void open(const QString&, int) override {}
    void setLabel(const QString&) override {}
    void setValue(int) override {}
    void letEventsThrough() override {}
    void close() override {}
};

// Building the workbook asks nobody anything.
class NoDialogs : public Dialogs {
public:
    // Every message gets Ok and no file is ever chosen, so building never stops to wait; the
    // workbook's path is passed to writeXlsx directly in main.
    Answer message(const Message&) override { return Answer::Ok; }
    std::optional<QString> chooseFile(FileDialogState&, const FileRequest&) override { return std::nullopt; }
    void showModal(Form&) override {}
};

// Fills the register in one transaction: 32,767 kvarely, each with three tasks and three
// regulation entries, so 98,301 rows in each of those two tables, all committed together at the
// end.
void fill(Database& db) {
    Database::Transaction t(db);
    // The note holds a CR LF pair; the baseline erases every CR from text before writing it.
    const QString note = QStringLiteral("Poznámka k provozu\r\nna dvou řádcích, s textem o délce, jakou mívá.");
    for (int id = 1; id <= kKvarely; ++id) {
        // Traced for id 6: Středisko 6, Činnost 6, vazba -1 (every third id), klasifikace 0.6
        // after passing through float, cil empty (even id), termin 2020-01-07, splneno NULL (6 % 4
        // is 2); only ids divisible by 4 get a splneno date.
        db.execute(
            QStringLiteral("INSERT INTO kvarely (id, stredisko, cinnost, slozka, kvarel, dopad, monitoring, vazba, "
                           "klasifikace, cil, hodnota, zdroje, vlastnik, termin, splneno, poznamky, hodnoceni1, "
                           "hodnoceni2, hodnoceni3) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
            {id, QStringLiteral("Středisko %1").arg(id % 40), QStringLiteral("Činnost %1").arg(id % 300),
             QStringLiteral("Ovzduší"), QStringLiteral("Kvarel číslo %1: únik látek do ovzduší při provozu").arg(id),
             QStringLiteral("Znečištění ovzduší v okolí provozovny"), QStringLiteral("Měření"), id % 3 ? 0 : -1,
             double(float(id % 500) / 10), id % 2 ? QStringLiteral("Snížit emise") : QString(),
             QStringLiteral("o 10 %"), QStringLiteral("Rozpočet"), QStringLiteral("Novák"),
             QDate(2020, 1, 1).addDays(id % 900), id % 4 ? QVariant() : QVariant(QDate(2021, 3, 1)), note,
             QStringLiteral("nízká"), QStringLiteral("střední"), QStringLiteral("vysoká")});
        // Tasks fall 30 days apart from 2020-03-01, and the regulation entries get paragraf 1 to
        // 3.
        for (int k = 0; k < 3; ++k) {
            db.execute(QStringLiteral("INSERT INTO ukoly (id_kvarelu, termin, zodpovida, ukol) VALUES (?,?,?,?)"),
                       {id, QDate(2020, 3, 1).addDays(k * 30), QStringLiteral("Svoboda"),
                        QStringLiteral("Dílčí úkol %1").arg(k)});
            db.execute(
                QStringLiteral(
                    "INSERT INTO legislativa (id_kvarelu, predpis, paragraf, odstavec, pozadavek) VALUES (?,?,?,?,?)"),
                {id, QStringLiteral("Zákon o ovzduší"), QString::number(k + 1), QStringLiteral("2"),
                 QStringLiteral("Požadavek na měření emisí jednou za rok")});
        }
    }
    // Three evaluation types in use.
    db.execute(
        QStringLiteral("UPDATE hodnoceni SET typ = CASE WHEN cr <= 7 THEN 'Typ 1' WHEN cr BETWEEN 11 AND 17 "
                       "THEN 'Typ 2' WHEN cr BETWEEN 21 AND 27 THEN 'Typ 3' ELSE '' END"));
    // The later readers open their own connections, so they see none of these rows until this
    // commit.
    t.commit();
}

// The same cells and formats with the bare libraries.
double baseline(const QString& dbPath, const QString& key, const QString& xlsx) {
    // The timer starts before the open, so opening the file and setting its key count towards the
    // baseline's time, along with the reading and writing.
    QElapsedTimer timer;
    timer.start();
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(dbPath).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    const QByteArray k = key.toUtf8();
    sqlite3_key(db, k.constData(), int(k.size()));
    // Three formats: all for ordinary cells, date adding a dd.mm.yyyy number format, and band
    // adding a thin border and a solid fill for the header row.
    lxw_workbook* wb = workbook_new(QFile::encodeName(xlsx).constData());
    lxw_worksheet* ws = workbook_add_worksheet(wb, "data_kvarely");
    lxw_format* all = workbook_add_format(wb);
    format_set_align(all, LXW_ALIGN_LEFT);
    format_set_align(all, LXW_ALIGN_VERTICAL_TOP);
    format_set_text_wrap(all);
    lxw_format* date = workbook_add_format(wb);
    format_set_align(date, LXW_ALIGN_LEFT);
    format_set_align(date, LXW_ALIGN_VERTICAL_TOP);
    format_set_text_wrap(date);
    format_set_num_format(date, "dd.mm.yyyy");
    lxw_format* band = workbook_add_format(wb);
    format_set_align(band, LXW_ALIGN_LEFT);
    format_set_align(band, LXW_ALIGN_VERTICAL_TOP);
    format_set_text_wrap(band);
    format_set_border(band, LXW_BORDER_THIN);
    format_set_pattern(band, LXW_PATTERN_SOLID);
    format_set_bg_color(band, 0x99CCFF);
    const char* headers[] = {"Středisko",  "Činnost",   "Složka",     "Kvarel",  "Dopad",
                             "Monitoring", "Vazba",     "Významnost", "Cíl",     "Cílová hodnota",
                             "Zdroje",     "Zodpovídá", "Termín",     "Splněno", "Poznámky"};
    const char* fields[] = {"stredisko",  "cinnost",  "slozka",      "kvarel",  "dopad",
                            "monitoring", "vazba",    "klasifikace", "cil",     "hodnota",
                            "zdroje",     "vlastnik", "termin",      "splneno", "poznamky"};
    for (int c = 0; c < 15; ++c)
        worksheet_write_string(ws, 0, c, headers[c], band);
    // Columns 15 to 25 of the header get banded blanks; the next loop writes over 15, 16 and 17
    // (14 + t for t = 1 to 3) with Typ 1 to Typ 3, so 18 to 25 stay blank.
    for (int c = 15; c < 26; ++c)
        worksheet_write_blank(ws, 0, c, band);
    for (int t = 1; t <= 3; ++t)
        worksheet_write_string(ws, 0, 14 + t, ("Typ " + std::to_string(t)).c_str(), band);
    // Columns 0 to 25 get width 20 and format all; every later column, up to 16383, the last
    // column a worksheet has, gets width 8.43.
    worksheet_set_column(ws, 0, 25, 20, all);
    worksheet_set_column(ws, 26, 16383, 8.43, all);
    sqlite3_stmt* st = nullptr;
    // The query lists the 15 fields and then hodnoceni1 to hodnoceni3, 18 result columns whose
    // indexes are also the sheet's columns, which is why col equals c.
    QByteArray sql = "SELECT ";
    for (const char* f : fields)
        sql += QByteArray(f) + ", ";
    sql += "hodnoceni1, hodnoceni2, hodnoceni3 FROM kvarely ORDER BY rowid";
    sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr);
    int row = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        ++row;
        for (int c = 0; c < 18; ++c) {
            const int col = c;
            // NULL values, such as splneno on three ids in four, are written as a single space
            // rather than a blank cell.
            if (sqlite3_column_type(st, c) == SQLITE_NULL) {
                worksheet_write_string(ws, row, col, " ", all);
            } else if (c == 6) {
                // vazba is stored as 0 or -1; any nonzero value reads as Ano, so every third id
                // shows Ano.
                worksheet_write_string(ws, row, col, sqlite3_column_int(st, c) ? "Ano" : "Ne", all);
            } else if (c == 7) {
                worksheet_write_number(ws, row, col, sqlite3_column_double(st, c), all);
            } else if (c == 12 || c == 13) {
                int y = 0, m = 0, d = 0;
                // termin and splneno are parsed as year-month-day text; the time part of the
                // written date stays zero.
                std::sscanf(reinterpret_cast<const char*>(sqlite3_column_text(st, c)), "%d-%d-%d", &y, &m, &d);
                lxw_datetime dt{y, uint8_t(m), uint8_t(d), 0, 0, 0};
                worksheet_write_datetime(ws, row, col, &dt, date);
            } else {
                // Every CR is erased, so the note's CR LF becomes a single LF; text left empty,
                // such as cil on even ids, goes in as a blank cell rather than an empty string.
                std::string s(reinterpret_cast<const char*>(sqlite3_column_text(st, c)));
                std::erase(s, '\r');
                if (s.empty())
                    worksheet_write_blank(ws, row, col, all);
                else
                    worksheet_write_string(ws, row, col, s.c_str(), all);
            }
        }
    }
    // workbook_close writes the file out, so the time returned includes the whole save.
    sqlite3_finalize(st);
    sqlite3_close(db);
    workbook_close(wb);
    return timer.nsecsElapsed() / 1e9;
}

// Reads every row of the three tables the formatted sheet shows, of kvarely
// the columns that a sheet shows.
void readRaw(sqlite3* db) {
    // Every value is fetched as text and thrown away, so formattedBaseline pays for reading these
    // rows without building anything from them.
    for (const char* sql :
         {"SELECT id, stredisko, cinnost, slozka, kvarel, dopad, monitoring, vazba, klasifikace, cil, hodnota, zdroje, "
          "vlastnik, termin, splneno, poznamky, hodnoceni1, hodnoceni2, hodnoceni3, hodnoceni4, hodnoceni5, "
          "hodnoceni6, hodnoceni7, hodnoceni8, hodnoceni9, hodnoceni10 FROM kvarely ORDER BY rowid",
          "SELECT * FROM legislativa ORDER BY rowid", "SELECT * FROM hodnoceni ORDER BY cr"}) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW)
            for (int c = 0; c < sqlite3_column_count(st); ++c)
                sqlite3_column_text(st, c);
        sqlite3_finalize(st);
    }
}

// The formatted sheet's cells and formats, taken from the program's model
// beforehand, written with libxlsxwriter alone; kept in a file for the raw
// run in a process of its own.
struct FlatCell {
    // style indexes FlatSheet::styles; kind selects which of text, number and date the writer
    // uses.
    int row, col, style;
    CellValue::Kind kind;
    std::string text;
    double number;
    QDate date;
};

// A copy of the first sheet of a built model, holding only values, styles, row heights, merges and
// page breaks, so the raw side can write it with libxlsxwriter alone.
struct FlatSheet {
    std::vector<CellStyle> styles;
    std::vector<FlatCell> cells;
    std::vector<std::pair<int, double>> heights;
    std::vector<Merge> merges;
    std::vector<lxw_row_t> breaks;  // ending in 0

    static FlatSheet of(const Workbook& model) {
        FlatSheet f;
        const Sheet& sh = *model.sheets().front();
        f.styles = model.styles();
        for (int r = 0; r < sh.rowCount(); ++r) {
            // Only rows with a non-negative height are recorded; the rest keep the sheet's default
            // height.
            if (sh.row(r)->height >= 0) f.heights.push_back({r, sh.row(r)->height});
            for (const Cell& c : sh.row(r)->cells)
                f.cells.push_back(
                    {r, c.col, c.style, c.value.kind, c.value.text.toStdString(), c.value.number, c.value.date});
        }
        f.merges = sh.merges();
        f.breaks.assign(sh.pageBreaks().begin(), sh.pageBreaks().end());
        // libxlsxwriter reads the page break list up to a 0 entry, so the terminator goes last.
        f.breaks.push_back(0);
        return f;
    }

    void save(const QString& path) const {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        QDataStream out(&file);
        // Each section is a qint64 count followed by its items; load reads the same sections with
        // the same field order, so the two must change together.
        out << qint64(styles.size());
        for (const CellStyle& s : styles)
            out << s.fontName << s.fontSize << s.bold << quint8(s.hAlign) << quint8(s.vAlign) << s.wrap << s.borders
                << s.fill << s.numFormat;
        out << qint64(cells.size());
        for (const FlatCell& c : cells)
            out << c.row << c.col << c.style << quint8(c.kind) << QByteArray::fromStdString(c.text) << c.number
                << c.date;
        out << qint64(heights.size());
        for (auto [r, h] : heights)
            out << r << h;
        out << qint64(merges.size());
        for (const Merge& m : merges)
            out << m.firstRow << m.firstCol << m.lastRow << m.lastCol;
        out << qint64(breaks.size());
        for (lxw_row_t b : breaks)
            out << quint32(b);
    }

    static FlatSheet load(const QString& path) {
        FlatSheet f;
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        QDataStream in(&file);
        qint64 n = 0;
        quint8 a = 0, b = 0;
        in >> n;
        // Each count resizes its vector, and the loop then fills the items in place.
        f.styles.resize(size_t(n));
        for (CellStyle& s : f.styles) {
            in >> s.fontName >> s.fontSize >> s.bold >> a >> b >> s.wrap >> s.borders >> s.fill >> s.numFormat;
            s.hAlign = HAlign(a);
            s.vAlign = VAlign(b);
        }
        in >> n;
        f.cells.resize(size_t(n));
        for (FlatCell& c : f.cells) {
            QByteArray text;
            in >> c.row >> c.col >> c.style >> a >> text >> c.number >> c.date;
            c.kind = CellValue::Kind(a);
            c.text = text.toStdString();
        }
        in >> n;
        f.heights.resize(size_t(n));
        for (auto& [r, h] : f.heights)
            in >> r >> h;
        in >> n;
        f.merges.resize(size_t(n));
        for (Merge& m : f.merges)
            in >> m.firstRow >> m.firstCol >> m.lastRow >> m.lastCol;
        in >> n;
        f.breaks.resize(size_t(n));
        for (lxw_row_t& r : f.breaks) {
            quint32 v = 0;
            in >> v;
            r = v;
        }
        return f;
    }
};

// Times the bare libraries doing the formatted export's work: reading the shown rows through
// readRaw, then writing the flat sheet. The references and the copy of breaks are taken before the
// timer starts, so they are not counted.
double formattedBaseline(const QString& dbPath, const QString& key, const FlatSheet& flat, const QString& xlsx) {
    const std::vector<FlatCell>& cells = flat.cells;
    const std::vector<std::pair<int, double>>& heights = flat.heights;
    std::vector<lxw_row_t> breaks = flat.breaks;

    QElapsedTimer timer;
    timer.start();
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(dbPath).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    const QByteArray k = key.toUtf8();
    sqlite3_key(db, k.constData(), int(k.size()));
    readRaw(db);
    sqlite3_close(db);
    lxw_workbook* wb = workbook_new(QFile::encodeName(xlsx).constData());
    lxw_worksheet* ws = workbook_add_worksheet(wb, "kvarely");
    // formats follows the order of flat.styles, so a cell's style number indexes it directly.
    std::vector<lxw_format*> formats;
    for (const CellStyle& s : flat.styles) {
        lxw_format* f = workbook_add_format(wb);
        if (!s.fontName.isEmpty()) format_set_font_name(f, s.fontName.toUtf8().constData());
        if (s.fontSize > 0) format_set_font_size(f, s.fontSize);
        if (s.bold) format_set_bold(f);
        if (s.hAlign == HAlign::Left) format_set_align(f, LXW_ALIGN_LEFT);
        if (s.hAlign == HAlign::Center) format_set_align(f, LXW_ALIGN_CENTER);
        if (s.vAlign == VAlign::Top) format_set_align(f, LXW_ALIGN_VERTICAL_TOP);
        if (s.wrap) format_set_text_wrap(f);
        if (s.borders) format_set_border(f, LXW_BORDER_THIN);
        if (s.fill) {
            format_set_pattern(f, LXW_PATTERN_SOLID);
            format_set_bg_color(f, s.fill);
        }
        if (!s.numFormat.isEmpty()) format_set_num_format(f, s.numFormat.toUtf8().constData());
        formats.push_back(f);
    }
    // Columns 0 to 4 get fixed widths; column 4 is hidden and takes formats[1], so the model must
    // hold at least two styles.
    worksheet_set_column(ws, 0, 0, 9.57, nullptr);
    worksheet_set_column(ws, 1, 1, 8.43, nullptr);
    worksheet_set_column(ws, 2, 2, 9.57, nullptr);
    worksheet_set_column(ws, 3, 3, 51.57, nullptr);
    lxw_row_col_options hidden{};
    hidden.hidden = 1;
    worksheet_set_column_opt(ws, 4, 4, 61.14, formats[1], &hidden);
    // Row heights and merges go in before any cell; merges carry an empty string and no format,
    // and the cell loop then writes each cell's own value and format.
    for (auto [r, h] : heights)
        worksheet_set_row(ws, r, h, nullptr);
    for (const Merge& m : flat.merges)
        worksheet_merge_range(ws, m.firstRow, m.firstCol, m.lastRow, m.lastCol, "", nullptr);
    for (const FlatCell& c : cells) {
        // Style 0 becomes nullptr, the library's default format, rather than formats[0].
        lxw_format* f = c.style ? formats[c.style] : nullptr;
        switch (c.kind) {
            case CellValue::Kind::Text:
                // Empty text goes in as a blank cell, the same as the Empty kind.
                if (!c.text.empty())
                    worksheet_write_string(ws, c.row, c.col, c.text.c_str(), f);
                else
                    worksheet_write_blank(ws, c.row, c.col, f);
                break;
            case CellValue::Kind::Number:
                worksheet_write_number(ws, c.row, c.col, c.number, f);
                break;
            case CellValue::Kind::Date: {
                // Only the date is written; hours, minutes and seconds are zero.
                lxw_datetime dt{c.date.year(), uint8_t(c.date.month()), uint8_t(c.date.day()), 0, 0, 0};
                worksheet_write_datetime(ws, c.row, c.col, &dt, f);
                break;
            }
            case CellValue::Kind::Empty:
                worksheet_write_blank(ws, c.row, c.col, f);
                break;
        }
    }
    // breaks ends in the 0 that FlatSheet::of and load leave at its end.
    worksheet_set_h_pagebreaks(ws, breaks.data());
    workbook_close(wb);
    return timer.nsecsElapsed() / 1e9;
}

// On Linux ru_maxrss is in kilobytes, so dividing by 1024 gives whole MB, rounded down.
long peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

// The raw run in a process of its own, for its peak memory: the data sheet
// and the formatted sheet's cells (from the file that the program's run left)
// with the bare libraries. Prints the peak in MB: the high-water mark of this
// program image (getrusage's figure would carry the parent's over exec).
int rawProcess(const QString& dbPath, const QString& key, const QString& dir) {
    // Both bare-library sides run in turn in this process: the data sheet, then the formatted
    // sheet from the cells main saved in its first round.
    baseline(dbPath, key, QDir(dir).filePath(QStringLiteral("raw-data.xlsx")));
    formattedBaseline(dbPath, key, FlatSheet::load(QDir(dir).filePath(QStringLiteral("formatted.cells"))),
                      QDir(dir).filePath(QStringLiteral("raw-formatted.xlsx")));
    QFile status(QStringLiteral("/proc/self/status"));
    status.open(QIODevice::ReadOnly);
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            std::printf("%lld\n", line.mid(6).trimmed().split(' ').first().toLongLong() / 1024);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Five arguments starting with --raw mark the child that main starts at its end; it runs only
    // the bare-library side and then exits.
    if (argc == 5 && std::strcmp(argv[1], "--raw") == 0)
        return rawProcess(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]),
                          QString::fromLocal8Bit(argv[4]));
    // The database and every output file are kept in this temporary directory, which is removed
    // when main returns.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zrv.mdb"));
    const QString key = defaultDatabasePassword();
    NewDatabaseFile::create(path, key);
    auto db = Database::open(path, key);
    fill(*db);

    // Each side runs twice, alternating, and its better time counts: the
    // first large run of a process pays for memory that later runs reuse.
    double base = 1e9, program = 1e9;
    // Only the kvarely data sheet is selected.
    ExportOptions dataSheet;
    dataSheet.kvarelyN = true;
    for (int round = 0; round < 2; ++round) {
        // Baseline and program alternate within each round, and each side keeps its faster round.
        base = std::min(base, baseline(path, key, dir.filePath(QStringLiteral("baseline.xlsx"))));
        QElapsedTimer timer;
        timer.start();
        {
            ExportSource source = ExportSource::read(*db, {}, QString(), false, dataSheet);
            NoProgress progress;
            Workbook book;
            writeKvarelyData(book, source, progress);
            const QString file = dir.filePath(QStringLiteral("program.xlsx"));
            writeXlsx(book, file, dir.path(), file);
            // Checking the written file is part of the program's timed work.
            verifyXlsx(file, file);
        }
        program = std::min(program, timer.nsecsElapsed() / 1e9);
    }
    std::printf("data sheet of kvarely: ratio %.2f (program %.2f s, baseline %.2f s)\n", program / base, program, base);

    // The formatted sheet: every field row, the evaluation types and two
    // rows of each of the three regulation entries (26 rows a kvarel, under
    // the most rows a sheet holds).
    ExportOptions options;
    // Every field is switched on, then Paragraf and Odstavec are switched off, so the formatted
    // sheet leaves out those two.
    options.fields.fill(true);
    options.setField(FieldBox::Paragraf, false);
    options.setField(FieldBox::Odstavec, false);
    MemorySettingsStore settings;
    NoDialogs dialogs;
    Context ctx(settings, dialogs);
    // built keeps the build time of the round whose total becomes formatted.
    double formatted = 1e9, formattedBase = 1e9, built = 0;
    int rows = 0;
    for (int round = 0; round < 2; ++round) {
        QElapsedTimer timer;
        timer.start();
        Workbook model;
        {
            ExportSource source = ExportSource::read(*db, {}, QString(), false, options);
            NoProgress progress;
            ExportRun run(ctx, ctx.fileDialog, source, options, progress);
            run.build(model);
            // b is the time to the built model and t the time after writing and checking the file,
            // both measured from the same start.
            const double b = timer.nsecsElapsed() / 1e9;
            const QString file = dir.filePath(QStringLiteral("formatted.xlsx"));
            writeXlsx(model, file, dir.path(), file);
            verifyXlsx(file, file);
            const double t = timer.nsecsElapsed() / 1e9;
            // Both values are taken from the same round, so built is always a part of formatted.
            if (t < formatted) formatted = t, built = b;
        }
        rows = model.sheets().front()->rowCount();
        // The flat copy is made outside the timed span; round 0 also saves it for the child
        // process, which reads it from the file.
        const FlatSheet flat = FlatSheet::of(model);
        if (round == 0) flat.save(dir.filePath(QStringLiteral("formatted.cells")));
        // The bare side writes the same model's cells in each round, taking turns with the program
        // as in the data sheet rounds.
        formattedBase = std::min(
            formattedBase, formattedBaseline(path, key, flat, dir.filePath(QStringLiteral("formatted-baseline.xlsx"))));
    }
    std::printf("formatted sheet: ratio %.2f (program %.2f s: built in %.2f s; baseline %.2f s), %d rows\n",
                formatted / formattedBase, formatted, built, formattedBase, rows);

    // The parent's peak is taken before the child starts, so it covers the fill, both program
    // sides and the baselines run in this process.
    const long peak = peakMegabytes();
    QProcess raw;
    // The child runs this same executable with --raw, the database path, the key and the temporary
    // directory, so its peak counts only the bare libraries.
    raw.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--raw"), path, key, dir.path()});
    raw.waitForFinished(-1);
    // The child prints one number; if there is nothing it can read, toLong gives 0.
    const long rawPeak = QString::fromLatin1(raw.readAllStandardOutput()).trimmed().toLong();
    // The last line reports whichever sheet has the larger program-to-baseline ratio, together
    // with that sheet's times.
    const bool formattedWorse = formatted / formattedBase > program / base;
    std::printf("export: ratio %.2f (program %.2f s, baseline %.2f s), peak %ld MB, baseline peak %ld MB\n",
                formattedWorse ? formatted / formattedBase : program / base, formattedWorse ? formatted : program,
                formattedWorse ? formattedBase : base, peak, rawPeak);
    return 0;
}
