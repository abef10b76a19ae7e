#include "shell/LogonName.h"

#include <QtGlobal>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <pwd.h>
#include <unistd.h>

#include <vector>
#endif

namespace zrv {

QString logonName() {
#ifdef Q_OS_WIN
    wchar_t name[256];  // room for 255 characters and the terminator
    DWORD size = 256;
    if (!GetUserNameW(name, &size) || size == 0) return QString();
    return QString::fromWCharArray(name, int(size) - 1);
#else
    // The account of the effective user; the environment only when the
    // account database has no entry (a container, for example).
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_name)
        return QString::fromLocal8Bit(found->pw_name);
    QString name = qEnvironmentVariable("LOGNAME");
    return name.isEmpty() ? qEnvironmentVariable("USER") : name;
#endif
}

}  // namespace zrv
