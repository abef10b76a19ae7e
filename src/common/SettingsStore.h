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

// The login that may save and delete the overview layout "default" when no
// other is configured.
QString defaultLayoutAdministrator();

class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    virtual QString read(const QString& name) const = 0;
    virtual void write(const QString& name, const QString& value) = 0;
    // The password of the database files; outside "Volby", never shown.
    virtual QString databasePassword() const = 0;
    // The login that may save and delete the layout "default"; outside
    // "Volby".
    virtual QString layoutAdministrator() const { return defaultLayoutAdministrator(); }
};

// The password that files of this program are created and opened with when
// no other is configured.
QString defaultDatabasePassword();

// Settings kept in memory, for tests.
class MemorySettingsStore : public SettingsStore {
public:
    QString read(const QString& name) const override { return values_.value(name); }
    void write(const QString& name, const QString& value) override { values_[name] = value; }
    QString databasePassword() const override { return password_; }
    void setDatabasePassword(const QString& p) { password_ = p; }
    QString layoutAdministrator() const override { return layoutAdministrator_; }
    void setLayoutAdministrator(const QString& login) { layoutAdministrator_ = login; }
    const QMap<QString, QString>& values() const { return values_; }

private:
    QMap<QString, QString> values_;
    QString password_ = defaultDatabasePassword();
    QString layoutAdministrator_ = defaultLayoutAdministrator();
};

// Settings kept by QSettings (organisation "Zrv", group "Volby"); every
// write is synced at once so that other copies of the program see it.
class QtSettingsStore : public SettingsStore {
public:
    QString read(const QString& name) const override;
    void write(const QString& name, const QString& value) override;
    QString databasePassword() const override;
    QString layoutAdministrator() const override;
};

}  // namespace zrv
