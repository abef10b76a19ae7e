// The export at the register's largest size: 32,767 kvarely with their tasks
// and regulation entries. Times the data sheet of kvarely as the program
// builds and writes it, against the bare libraries (SQLCipher's C API and
// libxlsxwriter) writing the same cells with the same formats in the same
// run.
#include "common/Context.h"
#include "common/Database.h"
#include "common/SettingsStore.h"
#include "export/DataSheets.h"
#include "export/ExportProgress.h"
#include "export/ExportSource.h"
#include "export/Workbook.h"
#include "export/XlsxFile.h"
#include "schema/NewDatabaseFile.h"

#include <sqlite3.h>
#include <sys/resource.h>
#include <xlsxwriter.h>
#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>
#include <string>

using namespace zrv;

namespace {

constexpr int kKvarely = 32767;

class NoProgress : public ExportProgress {
public:
    void open(const QString&, int) override {}
    void setLabel(const QString&) override {}
    void setValue(int) override {}
    void letEventsThrough() override {}
    void close() override {}
};

void fill(Database& db) {
    Database::Transaction t(db);
    const QString note = QStringLiteral("Poznámka k provozu\r\nna dvou řádcích, s textem o délce, jakou mívá.");
    for (int id = 1; id <= kKvarely; ++id) {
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
    t.commit();
}

// The same cells and formats with the bare libraries.
double baseline(const QString& dbPath, const QString& key, const QString& xlsx) {
    QElapsedTimer timer;
    timer.start();
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(dbPath).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    const QByteArray k = key.toUtf8();
    sqlite3_key(db, k.constData(), int(k.size()));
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
    for (int c = 15; c < 26; ++c)
        worksheet_write_blank(ws, 0, c, band);
    for (int t = 1; t <= 3; ++t)
        worksheet_write_string(ws, 0, 14 + t, ("Typ " + std::to_string(t)).c_str(), band);
    worksheet_set_column(ws, 0, 25, 20, all);
    worksheet_set_column(ws, 26, 16383, 8.43, all);
    sqlite3_stmt* st = nullptr;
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
            if (sqlite3_column_type(st, c) == SQLITE_NULL) {
                worksheet_write_string(ws, row, col, " ", all);
            } else if (c == 6) {
                worksheet_write_string(ws, row, col, sqlite3_column_int(st, c) ? "Ano" : "Ne", all);
            } else if (c == 7) {
                worksheet_write_number(ws, row, col, sqlite3_column_double(st, c), all);
            } else if (c == 12 || c == 13) {
                int y = 0, m = 0, d = 0;
                std::sscanf(reinterpret_cast<const char*>(sqlite3_column_text(st, c)), "%d-%d-%d", &y, &m, &d);
                lxw_datetime dt{y, uint8_t(m), uint8_t(d), 0, 0, 0};
                worksheet_write_datetime(ws, row, col, &dt, date);
            } else {
                std::string s(reinterpret_cast<const char*>(sqlite3_column_text(st, c)));
                std::erase(s, '\r');
                if (s.empty())
                    worksheet_write_blank(ws, row, col, all);
                else
                    worksheet_write_string(ws, row, col, s.c_str(), all);
            }
        }
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    workbook_close(wb);
    return timer.nsecsElapsed() / 1e9;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zrv.mdb"));
    const QString key = defaultDatabasePassword();
    NewDatabaseFile::create(path, key);
    auto db = Database::open(path, key);
    fill(*db);

    const double base = baseline(path, key, dir.filePath(QStringLiteral("baseline.xlsx")));

    QElapsedTimer timer;
    timer.start();
    {
        ExportSource source(*db, ExportSource::select(*db, {}, QString(), false));
        NoProgress progress;
        Workbook book;
        writeKvarelyData(book, source, progress);
        writeXlsx(book, dir.filePath(QStringLiteral("program.xlsx")));
    }
    const double program = timer.nsecsElapsed() / 1e9;

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("export: ratio %.2f (program %.2f s, baseline %.2f s), peak %ld MB\n", program / base, program, base,
                usage.ru_maxrss / 1024);
    return 0;
}
