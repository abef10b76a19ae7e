#include "common/SettingsStore.h"

#include <QSettings>

namespace zrv {

QString defaultDatabasePassword() { return QStringLiteral("kobrat738"); }
QString defaultFactoryLogin() { return QStringLiteral("mlynice"); }

QString defaultNewUserPassword() { return QStringLiteral("kolibrik"); }

static const QString kOrganisation = QStringLiteral("Zrv");
static const QString kApplication = QStringLiteral("Zrv");
static const QString kSection = QStringLiteral("Volby");
// Key of the database password, outside the section of the six values.
static const QString kPasswordKey = QStringLiteral("Databaze/heslo");
static const QString kFactoryLoginKey = QStringLiteral("Spravce/login");
static const QString kNewUserPasswordKey = QStringLiteral("Uzivatele/heslo");

QString QtSettingsStore::read(const QString& name) const {
    QSettings s(kOrganisation, kApplication);
    s.beginGroup(kSection);
    return s.value(name).toString();
}

void QtSettingsStore::write(const QString& name, const QString& value) {
    QSettings s(kOrganisation, kApplication);
    s.beginGroup(kSection);
    s.setValue(name, value);
    s.endGroup();
    s.sync();
}

QString QtSettingsStore::databasePassword() const {
    QSettings s(kOrganisation, kApplication);
    return s.value(kPasswordKey, defaultDatabasePassword()).toString();
}

QString QtSettingsStore::newUserPassword() const {
    QSettings s(kOrganisation, kApplication);
    return s.value(kNewUserPasswordKey, defaultNewUserPassword()).toString();
}

QString QtSettingsStore::factoryLogin() const {
    QSettings s(kOrganisation, kApplication);
    return s.value(kFactoryLoginKey, defaultFactoryLogin()).toString();
}

}  // namespace zrv
