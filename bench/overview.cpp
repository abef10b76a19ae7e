// The overview's rebuild at the register's largest size (32,767 kvarely),
// every field and evaluation type shown, against a raw query through the
// bare SQLCipher API that reads and formats the same rows in the same run.
#include "PeakMemory.h"
#include "common/AppState.h"
#include "common/Controls.h"
#include "common/CzechCollation.h"
#include "common/Database.h"
#include "common/Dates.h"
#include "common/Form.h"
#include "common/SettingsStore.h"
#include "common/Text.h"
#include "register/NaplnPrehled.h"
#include "schema/NewDatabaseFile.h"

#include <sqlite3.h>
#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QLocale>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <cstdio>

using namespace zrv;

using zrv::bench::peakMb;
using zrv::bench::resetPeak;

namespace {

// Ids 1 to 32,767 are inserted, so a correct fill gives a grid of this many rows plus the header
// row.
constexpr int kKvarely = 32767;
// Each side is timed this many times and only its fastest run is kept, while the peak memory is
// the largest of all runs.
constexpr int kRuns = 3;

// The file is created, keyed and filled in a single transaction, with values that cycle by id.
void build(const QString& path) {
    NewDatabaseFile::create(path, defaultDatabasePassword());
    auto db = Database::open(path, defaultDatabasePassword());
    Database::Transaction t(*db);
    const QString words[] = {QStringLiteral("Únik oleje do kanalizace"), QStringLiteral("Hluk z lisovny"),
                             QStringLiteral("chemikálie ve skladu"), QStringLiteral("Emise z kotelny")};
    for (int i = 1; i <= kKvarely; ++i) {
        const QString w = words[i % 4];
        // Every third row has vazba set and every second has an empty cil. Only every fifth has a
        // splneno date, so the others test the Null path. klasifikace is (i % 97) × 1.5 rounded
        // through float, so i = 7 gives 10.5.
        db->execute(
            QStringLiteral("INSERT INTO kvarely (id, stredisko, cinnost, slozka, kvarel, dopad, monitoring, "
                           "vazba, klasifikace, vlastnik, cil, hodnota, termin, zdroje, poznamky, splneno, "
                           "hodnoceni1, hodnoceni2, hodnoceni3) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
            {i, QStringLiteral("Středisko %1").arg(i % 40), QStringLiteral("Činnost %1").arg(i % 70),
             QStringLiteral("Ovzduší"), w + QStringLiteral(" č. %1").arg(i), QStringLiteral("Znečištění ") + w,
             QStringLiteral("Měření"), dbBool(i % 3 == 0), double(float((i % 97) * 1.5)), QStringLiteral("Novák"),
             i % 2 ? QStringLiteral("Snížit") : QString(), QStringLiteral("o 10 %"),
             toDbDate(QDate(2001, 1, 1).addDays(i % 3000)), QStringLiteral("Vlastní"),
             QStringLiteral("Poznámka k položce %1").arg(i),
             i % 5 ? QVariant() : toDbDate(QDate(2003, 6, 1).addDays(i % 900)), QStringLiteral("častý"),
             QStringLiteral("krátkodobé"), QStringLiteral("malá")});
    }
    // One commit for all rows; without the transaction each insert would commit on its own.
    t.commit();
}

// Every field caption and the three types of a new file.
QString allColumns() {
    QString list;
    for (const FieldCaption& f : fieldCaptions())
        list += f.caption + QStringLiteral("#1500#");
    // The three evaluation types follow the field captions in the same order as the hodnoceni1 to
    // hodnoceni3 fields that main appends.
    for (const char* t : {"Výskyt", "Působení", "Závažnost"})
        list += QString::fromUtf8(t) + QStringLiteral("#1500#");
    return list;
}

// The baseline: the same statement on a bare connection, each value turned
// into the text the grid shows, kept as rows of texts.
// The time of the query alone, without opening the file, in seconds.
qsizetype rawQuery(const QString& path, const QStringList& fields, double& seconds) {
    sqlite3* h = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &h, SQLITE_OPEN_READWRITE, nullptr);
    const QByteArray key = defaultDatabasePassword().toUtf8();
    sqlite3_key(h, key.constData(), int(key.size()));
    registerCzechCollation(h);
    // The key is verified by the first read, as the program's open does.
    sqlite3_exec(h, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    // The clock starts after the key-verifying read, so key derivation falls outside the measured
    // time.
    QElapsedTimer timer;
    timer.start();
    // The fields are joined with commas, as in "SELECT id,stredisko,… FROM kvarely ORDER BY
    // rowid", so rows come back in insertion order.
    const QByteArray sql = ("SELECT " + fields.join(QLatin1Char(',')) + " FROM kvarely ORDER BY rowid").toUtf8();
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, sql.constData(), -1, &st, nullptr);
    QLocale czech(QLocale::Czech);
    // Without group separators, 1234.5 formats as "1234,5" and not with a space between the
    // thousands.
    czech.setNumberOptions(QLocale::OmitGroupSeparator);
    // What each column holds, decided once; the texts of repeated numbers
    // made once, as a careful hand-written reader would.
    enum Kind { Number, Text, Bool, Single, Date };
    QVector<Kind> kinds;
    for (const QString& f : fields)
        kinds << (f == QLatin1String("id")                                        ? Number
                  : f == QLatin1String("vazba")                                   ? Bool
                  : f == QLatin1String("klasifikace")                             ? Single
                  : f == QLatin1String("termin") || f == QLatin1String("splneno") ? Date
                                                                                  : Text);
    // klasifikace takes at most 97 distinct values here, so each one is formatted once and then
    // looked up.
    QHash<float, QString> singles;
    const QString yes = QStringLiteral("True");
    const QString no = QStringLiteral("False");
    QVector<QStringList> cells;
    while (sqlite3_step(st) == SQLITE_ROW) {
        QStringList row;
        row.reserve(fields.size());
        for (int c = 0; c < fields.size(); ++c) {
            // A Null cell yields a null text pointer, which the Date case would index, so Null is
            // handled before any kind.
            if (sqlite3_column_type(st, c) == SQLITE_NULL) {
                row << QString();
                continue;
            }
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
            switch (kinds.at(c)) {
                case Number:
                    row << QString::number(sqlite3_column_int64(st, c));
                    break;
                case Bool:
                    row << (sqlite3_column_int(st, c) ? yes : no);
                    break;
                case Single: {
                    const float v = float(sqlite3_column_double(st, c));
                    auto it = singles.constFind(v);
                    // Seven significant digits in the Czech locale turn 10.5 into "10,5" and 144
                    // into "144".
                    if (it == singles.cend()) it = singles.insert(v, czech.toString(double(v), 'g', 7));
                    row << *it;
                    break;
                }
                case Date: {
                    // yyyy-mm-dd → dd.mm.yyyy
                    const char d[10] = {text[8], text[9], '.',     text[5], text[6],
                                        '.',     text[0], text[1], text[2], text[3]};
                    row << QString::fromLatin1(d, 10);
                    break;
                }
                case Text:
                    row << trim(QString::fromUtf8(text, sqlite3_column_bytes(st, c)));
                    break;
            }
        }
        cells.push_back(std::move(row));
    }
    sqlite3_finalize(st);
    // The time covers stepping and formatting every row, up to finalize but before the connection
    // is closed.
    seconds = timer.nsecsElapsed() / 1e9;
    sqlite3_close(h);
    // main compares this row count with the grid's rows.
    return cells.size();
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("prehled.mdb"));
    build(path);

    // The fields are id, then each captioned field, then the three grades, which matches the
    // column order of the overview being measured.
    QStringList fields{QStringLiteral("id")};
    for (const FieldCaption& f : fieldCaptions())
        fields << f.field;
    fields << QStringLiteral("hodnoceni1") << QStringLiteral("hodnoceni2") << QStringLiteral("hodnoceni3");

    // Both minima start high, so the first run always replaces them.
    double program = 1e9;
    double baseline = 1e9;
    double peak = 0;
    for (int run = 0; run < kRuns; ++run) {
        double raw = 0;
        const qsizetype n = rawQuery(path, fields, raw);
        baseline = std::min(baseline, raw);

        // A fresh state, form and grid are made in each run, so no earlier fill is reused.
        AppState st;
        Form holder(QStringLiteral("frmKvarelyGrid"));
        Grid grid(&holder, QStringLiteral("grdKvar"));
        // The grid starts at 1 × 30, so the fill itself must set the final size.
        grid.setSize(1, 30);
        // The file is opened as the login opens it; that is no part of the fill.
        st.db = Database::open(path, defaultDatabasePassword());
        // The peak is reset just before the fill, so the reading covers the fill alone.
        resetPeak();
        QElapsedTimer timer;
        timer.start();
        NaplnPrehled(st, grid, {allColumns()});
        program = std::min(program, timer.nsecsElapsed() / 1e9);
        peak = std::max(peak, peakMb());
        // The grid must have a header row plus one row per kvarel and 19 columns; otherwise the
        // program exits with 1 and prints no ratio.
        if (grid.rows() != n + 1 || grid.cols() != 19) {
            std::fprintf(stderr, "unexpected grid: %d rows, %d columns\n", grid.rows(), grid.cols());
            return 1;
        }
    }
    // The ratio is program time over baseline time, so 0.60 s against 0.20 s prints 3.00.
    std::printf("overview: ratio %.2f (program %.3f s, baseline %.3f s), peak %.0f MB\n", program / baseline, program,
                baseline, peak);
    return 0;
}
