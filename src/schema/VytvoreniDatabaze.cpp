/*
 * Runs the new-database command. It asks for a file name through the main window's save dialog and
 * adds the mdb extension. It asks before replacing an existing file, and refuses when that file is
 * the one the open connection uses. It then builds the file with the stored database password. A
 * failure from the build is shown with the native path and the error text, plus an extra line when
 * a file already existed.
 */
#include "schema/VytvoreniDatabaze.h"

#include "common/Context.h"
#include "common/Database.h"
#include "common/Dialogs.h"
#include "common/SettingsStore.h"
#include "schema/MdbFileName.h"
#include "schema/NewDatabaseFile.h"

#include <QDir>
#include <QFileInfo>

namespace zrv {

void VytvoreniDatabaze::run(const schema::BeforeTable& beforeTable) {
    FileRequest request;
    request.mode = FileRequest::Mode::Save;
    request.initialDir = QDir::toNativeSeparators(QDir::rootPath());
    request.title = QStringLiteral("Vytvoření nové databáze");
    request.filter = QStringLiteral("mdb databáze (*.mdb)");
    request.filterIndex = 1;
    // We ask about an existing file ourselves; the name is left as the
    // dialog's last use left it.
    request.overwritePrompt = false;
    const std::optional<QString> chosen = ctx_.dialogs.chooseFile(cdlMain_, request);
    // Cancelling (nullopt) and an empty name both end the command with nothing done.
    if (!chosen || chosen->isEmpty()) return;
    const QString path = withMdbExtension(*chosen);

    // Checked once: the result decides both the replace question and the extra line in the failure
    // message.
    const bool exists = QFileInfo(path).isFile();
    if (exists) {
        const Answer answer = ctx_.dialogs.message({QStringLiteral("Databáze již existuje! Chcete ji přepsat?"),
                                                    QStringLiteral("Již existující databáze"), Icon::Question,
                                                    Buttons::YesNo, Answer::Yes});
        if (answer != Answer::Yes) return;
        if (isOpenDatabase(path)) {
            ctx_.dialogs.inform(
                QStringLiteral("Databáze je používána ! překontrolujte, zda nejste k této databázi přihlášeni."));
            return;
        }
    }

    try {
        NewDatabaseFile::create(path, ctx_.settings.databasePassword(), beforeTable);
    } catch (const std::exception& e) {
        QString text = QStringLiteral("Databázi %1 se nepodařilo vytvořit.\n%2")
                           .arg(QDir::toNativeSeparators(path), QString::fromUtf8(e.what()));
        if (exists) text += QStringLiteral("\nPůvodní soubor zůstal beze změny.");
        ctx_.dialogs.inform(text, QStringLiteral("Vytvoření nové databáze"), Icon::Critical);
    }
}

// Replacing the file the logged-in user works in would pull it away under
// the open connection.
bool VytvoreniDatabaze::isOpenDatabase(const QString& path) const {
    if (!ctx_.st.db) return false;
    const QString open = QFileInfo(ctx_.st.db->path()).canonicalFilePath();
    // canonicalFilePath is empty for a path that does not exist, so the isEmpty test keeps an
    // unresolvable open path from matching.
    return !open.isEmpty() && open == QFileInfo(path).canonicalFilePath();
}

}  // namespace zrv
