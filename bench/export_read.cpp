// The export's read at the register's largest size: 32,767 kvarely, ten
// regulation entries and three partial tasks each, read at one moment as the
// export window reads them for a workbook of every sheet, before its count
// question. Against the bare library reading the same rows in one read
// transaction. The read takes the shared lock for one statement at a time:
// the longest statement, fetched as the program fetches rows, is how long
// the read keeps another copy's save waiting. Then the read again while
// another connection saves one kvarel after another throughout it: the
// longest of its saves is how long they waited, and the read's time, against
// the quiet read's, counts its repeats.
#include "common/Database.h"
#include "common/SettingsStore.h"
#include "export/ExportSource.h"
#include "schema/NewDatabaseFile.h"

#include <sqlite3.h>
#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <thread>

using namespace zrv;

namespace {

constexpr int kKvarely = 32767, kEntries = 10, kTasks = 3;

// The statements of the read, in its order; of kvarely the columns that a
// sheet shows.
constexpr const char* kReads[] = {
    "SELECT * FROM hodnoceni", "SELECT * FROM ukoly ORDER BY id_kvarelu, termin, rowid",
    "SELECT id, stredisko, cinnost, slozka, kvarel, dopad, monitoring, vazba, klasifikace, cil, hodnota, zdroje, "
    "vlastnik, termin, splneno, poznamky, hodnoceni1, hodnoceni2, hodnoceni3, hodnoceni4, hodnoceni5, hodnoceni6, "
    "hodnoceni7, hodnoceni8, hodnoceni9, hodnoceni10 FROM kvarely ORDER BY rowid",
    "SELECT * FROM legislativa ORDER BY id_kvarelu, rowid"};

void fill(Database& db) {
    Database::Transaction t(db);
    Database::Prepared kvarel(
        db, QStringLiteral("INSERT INTO kvarely (id, stredisko, cinnost, slozka, kvarel, dopad, monitoring, vazba, "
                           "klasifikace, cil, hodnota, zdroje, vlastnik, termin, poznamky, hodnoceni1, hodnoceni2, "
                           "hodnoceni3) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"));
    Database::Prepared entry(db, QStringLiteral("INSERT INTO legislativa (id_kvarelu, predpis, paragraf, odstavec, "
                                                "pozadavek) VALUES (?,?,?,?,?)"));
    Database::Prepared task(db,
                            QStringLiteral("INSERT INTO ukoly (id_kvarelu, termin, zodpovida, ukol) VALUES (?,?,?,?)"));
    const QString note = QStringLiteral("Poznámka k provozu\r\nna dvou řádcích, s textem o délce, jakou mívá.");
    for (int id = 1; id <= kKvarely; ++id) {
        kvarel.execute(
            {id, QStringLiteral("Středisko %1").arg(id % 40), QStringLiteral("Činnost %1").arg(id % 300),
             QStringLiteral("Ovzduší"), QStringLiteral("Kvarel číslo %1: únik látek do ovzduší při provozu").arg(id),
             QStringLiteral("Znečištění ovzduší v okolí provozovny"), QStringLiteral("Měření"), id % 3 ? 0 : -1,
             double(id % 500) / 10, QStringLiteral("Snížit emise"), QStringLiteral("o 10 %"),
             QStringLiteral("Rozpočet"), QStringLiteral("Novák"), QDate(2020, 1, 1).addDays(id % 900), note,
             QStringLiteral("nízká"), QStringLiteral("střední"), QStringLiteral("vysoká")});
        for (int k = 1; k <= kEntries; ++k)
            entry.execute({id, QStringLiteral("Zákon č. %1/2012 Sb.").arg(200 + k), QString::number(k),
                           QStringLiteral("2"),
                           QStringLiteral("Požadavek na měření emisí jednou za rok, bod %1").arg(k)});
        for (int k = 1; k <= kTasks; ++k)
            task.execute({id, QDate(2020, 3, 1).addDays(k * 30), QStringLiteral("Svoboda"),
                          QStringLiteral("Dílčí úkol %1").arg(k)});
    }
    db.execute(
        QStringLiteral("UPDATE hodnoceni SET typ = CASE WHEN cr <= 7 THEN 'Typ 1' WHEN cr BETWEEN 11 AND 17 "
                       "THEN 'Typ 2' WHEN cr BETWEEN 21 AND 27 THEN 'Typ 3' ELSE '' END"));
    t.commit();
}

// The same rows with the bare library, every value taken as text.
double baseline(const QString& path, const QString& key) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    const QByteArray k = key.toUtf8();
    sqlite3_key(db, k.constData(), int(k.size()));
    // The key is derived at the first read; the program's connection is open
    // before its read too.
    sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    QElapsedTimer timer;
    timer.start();
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    for (const char* sql : kReads) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW)
            for (int c = 0; c < sqlite3_column_count(st); ++c)
                sqlite3_column_text(st, c);
        sqlite3_finalize(st);
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    const double t = timer.nsecsElapsed() / 1e9;
    sqlite3_close(db);
    return t;
}

// The longest of the read's statements, each run on its own and its rows
// fetched into memory as the program fetches them.
double longestStatement(Database& db) {
    double longest = 0;
    for (const char* sql : kReads) {
        QElapsedTimer timer;
        timer.start();
        db.query(QString::fromLatin1(sql));
        longest = std::max(longest, timer.nsecsElapsed() / 1e9);
    }
    return longest;
}

struct Timed {
    double read = 0, longestSave = 0;
    int saves = 0;
};

// The program's read; with `saving`, another connection saves throughout it,
// each save a value never stored before (a save that changes nothing is no
// change to the file).
Timed programRead(Database& db, const QString& path, const QString& key, bool saving) {
    static std::atomic<int> saved{0};
    std::atomic<bool> started{!saving}, done{false};
    Timed t;
    std::thread saver;
    if (saving)
        saver = std::thread([&] {
            auto other = Database::open(path, key);
            started = true;
            while (!done) {
                const int n = saved++;
                QElapsedTimer save;
                save.start();
                Database::Transaction tx(*other);
                other->execute(QStringLiteral("UPDATE kvarely SET poznamky = ? WHERE id = ?"),
                               {QStringLiteral("uloženo %1").arg(n), 1 + n % kKvarely});
                tx.commit();
                t.longestSave = std::max(t.longestSave, save.nsecsElapsed() / 1e9);
                ++t.saves;
            }
        });
    while (!started)
        std::this_thread::yield();
    QElapsedTimer timer;
    timer.start();
    ExportOptions everything;
    everything.kvarelyN = everything.dilciN = everything.legislativaN = true;
    const ExportSource source = ExportSource::read(db, {}, QString(), false, everything);
    t.read = timer.nsecsElapsed() / 1e9;
    done = true;
    if (saver.joinable()) saver.join();
    if (source.count() != kKvarely || source.entries().count() != kKvarely * kEntries ||
        source.tasks().count() != kKvarely * kTasks)
        std::printf("the read missed rows\n");
    return t;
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

    // Each runs twice, alternating, and its better time counts.
    double base = 1e9, longest = 1e9;
    Timed alone{1e9, 0, 0}, saving{1e9, 0, 0};
    for (int round = 0; round < 2; ++round) {
        base = std::min(base, baseline(path, key));
        longest = std::min(longest, longestStatement(*db));
        if (const Timed t = programRead(*db, path, key, false); t.read < alone.read) alone = t;
        if (const Timed t = programRead(*db, path, key, true); t.read < saving.read) saving = t;
    }
    std::printf(
        "export read: ratio %.2f (program %.2f s, baseline %.2f s); longest statement %.2f s; while saving "
        "throughout: read %.2f s, %.2f times the quiet read, longest of %d saves %.2f s\n",
        alone.read / base, alone.read, base, longest, saving.read, saving.read / alone.read, saving.saves,
        saving.longestSave);
    return 0;
}
