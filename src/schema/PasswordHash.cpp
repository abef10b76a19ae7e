/*
 * Hashes and checks passwords in libsodium's crypto_pwhash string format, initialising the library
 * at the start of each call.
 */
#include "schema/PasswordHash.h"

#include <sodium.h>

#include <stdexcept>

namespace zrv {

namespace {

void initSodium() {
    // sodium_init may be called repeatedly; only a negative result means failure.
    if (sodium_init() < 0) throw std::runtime_error("Knihovnu libsodium nelze inicializovat.");
}

}  // namespace

QString hashPassword(const QString& password) {
    initSodium();
    const QByteArray pw = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, pw.constData(), static_cast<unsigned long long>(pw.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw std::runtime_error("Heslo nelze zašifrovat: nedostatek paměti.");
    // The hash string is NUL-terminated ASCII, so reading it as Latin-1 takes it whole.
    return QString::fromLatin1(out);
}

bool verifyPassword(const QString& hash, const QString& password) {
    initSodium();
    const QByteArray h = hash.toLatin1();
    // The verifier needs a NUL-terminated string shorter than crypto_pwhash_STRBYTES, so empty or
    // overlong text is refused before the call.
    if (h.isEmpty() || h.size() >= crypto_pwhash_STRBYTES) return false;
    const QByteArray pw = password.toUtf8();
    return crypto_pwhash_str_verify(h.constData(), pw.constData(), static_cast<unsigned long long>(pw.size())) == 0;
}

}  // namespace zrv
