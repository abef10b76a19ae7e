/*
 * Runs the document picker. load clears VybranyDokument, then lists the matching files of the
 * folder in Dokumenty. Only "Přidat" writes the list's text back into it, so every other close
 * leaves it empty.
 */
#include "register/frmDokumentyAdd.h"

#include "common/Context.h"

#include <QDir>

namespace zrv {

frmDokumentyAdd::frmDokumentyAdd(Context& ctx) : Form(kName, Kind::TopLevel), ctx_(ctx) {
    setCaption(QStringLiteral("Přidání "));
    cmdPridat.setCaption(QStringLiteral("Přidat"));
    cmdStorno.setCaption(QStringLiteral("Storno"));
    cmdPridat.onClick = [this] { cmdPridat_Click(); };
    cmdStorno.onClick = [this] { cmdStorno_Click(); };
}

QStringList frmDokumentyAdd::documentFiles(const QString& folder) {
    // With an empty name, QDir would fall back to the current directory, so an empty folder
    // returns no files.
    if (folder.isEmpty()) return {};
    QDir dir(folder);
    // Without QDir::CaseSensitive the patterns ignore letter case.
    dir.setNameFilters(
        {QStringLiteral("*.rtf"), QStringLiteral("*.doc"), QStringLiteral("*.xls"), QStringLiteral("*.pdf")});
    dir.setFilter(QDir::Files);
    dir.setSorting(QDir::Name | QDir::IgnoreCase);
    return dir.entryList();
}

void frmDokumentyAdd::load() {
    // Cleared first, so closing the window without "Přidat" hands back the empty text.
    ctx_.st.VybranyDokument.clear();
    // A folder that no longer exists lists nothing.
    for (const QString& f : documentFiles(ctx_.st.Dokumenty))
        fltPridat.addItem(f);
    fltPridat.setFocus();
}

void frmDokumentyAdd::cmdPridat_Click() {
    ctx_.st.VybranyDokument = fltPridat.text();
    close();
}

void frmDokumentyAdd::cmdStorno_Click() {
    ctx_.st.VybranyDokument.clear();
    close();
}

}  // namespace zrv
