// A copy of a database file made by the creation code, open, with helpers that
// put kvarely, scale rows and algorithm slots in place and read them back.
#pragma once

#include "common/Database.h"
#include "support/CopiedDatabase.h"

#include <gtest/gtest.h>
#include <QStringList>

namespace zrv::test {

class EvaluationFile {
public:
    EvaluationFile() : db(openCopy(dir)) {}

    // A kvarel with these grade texts for types 1, 2, ...; a null QVariant
    // stores Null.
    void addKvarel(int id, const QVector<QVariant>& grades, const QVariant& klasifikace = QVariant(),
                   const QVariant& status = QVariant()) {
        QString fields = QStringLiteral("id, klasifikace, status");
        QString marks = QStringLiteral("?, ?, ?");
        Params values{id, klasifikace, status};
        for (int k = 0; k < grades.size(); ++k) {
            fields += QStringLiteral(", hodnoceni%1").arg(k + 1);
            marks += QStringLiteral(", ?");
            values.push_back(grades.at(k));
        }
        db->execute(QStringLiteral("INSERT INTO kvarely (%1) VALUES (%2)").arg(fields, marks), values);
    }
    // The seeded example: grades 5, 3 and 1 of the three seeded types.
    void addExample(int id) {
        addKvarel(id, {QStringLiteral("často"), QStringLiteral("budoucnost"), QStringLiteral("závažná")});
    }

    void setPopis(int cr, const QString& popis) {
        db->execute(QStringLiteral("UPDATE hodnoceni SET popis = ? WHERE cr = ?"), {popis, cr});
    }
    void setTyp(int type, const QString& typ) {
        db->execute(QStringLiteral("UPDATE hodnoceni SET typ = ? WHERE cr BETWEEN ? AND ?"),
                    {typ, 10 * (type - 1) + 1, 10 * (type - 1) + 7});
    }
    // Slot 1 holds the algorithm and is the only active slot.
    void setAlgorithm(const QString& algorithm) {
        db->execute(QStringLiteral("UPDATE vypocet SET algoritmus = ? WHERE cr = '1'"), {algorithm});
    }

    struct Result {
        QVariant klasifikace;
        QString status;
    };
    Result result(int id) {
        const Rows r = db->query(QStringLiteral("SELECT klasifikace, status FROM kvarely WHERE id = ?"), {id});
        EXPECT_EQ(r.count(), 1);
        if (r.count() != 1) return {};
        return {r.value(0, 0), r.value(0, 1).toString()};
    }

    TempDir dir;
    std::shared_ptr<Database> db;
};

}  // namespace zrv::test
