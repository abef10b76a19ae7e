// The form of uzivatele.heslo: a libsodium password hash (Argon2id with its
// salt and limits), never the password itself. Callers trim the typed text.
#pragma once

#include <QString>

namespace zrv {

// The most characters the login and user dialogs accept as a password; the
// column is wider because it holds the hash.
inline constexpr int kPasswordMaxLength = 10;

// A new hash of the password, salted afresh on every call. Throws
// std::runtime_error when the memory for hashing cannot be had.
QString hashPassword(const QString& password);
// True when `hash` was made from `password`; false also for a text that is
// no hash (a file whose column holds something else).
bool verifyPassword(const QString& hash, const QString& password);

}  // namespace zrv
