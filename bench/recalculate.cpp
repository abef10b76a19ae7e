// The recalculation of every kvarel at the register's largest size, against a
// raw single-transaction update of the same rows with precomputed values.
#include "common/Database.h"
#include "common/SettingsStore.h"
#include "evaluation/PrepocitatVse.h"
#include "schema/NewDatabaseFile.h"

#include <sqlite3.h>
#include <sys/resource.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace zrv;

namespace {

constexpr int kKvarely = 32767;
constexpr int kRuns = 3;

const char* const kGrades1[] = {"vůbec", "méně často", "často"};
const char* const kGrades2[] = {"současnost", "budoucnost"};
const char* const kGrades3[] = {"závažná", "kritická"};

// A register of 32,767 kvarely with texts of a realistic length; every
// tenth lacks a grade and so is not computable.
void fillRegister(Database& db) {
    Database::Transaction tx(db);
    Database::Prepared insert(
        db, QStringLiteral("INSERT INTO kvarely (id, stredisko, cinnost, slozka, kvarel, dopad, monitoring, vazba, "
                           "hodnoceni1, hodnoceni2, hodnoceni3, klasifikace, status) "
                           "VALUES (?, 'Středisko', 'Činnost', 'Složka', ?, ?, 'Monitoring', 0, ?, ?, ?, 0.0, '0')"));
    for (int id = 1; id <= kKvarely; ++id) {
        insert.execute({id, QStringLiteral("Kvarel číslo %1: popis vlivu činnosti na životní prostředí").arg(id),
                        QStringLiteral("Dopad kvarelu %1 na ovzduší, vodu a půdu").arg(id),
                        QString::fromUtf8(kGrades1[id % 3]), id % 10 ? QString::fromUtf8(kGrades2[id % 2]) : QString(),
                        QString::fromUtf8(kGrades3[(id / 2) % 2])});
    }
    tx.commit();
}

double programRun(Database& db) {
    QElapsedTimer t;
    t.start();
    Database::Transaction tx(db);
    PrepocitatVse(db);
    tx.commit();
    return t.nsecsElapsed() / 1e9;
}

// The bare library: one transaction, one prepared update, values known. The
// connection is opened (and its key derived) before the clock starts, as the
// program's is.
double baselineRun(sqlite3* h) {
    struct Value {
        sqlite3_int64 rowid;
        double klasifikace;
        const char* status;
    };
    std::vector<Value> values;
    values.reserve(kKvarely);
    for (int id = 1; id <= kKvarely; ++id)
        values.push_back({id, id % 10 ? double(float(50 + id % 7 * 10)) : 0.0, id % 10 ? "1" : "0"});

    QElapsedTimer t;
    t.start();
    sqlite3_exec(h, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(h, "UPDATE kvarely SET klasifikace = ?, status = ? WHERE rowid = ?", -1, &s, nullptr) !=
        SQLITE_OK) {
        std::fprintf(stderr, "baseline: %s\n", sqlite3_errmsg(h));
        std::exit(1);
    }
    for (const Value& v : values) {
        sqlite3_bind_double(s, 1, v.klasifikace);
        sqlite3_bind_text(s, 2, v.status, 1, SQLITE_STATIC);
        sqlite3_bind_int64(s, 3, v.rowid);
        if (sqlite3_step(s) != SQLITE_DONE) {
            std::fprintf(stderr, "baseline: %s\n", sqlite3_errmsg(h));
            std::exit(1);
        }
        sqlite3_reset(s);
    }
    sqlite3_finalize(s);
    sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
    return t.nsecsElapsed() / 1e9;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zrv.mdb"));
    const QString key = defaultDatabasePassword();
    NewDatabaseFile::create(path, key);
    auto db = Database::open(path, key);
    fillRegister(*db);
    sqlite3* raw = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    const QByteArray k = key.toUtf8();
    sqlite3_key(raw, k.constData(), int(k.size()));
    sqlite3_exec(raw, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);

    // The best of three runs each, alternating, so that neither side gains
    // from a warm cache the other lacked.
    double program = 1e9, baseline = 1e9;
    for (int i = 0; i < kRuns; ++i) {
        baseline = std::min(baseline, baselineRun(raw));
        program = std::min(program, programRun(*db));
    }
    sqlite3_close(raw);
    const qint64 computed = db->scalar(QStringLiteral("SELECT count(*) FROM kvarely WHERE status = '1'")).toLongLong();
    const qint64 at240 =
        db->scalar(QStringLiteral("SELECT count(*) FROM kvarely WHERE klasifikace = 240")).toLongLong();
    std::printf("%d kvarely, %lld computed, %lld of them at 240\n", kKvarely, computed, at240);

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("recalculate: ratio %.2f (program %.3f s, baseline %.3f s), peak %.0f MB\n", program / baseline,
                program, baseline, usage.ru_maxrss / 1024.0);
    return 0;
}
