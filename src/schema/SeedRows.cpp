#include "schema/SeedRows.h"

#include "common/Database.h"
#include "schema/PasswordHash.h"

#include <QDate>

#include <array>

namespace zrv {

namespace {

// A single blank stands for an empty value in the seed rows.
const QString kBlank = QStringLiteral(" ");
const QString kAdministrator = QStringLiteral("Administrator");
const QDate kSeedDate(2001, 4, 10);  // mdatum of every seeded row with audit columns

struct EvaluationType {
    const char* typ;
    std::array<const char*, 7> popis;  // grades 1 to 5, coefficient, abbreviation; null: a blank
};

// Types 1 to 3; types 4 to 10 have the empty name and blank rows.
const std::array<EvaluationType, 3> kTypes = {{
    {"Výskyt", {"vůbec", nullptr, "méně často", nullptr, "často", "10", "VYS"}},
    {"Působení", {"současnost", nullptr, "budoucnost", nullptr, nullptr, "50", "PUS"}},
    {"Závažnost", {"závažná", nullptr, "kritická", nullptr, nullptr, "40", "ZAV"}},
}};

const QString kActiveAlgorithm = QStringLiteral("VYS+PUS+ZAV");

// One character per right; see the rights string of the groups.
const QString kPravaAdmin = QStringLiteral("1     111   1111111     11    111111111111                 11111");
const QString kPravaUsers = QStringLiteral("0     100   0111111     00    000000000000                 00110");

struct ScaleRow {
    int cr;
    QString popis;
    QString typ;
};

QVector<ScaleRow> scaleRows() {
    QVector<ScaleRow> rows;
    for (int k = 1; k <= 10; ++k) {
        const EvaluationType* type = k <= int(kTypes.size()) ? &kTypes[k - 1] : nullptr;
        const QString typ = type ? QString::fromUtf8(type->typ) : QString(QLatin1String(""));
        for (int j = 1; j <= 7; ++j) {
            const char* popis = type ? type->popis[j - 1] : nullptr;
            rows.push_back({10 * (k - 1) + j, popis ? QString::fromUtf8(popis) : kBlank, typ});
        }
    }
    return rows;
}

}  // namespace

void writeSeedRows(Database& db) {
    // The blank given for ndatum is no date: Null.
    const QVariant noDate;

    db.execute(QStringLiteral("insert into kvarnastaveni (uzivatel,nastaveni,hodnota) values (?,?,?)"),
               {QStringLiteral("mlynice"), QStringLiteral("default"),
                QStringLiteral("Středisko#1470#Činnost#1215#Složka#1770#Kvarel#3000#Dopad#3000#")});

    const QVector<ScaleRow> scales = scaleRows();
    for (const ScaleRow& r : scales)
        db.execute(QStringLiteral("insert into hodnoceni (cr,popis,nuzivatel,ndatum,muzivatel,mdatum,typ) "
                                  "values (?,?,?,?,?,?,?)"),
                   {r.cr, r.popis, kBlank, noDate, kAdministrator, kSeedDate, r.typ});
    // The recommended setting's scales: a copy of the seeded ones.
    for (const ScaleRow& r : scales)
        db.execute(QStringLiteral("insert into nastavenih (vdtyp,cr,popis,nuzivatel,ndatum,muzivatel,mdatum,typ,nazev) "
                                  "values (?,?,?,?,?,?,?,?,?)"),
                   {QStringLiteral("D"), r.cr, r.popis, kBlank, noDate, kAdministrator, kSeedDate, r.typ, kBlank});

    // Slot 1 holds the active algorithm; slots 2 to 5 are empty.
    auto actual = [](int slot) { return slot == 1 ? QStringLiteral("T") : QStringLiteral("F"); };
    auto algoritmus = [](int slot) { return slot == 1 ? kActiveAlgorithm : kBlank; };
    for (int slot = 1; slot <= 5; ++slot)
        db.execute(QStringLiteral("insert into nastaveniv (typ,cr,actual,algoritmus,nuzivatel,ndatum,muzivatel,mdatum,"
                                  "nazev) values (?,?,?,?,?,?,?,?,?)"),
                   {QStringLiteral("D"), QString::number(slot), actual(slot), algoritmus(slot), kBlank, noDate,
                    kAdministrator, kSeedDate, kBlank});
    for (int slot = 1; slot <= 5; ++slot)
        db.execute(QStringLiteral("insert into vypocet (cr,actual,algoritmus,nuzivatel,ndatum,muzivatel,mdatum) "
                                  "values (?,?,?,?,?,?,?)"),
                   {QString::number(slot), actual(slot), algoritmus(slot), kBlank, noDate, kAdministrator, kSeedDate});

    // Both users are administrators with no password.
    for (const QString& login : {kAdministrator, QStringLiteral("hostar")})
        db.execute(QStringLiteral("insert into uzivatele (uzivatel,heslo,skupina) values (?,?,?)"),
                   {login, hashPassword(QString()), QStringLiteral("admin")});

    db.execute(QStringLiteral("insert into skupiny (skupina,prava) values (?,?)"),
               {QStringLiteral("admin"), kPravaAdmin});
    db.execute(QStringLiteral("insert into skupiny (skupina,prava) values (?,?)"),
               {QStringLiteral("users"), kPravaUsers});
}

}  // namespace zrv
