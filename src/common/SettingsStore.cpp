#include "common/SettingsStore.h"

#include <QSettings>

namespace zrv {

QString defaultDatabasePassword() { return QStringLiteral("kobrat738"); }

QString defaultLayoutAdministrator() { return QStringLiteral("mlynice"); }

static const QString kOrganisation = QStringLiteral("Zrv");
static const QString kApplication = QStringLiteral("Zrv");
static const QString kSection = QStringLiteral("Volby");
// Key of the database password, outside the section of the six values.
static const QString kPasswordKey = QStringLiteral("Databaze/heslo");
static const QString kLayoutAdministratorKey = QStringLiteral("Prehled/spravceRozlozeni");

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

QString QtSettingsStore::layoutAdministrator() const {
    QSettings s(kOrganisation, kApplication);
    return s.value(kLayoutAdministratorKey, defaultLayoutAdministrator()).toString();
}

}  // namespace zrv
