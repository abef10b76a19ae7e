// The documents of a kvarel: file names without folder, stored in
// kvarely.dokumenty each followed by "#", kept in the record window's list
// while it is open, and the three buttons of its tab. A document is opened
// only as a plain file name inside the documents folder, with the desktop's
// handler for its type.
#pragma once

#include <QString>
#include <QStringList>

namespace zrv {

struct Context;
class ListBox;

// Room of kvarely.dokumenty, names and their "#" together.
inline constexpr int kDocumentsSize = 250;

// The names before each "#", in order; text after the last "#" is no name.
QStringList parseDocuments(const QString& stored);
QString storeDocuments(const QStringList& names);

// True when every name reads back from the stored list as it is; otherwise
// shows which name holds the "#" that would split it.
bool documentsStorable(Context& ctx, const QStringList& names);

// A name without any folder part: no "/", no "\", not "." or "..", not empty.
bool isPlainFileName(const QString& name);

// "Přidat", "Odebrat" and "Zobrazit" of the documents tab; each first tests
// that a documents folder is set.
void pridatDokument(Context& ctx, ListBox& list);
void odebratDokument(Context& ctx, ListBox& list);
void zobrazitDokument(Context& ctx, ListBox& list);

}  // namespace zrv
