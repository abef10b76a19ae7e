// The settings file may hold the database password: only its owner may read
// it, whether the program makes it or finds it readable by others.
#include "common/SettingsStore.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QSettings>

namespace zrv {
namespace {

// Points Qt's user-scope settings, in both native and INI format, at a fresh temporary directory
// so that each test writes its own settings file and never the user's.
class SettingsFileTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.root().size() > 0);
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.root());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.root());
        // This is the file a QSettings for organization and application Zrv uses, which the tests
        // treat as the store's file. The assertion that follows proves the redirect took effect.
        file = QSettings(QStringLiteral("Zrv"), QStringLiteral("Zrv")).fileName();
        ASSERT_TRUE(file.startsWith(dir.root())) << file.toStdString();
    }
    // Keeps only the group and other bits of the file's permissions, so an empty result means
    // nobody but the owner has any access.
    QFile::Permissions others() const {
        return QFile::permissions(file) & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther |
                                           QFile::ExeGroup | QFile::ExeOther);
    }

    test::TempDir dir;
    QString file;
    QtSettingsStore store;
};

TEST_F(SettingsFileTest, TheFileTheProgramMakesIsTheOwnersOnly) {
    store.write(keys::nastcis, QStringLiteral("moje"));
    ASSERT_TRUE(QFile::exists(file));
    EXPECT_EQ(others(), QFile::Permissions());
    EXPECT_TRUE(QFile::permissions(file) & QFile::ReadOwner);
    // A second write rewrites the file, and the owner-only permissions must survive it.
    store.write(keys::nasthod, QStringLiteral("doporučené"));
    EXPECT_EQ(others(), QFile::Permissions());
    EXPECT_EQ(store.read(keys::nastcis), QStringLiteral("moje"));
    EXPECT_EQ(store.read(keys::nasthod), QStringLiteral("doporučené"));
}

TEST_F(SettingsFileTest, AFileOthersCanReadIsNarrowedWhenThePasswordIsRead) {
    {
        QSettings s(QStringLiteral("Zrv"), QStringLiteral("Zrv"));
        s.setValue(QStringLiteral("Databaze/heslo"), QStringLiteral("jine-heslo"));
    }
    // Widens the file so group and others may read it, so the test can see that reading the
    // password narrows it again.
    ASSERT_TRUE(
        QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
    ASSERT_NE(others(), QFile::Permissions());
    // Reading the password is what narrows the file, and the value written under Databaze/heslo
    // comes back unchanged.
    EXPECT_EQ(store.databasePassword(), QStringLiteral("jine-heslo"));
    EXPECT_EQ(others(), QFile::Permissions());
}

}  // namespace
}  // namespace zrv
