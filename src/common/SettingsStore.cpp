#include "common/SettingsStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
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

namespace {

constexpr QFile::Permissions kOwnerOnly = QFile::ReadOwner | QFile::WriteOwner;
constexpr QFile::Permissions kOthers =
    QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;

// The settings file may hold the database password: only its owner may read
// it. A new file is made owner-only before anything is written into it (a
// rewrite keeps the permissions of the file it replaces); one that others can
// read is narrowed. Where the settings are no file (the Windows registry),
// there is nothing to do.
void keepPrivate(const QSettings& s, bool beforeWrite) {
    const QString file = s.fileName();
    const QFileInfo info(file);
    if (info.isFile()) {
        if (QFile::permissions(file) & kOthers) QFile::setPermissions(file, kOwnerOnly);
        return;
    }
    if (!beforeWrite || !info.isAbsolute() || info.exists()) return;
    if (!QDir().mkpath(info.absolutePath())) return;
    QFile f(file);
    f.open(QIODevice::WriteOnly | QIODevice::NewOnly, kOwnerOnly);
}

}  // namespace

QString QtSettingsStore::read(const QString& name) const {
    QSettings s(kOrganisation, kApplication);
    s.beginGroup(kSection);
    return s.value(name).toString();
}

void QtSettingsStore::write(const QString& name, const QString& value) {
    QSettings s(kOrganisation, kApplication);
    keepPrivate(s, true);
    s.beginGroup(kSection);
    s.setValue(name, value);
    s.endGroup();
    s.sync();
    keepPrivate(s, false);
}

QString QtSettingsStore::databasePassword() const {
    QSettings s(kOrganisation, kApplication);
    keepPrivate(s, false);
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
