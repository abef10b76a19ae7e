// The login's check that the file is whole, at the register's largest size
// (32,767 kvarely, each with ten regulation entries and three tasks), against
// the open that every login already makes: the bare SQLCipher API opening the
// file, deriving its key and reading it once. Also prints the engine's check
// alone through the bare API, and the processor time of the program's check.
#include "PeakMemory.h"
#include "common/Database.h"
#include "common/Dates.h"
#include "common/SettingsStore.h"
#include "schema/NewDatabaseFile.h"

#include <sqlite3.h>
#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <ctime>

using namespace zrv;

using zrv::bench::peakMb;
using zrv::bench::resetPeak;

namespace {

// Size of the built file: 32,767 kvarely, 327,670 regulation entries and 98,301 tasks.
constexpr int kKvarely = 32767;
constexpr int kEntries = 10;
constexpr int kTasks = 3;
// Each measure runs this many times; the smallest time is kept, and for memory the largest peak.
constexpr int kRuns = 3;

// Builds the file with the default password and writes every row in one transaction committed at
// the end; the connection is gone when build returns, before any timing.
void build(const QString& path) {
    NewDatabaseFile::create(path, defaultDatabasePassword());
    auto db = Database::open(path, defaultDatabasePassword());
    Database::Transaction t(*db);
    Database::Prepared kvarel(
        *db, QStringLiteral("INSERT INTO kvarely (id, stredisko, cinnost, slozka, kvarel, dopad, monitoring, vazba, "
                            "klasifikace, vlastnik, cil, hodnota, termin, zdroje, poznamky, hodnoceni1, hodnoceni2, "
                            "hodnoceni3, nuzivatel, ndatum) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"));
    Database::Prepared entry(*db, QStringLiteral("INSERT INTO legislativa (id_kvarelu, predpis, paragraf, odstavec, "
                                                 "pozadavek) VALUES (?,?,?,?,?)"));
    Database::Prepared task(*db,
                            QStringLiteral("INSERT INTO ukoly (id_kvarelu, termin, zodpovida, ukol) VALUES (?,?,?,?)"));
    for (int i = 1; i <= kKvarely; ++i) {
        // Traced for i = 3: vazba is dbBool(true), since 3 % 3 is 0; klasifikace is 4.5 after
        // passing through float; termin is 2001-01-04.
        kvarel.execute({i,
                        QStringLiteral("Středisko %1").arg(i % 40),
                        QStringLiteral("Činnost %1").arg(i % 70),
                        QStringLiteral("Ovzduší"),
                        QStringLiteral("Únik oleje do kanalizace č. %1").arg(i),
                        QStringLiteral("Znečištění vody a půdy"),
                        QStringLiteral("Měření"),
                        dbBool(i % 3 == 0),
                        double(float((i % 97) * 1.5)),
                        QStringLiteral("Novák"),
                        QStringLiteral("Snížit"),
                        QStringLiteral("o 10 %"),
                        toDbDate(QDate(2001, 1, 1).addDays(i % 3000)),
                        QStringLiteral("Vlastní"),
                        QStringLiteral("Poznámka k položce %1").arg(i),
                        QStringLiteral("častý"),
                        QStringLiteral("krátkodobé"),
                        QStringLiteral("malá"),
                        QStringLiteral("Administrator"),
                        toDbDate(QDate(2001, 1, 1))});
        // Ten entries for each kvarel: paragraf § 30 to § 39, odstavec cycling from 1 to 4, and a
        // requirement that ends with the kvarel and entry numbers, so no two entries share it.
        for (int e = 0; e < kEntries; ++e)
            entry.execute({i, QStringLiteral("Zákon č. 254/2001 Sb., o vodách"), QStringLiteral("§ %1").arg(30 + e),
                           QStringLiteral("odst. %1").arg(e % 4 + 1),
                           QStringLiteral("Závadné látky nesmějí vniknout do povrchových ani podzemních vod; "
                                          "zařízení musí být pravidelně kontrolováno (%1/%2).")
                               .arg(i)
                               .arg(e)});
        for (int k = 0; k < kTasks; ++k)
            task.execute({i, toDbDate(QDate(2030, 1, 2).addDays(k)), QStringLiteral("Novák Jan"),
                          QStringLiteral("Vyměnit těsnění a zkontrolovat jímku %1").arg(k)});
    }
    t.commit();
}

// The baseline: open the file, derive its key and read it once, as the
// program's open does before any login reads a user.
double bareOpen(const QString& path) {
    // The timer starts before the open, so the baseline covers opening, setting the key and the
    // first read, where the key is derived.
    QElapsedTimer timer;
    timer.start();
    sqlite3* h = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &h, SQLITE_OPEN_READWRITE, nullptr);
    const QByteArray key = defaultDatabasePassword().toUtf8();
    sqlite3_key(h, key.constData(), int(key.size()));
    // A failed first read stops the run, so a connection that read nothing can never stand as a
    // fast baseline.
    if (sqlite3_exec(h, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "baseline: %s\n", sqlite3_errmsg(h));
        std::exit(1);
    }
    const double seconds = timer.nsecsElapsed() / 1e9;
    sqlite3_close(h);
    return seconds;
}

// The engine's check alone on an opened connection, without a lock.
double bareCheck(const QString& path) {
    sqlite3* h = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &h, SQLITE_OPEN_READWRITE, nullptr);
    const QByteArray key = defaultDatabasePassword().toUtf8();
    sqlite3_key(h, key.constData(), int(key.size()));
    sqlite3_exec(h, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    QElapsedTimer timer;
    timer.start();
    int faults = 0;
    sqlite3_exec(
        h, "PRAGMA cipher_integrity_check",
        [](void* n, int, char**, char**) {
            ++*static_cast<int*>(n);
            return 0;
        },
        &faults, nullptr);
    const double seconds = timer.nsecsElapsed() / 1e9;
    sqlite3_close(h);
    // Any fault found in the freshly built file stops the run.
    if (faults) {
        std::fprintf(stderr, "baseline check: %d faults\n", faults);
        std::exit(1);
    }
    return seconds;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kontrola.mdb"));
    build(path);

    double program = 1e9;
    double programCpu = 1e9;
    double baseline = 1e9;
    double engine = 1e9;
    double peak = 0;
    // Each run measures the bare open, the engine's check and the program's check in turn, keeping
    // the smallest time of each.
    for (int run = 0; run < kRuns; ++run) {
        baseline = std::min(baseline, bareOpen(path));
        engine = std::min(engine, bareCheck(path));

        // Opened as the login opens it; that is the baseline's work.
        auto db = Database::open(path, defaultDatabasePassword());
        // The peak is reset just before the check, so the figure read after it starts from the
        // memory the process already holds, open connection included.
        resetPeak();
        const std::clock_t cpu = std::clock();
        QElapsedTimer timer;
        timer.start();
        // An empty result means nothing was found; any text ends the run with exit code 1.
        const QString damage = db->firstDamage();
        program = std::min(program, timer.nsecsElapsed() / 1e9);
        // std::clock measures the processor time the process used, reported apart from the elapsed
        // time.
        programCpu = std::min(programCpu, double(std::clock() - cpu) / CLOCKS_PER_SEC);
        peak = std::max(peak, peakMb());
        if (!damage.isEmpty()) {
            std::fprintf(stderr, "the whole file found damaged: %s\n", qPrintable(damage));
            return 1;
        }
    }
    // File size in MB of a million bytes each.
    std::printf("file of %d kvarely, %d entries, %d tasks: %.1f MB\n", kKvarely, kKvarely * kEntries, kKvarely * kTasks,
                QFileInfo(path).size() / 1e6);
    std::printf("engine's check alone (bare API, no lock): %.3f s; the program's check: %.3f s of processor time\n",
                engine, programCpu);
    // The ratio divides the program's best check time by the best bare open, the work every login
    // already does.
    std::printf("login check: ratio %.2f (program %.3f s, baseline %.3f s), peak %.0f MB\n", program / baseline,
                program, baseline, peak);
    return 0;
}
