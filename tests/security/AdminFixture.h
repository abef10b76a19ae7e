// An administration test bench: a copy of a database file made by the
// creation code, a logged-in administrator, the shell's and the
// administration windows registered, and helpers that put users and groups
// in place and read them back in stored order.
#pragma once

#include "common/Form.h"
#include "schema/PasswordHash.h"
#include "security/SecurityForms.h"
#include "shell/Startup.h"
#include "support/CopiedDatabase.h"

#include <gtest/gtest.h>
#include <functional>

namespace zrv::test {

// The seed string of the group "admin" and of "users".
inline const QString kPravaAdmin = QStringLiteral("1     111   1111111     11    111111111111                 11111");
inline const QString kPravaUsers = QStringLiteral("0     100   0111111     00    000000000000                 00110");

// Scripted dialogs that first let the test act while a question waits, as
// another copy of the program may.
class WaitingDialogs : public ScriptedDialogs {
public:
    Answer message(const Message& m) override {
        if (whileAsking) {
            auto act = std::move(whileAsking);
            whileAsking = nullptr;
            act();
        }
        return ScriptedDialogs::message(m);
    }
    std::function<void()> whileAsking;  // runs once, at the next message
};

class AdminBench : public LoggedInBench<WaitingDialogs> {
public:
    AdminBench() {
        settings.write(keys::databaze, path());
        registerShellForms(ctx);
        registerSecurityForms(ctx);
        // Any other child window, to move the activation away and back.
        ctx.forms.registerForm(QStringLiteral("frmJiny"),
                               [] { return std::make_unique<Form>(QStringLiteral("frmJiny")); });
    }

    QString path() const { return dir.path(QStringLiteral("zrv.mdb")); }

    void addUser(const QString& login, const QString& group, const QString& password = QString()) {
        db().execute(QStringLiteral("INSERT INTO uzivatele (uzivatel, heslo, skupina) VALUES (?, ?, ?)"),
                     {login, hashPassword(password), group});
    }
    void addGroup(const QString& name, const QString& prava = QStringLiteral(" ")) {
        db().execute(QStringLiteral("INSERT INTO skupiny (skupina, prava) VALUES (?, ?)"), {name, prava});
    }
    // The logged-in user's group loses (or gets back) the administrator right.
    void setPrava(const QString& group, const QString& prava) {
        db().execute(QStringLiteral("UPDATE skupiny SET prava = ? WHERE skupina = ? COLLATE BINARY"), {prava, group});
    }
    QString prava(const QString& group) {
        return db()
            .scalar(QStringLiteral("SELECT prava FROM skupiny WHERE skupina = ? COLLATE BINARY"), {group})
            .toString();
    }
    QString hashOf(const QString& login) {
        return db()
            .scalar(QStringLiteral("SELECT heslo FROM uzivatele WHERE uzivatel = ? COLLATE BINARY"), {login})
            .toString();
    }
    QStringList column(const char* sql) {
        QStringList out;
        const Rows rows = db().query(QString::fromLatin1(sql));
        for (int i = 0; i < rows.count(); ++i)
            out << rows.value(i, 0).toString();
        return out;
    }
    QStringList groups() { return column("SELECT skupina FROM skupiny ORDER BY rowid"); }
    QStringList users() { return column("SELECT uzivatel FROM uzivatele ORDER BY rowid"); }

    template <typename T>
    T* show() {
        return dynamic_cast<T*>(ctx.forms.show(T::kName));
    }
    template <typename T>
    T* find() {
        return ctx.forms.find<T>(T::kName);
    }
    // Another window became active and then this one again: its activation runs.
    void reactivate(Form* form) {
        ctx.forms.show(QStringLiteral("frmJiny"));
        ctx.forms.notifyActive(form);
    }
};

}  // namespace zrv::test
