#include "register/record/KvarelDocuments.h"

#include "common/Context.h"
#include "common/Controls.h"
#include "common/DesktopOpener.h"
#include "common/Dialogs.h"
#include "common/Text.h"
#include "register/frmDokumentyAdd.h"
#include "shell/Help.h"

#include <QDir>
#include <QFileInfo>

namespace zrv {

namespace {

const QString kSeparator = QStringLiteral("#");

bool folderSet(Context& ctx) {
    if (!ctx.st.Dokumenty.isEmpty()) return true;
    Message m{QStringLiteral("Není nastavena cesta k dokumentům!"), QStringLiteral("Dokumenty"), Icon::Critical,
              Buttons::Ok, std::nullopt};
    m.helpTopic = kHelpDocuments;
    ctx.dialogs.message(m);
    return false;
}

void refuseDocument(Context& ctx, const QString& text) {
    ctx.dialogs.inform(text, QStringLiteral("Dokumenty"), Icon::Exclamation);
}

// The file of the name inside the documents folder, as the file test sees
// it: a normal file, not hidden; empty when there is none, or when the name
// or a link would lead outside the folder.
QString documentFile(const QString& folder, const QString& name) {
    if (!isPlainFileName(name)) return QString();
    const QDir dir(folder);
    const QFileInfo file(dir.filePath(name));
    if (!file.exists() || !file.isFile() || file.isHidden()) return QString();
    const QString canonical = file.canonicalFilePath();
    const QString root = dir.canonicalPath();
    if (root.isEmpty() || !canonical.startsWith(root + QLatin1Char('/'))) return QString();
    return canonical;
}

}  // namespace

QStringList parseDocuments(const QString& stored) {
    QStringList names = stored.split(kSeparator);
    names.removeLast();  // what follows the last "#" (or the whole text) is no name
    return names;
}

QString storeDocuments(const QStringList& names) {
    QString out;
    for (const QString& n : names)
        out += n + kSeparator;
    return out;
}

bool documentsStorable(Context& ctx, const QStringList& names) {
    for (const QString& name : names) {
        if (!name.contains(kSeparator)) continue;
        refuseDocument(ctx,
                       QStringLiteral("Dokument „%1“ nelze uložit: název souboru nesmí obsahovat znak #.").arg(name));
        return false;
    }
    return true;
}

bool isPlainFileName(const QString& name) {
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
           name != QLatin1String(".") && name != QLatin1String("..") && !QDir::isAbsolutePath(name);
}

void pridatDokument(Context& ctx, ListBox& list) {
    if (!folderSet(ctx)) return;
    ctx.forms.showModal(frmDokumentyAdd::kName);
    const QString name = trim(ctx.st.VybranyDokument);
    // The walk leaves the last of the earlier names selected.
    bool found = false;
    for (int i = 0; i < list.items().size(); ++i) {
        list.setListIndex(i);
        if (list.items().at(i) == name) found = true;
    }
    if (found || name.isEmpty()) return;
    // What the stored list could not keep is refused now, not lost at save.
    if (name.contains(kSeparator))
        return refuseDocument(
            ctx, QStringLiteral("Dokument „%1“ nelze přidat: název souboru nesmí obsahovat znak #.").arg(name));
    if (!isPlainFileName(name))
        return refuseDocument(
            ctx, QStringLiteral("Dokument „%1“ nelze přidat: není to název souboru ve složce dokumentů.").arg(name));
    if (storeDocuments(list.items() + QStringList(name)).size() > kDocumentsSize)
        return refuseDocument(ctx, QStringLiteral("Dokument „%1“ nelze přidat: seznam dokumentů kvarelu by byl delší "
                                                  "než %2 znaků.")
                                       .arg(name)
                                       .arg(kDocumentsSize));
    list.addItem(name);
}

void odebratDokument(Context& ctx, ListBox& list) {
    if (!folderSet(ctx)) return;
    if (list.listIndex() >= 0) list.removeItem(list.listIndex());
}

void zobrazitDokument(Context& ctx, ListBox& list) {
    if (!folderSet(ctx)) return;
    if (list.listIndex() < 0) return;
    const QString name = list.text();
    const QString file = documentFile(ctx.st.Dokumenty, name);
    if (file.isEmpty()) {
        ctx.dialogs.inform(QStringLiteral("Soubor nelze najít! Překontrolujte cestu ve volbě Nastavení, Dokumenty"),
                           kAppTitle);
        return;
    }
    // Only the four kinds of document are opened, their endings compared
    // with letter case.
    static const QStringList kinds{QStringLiteral(".rtf"), QStringLiteral(".doc"), QStringLiteral(".xls"),
                                   QStringLiteral(".pdf")};
    // The window does not wait for the program; the message comes when the
    // desktop has found none.
    const OpenOutcome done =
        informUnlessOpened(ctx.dialogs, QStringLiteral("Nelze najít asociovaný program"), kAppTitle);
    if (!kinds.contains(trim(name.right(4))))
        done(false);
    else
        ctx.opener().open(file, done);
}

}  // namespace zrv
