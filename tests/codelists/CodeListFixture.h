// A code-list test bench: a copy of a database file made by the creation
// code, the administrator logged in, the main window and the code-list
// windows registered, and helpers that put items and their users in place.
#pragma once

#include "codelists/CodeList.h"
#include "codelists/CodeListEditForm.h"
#include "codelists/CodeListForms.h"
#include "codelists/CodeListGridForm.h"
#include "shell/MDIKvarely.h"
#include "shell/Startup.h"
#include "support/CopiedDatabase.h"

#include <gtest/gtest.h>
#include <QDate>

namespace zrv::test {

class CodeListBench : public LoggedInBench<> {
public:
    CodeListBench() {
        ctx.st.NastCis = QStringLiteral("moje");
        ctx.st.NastHod = QStringLiteral("doporučené");
        registerShellForms(ctx);
        registerCodeListForms(ctx);
    }

    // A stored item with optional audit values; returns its rowid.
    qint64 addItem(const CodeList& l, const QString& text, const QVariant& nuzivatel = QStringLiteral("tvurce"),
                   const QVariant& ndatum = QDate(2001, 3, 5), const QVariant& muzivatel = QVariant(),
                   const QVariant& mdatum = QVariant()) {
        db().execute(QStringLiteral("INSERT INTO %1 (%2, nuzivatel, ndatum, muzivatel, mdatum) VALUES (?, ?, ?, ?, ?)")
                         .arg(l.table, l.field),
                     {text, nuzivatel, ndatum, muzivatel, mdatum});
        return db().scalar(QStringLiteral("SELECT max(rowid) FROM %1").arg(l.table)).toLongLong();
    }

    // A kvarel (for regulations: a regulation entry) that holds the text.
    void addUsage(const CodeList& l, const QString& text) {
        if (l.usageTable == QLatin1String("kvarely"))
            db().execute(QStringLiteral("INSERT INTO kvarely (id, %1) VALUES (?, ?)").arg(l.usageField),
                         {++lastKvarel_, text});
        else
            db().execute(
                QStringLiteral("INSERT INTO %1 (id_kvarelu, %2) VALUES (1, ?)").arg(l.usageTable, l.usageField),
                {text});
    }

    QStringList items(const CodeList& l) { return column(l.table, l.field); }
    // The kvarely of the other lists hold Null in this list's field.
    QStringList usages(const CodeList& l) { return column(l.usageTable, l.usageField); }

    QStringList column(const QString& table, const QString& field) {
        QStringList out;
        const Rows rows =
            db().query(QStringLiteral("SELECT %1 FROM %2 WHERE %1 IS NOT NULL ORDER BY rowid").arg(field, table));
        for (int i = 0; i < rows.count(); ++i)
            out << rows.value(i, 0).toString();
        return out;
    }

    CodeListGridForm* showList(const CodeList& l) {
        return dynamic_cast<CodeListGridForm*>(ctx.forms.show(l.listForm));
    }

    // Opens the edit window as the popup item does: the action first.
    CodeListEditForm* showEdit(const CodeList& l, const QString& action) {
        ctx.st.*l.action = action;
        return dynamic_cast<CodeListEditForm*>(ctx.forms.show(l.editForm));
    }

    // The list, then the edit window on list row `row` (item rows from 1).
    CodeListEditForm* edit(const CodeList& l, const QString& action, int row = 1) {
        CodeListGridForm* list = showList(l);
        EXPECT_TRUE(list);
        if (!list) return nullptr;
        list->grid.userSelect(row, 1);
        return showEdit(l, action);
    }

    bool isOpen(const CodeList& l) { return ctx.forms.isLoaded(l.editForm); }

private:
    int lastKvarel_ = 0;
};

}  // namespace zrv::test
