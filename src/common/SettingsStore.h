// The per-user settings store: text values of the section "Volby" of the
// application "Zrv". A value never stored reads as the empty text.
#pragma once

#include <QMap>
#include <QString>

namespace zrv {

// The six value names.
namespace keys {
inline const QString databaze = QStringLiteral("databaze");
inline const QString dokumenty = QStringLiteral("dokumenty");
inline const QString prehled = QStringLiteral("prehled");
inline const QString hranice = QStringLiteral("hranice");
inline const QString nastcis = QStringLiteral("nastcis");
inline const QString nasthod = QStringLiteral("nasthod");
}  // namespace keys

class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    virtual QString read(const QString& name) const = 0;
    virtual void write(const QString& name, const QString& value) = 0;
    // The password of the database files; outside "Volby", never shown.
    virtual QString databasePassword() const = 0;
    // The factory login: the one login that may save the recommended setting
    // and the reserved layout "default"; outside "Volby".
    virtual QString factoryLogin() const = 0;
    // The password that the add-user dialog proposes; outside "Volby".
    virtual QString newUserPassword() const = 0;
};

// The password that files of this program are created and opened with when
// no other is configured.
QString defaultDatabasePassword();
// The factory login when no other is configured.
QString defaultFactoryLogin();
// The password proposed for a new user when no other is configured.
QString defaultNewUserPassword();

// Settings kept in memory, for tests.
class MemorySettingsStore : public SettingsStore {
public:
    QString read(const QString& name) const override { return values_.value(name); }
    void write(const QString& name, const QString& value) override { values_[name] = value; }
    QString databasePassword() const override { return password_; }
    void setDatabasePassword(const QString& p) { password_ = p; }
    QString factoryLogin() const override { return factoryLogin_; }
    void setFactoryLogin(const QString& l) { factoryLogin_ = l; }
    QString newUserPassword() const override { return newUserPassword_; }
    void setNewUserPassword(const QString& p) { newUserPassword_ = p; }
    const QMap<QString, QString>& values() const { return values_; }

private:
    QMap<QString, QString> values_;
    QString password_ = defaultDatabasePassword();
    QString factoryLogin_ = defaultFactoryLogin();
    QString newUserPassword_ = defaultNewUserPassword();
};

// Settings kept by QSettings (organisation "Zrv", group "Volby"); every
// write is synced at once so that other copies of the program see it.
class QtSettingsStore : public SettingsStore {
public:
    QString read(const QString& name) const override;
    void write(const QString& name, const QString& value) override;
    QString databasePassword() const override;
    QString factoryLogin() const override;
    QString newUserPassword() const override;
};

}  // namespace zrv
