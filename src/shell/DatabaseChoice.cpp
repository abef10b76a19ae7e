#include "shell/DatabaseChoice.h"

#include "common/Context.h"
#include "common/Dialogs.h"
#include "common/SettingsStore.h"
#include "common/Text.h"
#include "schema/MdbFileName.h"
#include "shell/MDIKvarely.h"
#include "shell/Startup.h"

#include <algorithm>

namespace zrv {

namespace {
constexpr int kSearchedLength = 200;
}

std::optional<QString> initialFolderOf(const QString& databaze) {
    const QString head = databaze.left(kSearchedLength);
    const auto last = std::max(head.lastIndexOf(QLatin1Char('\\')), head.lastIndexOf(QLatin1Char('/')));
    if (last < 0) return std::nullopt;
    // A file in the root of a Unix file system: the root itself.
    if (last == 0) return head.left(1);
    return head.left(last);
}

void chooseDatabase(Context& ctx) {
    auto* main = ctx.forms.find<MDIKvarely>(MDIKvarely::kName);
    if (!main) return;
    AppState& st = ctx.st;

    FileRequest request;
    request.mode = FileRequest::Mode::Open;
    if (const auto folder = initialFolderOf(st.Databaze)) request.initialDir = *folder;
    request.title = QStringLiteral("Aktuální databáze : ") + st.Databaze;
    // One entry, a description alone (it lists the .mdb files); a name that
    // does not exist yet may be typed.
    request.filter = QStringLiteral("mdb databáze (*.mdb)");
    request.filterIndex = 1;
    request.fileMustExist = false;
    const std::optional<QString> chosen = ctx.dialogs.chooseFile(main->cdlMain, request);
    if (!chosen) return;

    const QString path = withMdbExtension(*chosen);
    if (trim(ctx.settings.read(keys::databaze)) == trim(path)) return;

    ctx.settings.write(keys::databaze, path);
    st.Databaze = path;
    ctx.settings.write(keys::nastcis, QString());
    ctx.settings.write(keys::nasthod, QString());
    ctx.settings.write(keys::dokumenty, QString());
    st.NastCis.clear();
    st.NastHod.clear();
    st.Dokumenty.clear();
    ctx.dialogs.inform(QStringLiteral("Proběhne přihlášení k nově zvolené databázi"), QStringLiteral("Změna databáze"),
                       Icon::Exclamation);

    // The window's object is deleted only once its handler has returned; the
    // frame's view lets the program run on, since Main loads a new frame at
    // once. A child window that refuses to close keeps this frame open.
    if (!ctx.forms.unload(main)) return;
    Main(ctx);
}

}  // namespace zrv
