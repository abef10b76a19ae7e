/*
 * Builds the CZ comparison from an ICU Czech collator at secondary strength and offers it two
 * ways: registered on an SQLite connection, where the engine holds the collator and closes it
 * through destroy, and as compareCzech for Qt strings, with one collator per thread. Both paths go
 * through compare, which drops trailing blanks and folds ICU's result to -1, 0 or 1.
 */
#include "common/CzechCollation.h"

#include <sqlite3.h>
#include <unicode/ucol.h>

#include <stdexcept>

namespace zrv {

namespace {

UCollator* newCollator() {
    UErrorCode status = U_ZERO_ERROR;
    UCollator* c = ucol_open("cs", &status);
    if (U_FAILURE(status)) throw std::runtime_error("ICU: no Czech collator");
    // Secondary strength makes differences of letter case alone compare equal.
    ucol_setStrength(c, UCOL_SECONDARY);
    return c;
}

// Length in UTF-16 units once trailing blanks are dropped.
int withoutTrailingBlanks(const UChar* s, int len) {
    // E.g. "ab  " with len 4 gives 2; an all-blank text gives 0, so it equals the empty text.
    while (len > 0 && s[len - 1] == u' ')
        --len;
    return len;
}

int compare(UCollator* c, const UChar* a, int la, const UChar* b, int lb) {
    switch (ucol_strcoll(c, a, withoutTrailingBlanks(a, la), b, withoutTrailingBlanks(b, lb))) {
        case UCOL_LESS:
            return -1;
        case UCOL_GREATER:
            return 1;
        default:
            return 0;
    }
}

int collate(void* collator, int lenA, const void* a, int lenB, const void* b) {
    // The engine passes byte counts of UTF-16 texts (SQLITE_UTF16_ALIGNED), halved here to code
    // units: 6 bytes give 3 units.
    return compare(static_cast<UCollator*>(collator), static_cast<const UChar*>(a), lenA / 2,
                   static_cast<const UChar*>(b), lenB / 2);
}

void destroy(void* collator) { ucol_close(static_cast<UCollator*>(collator)); }

}  // namespace

void registerCzechCollation(sqlite3* db) {
    UCollator* c = newCollator();
    if (sqlite3_create_collation_v2(db, "CZ", SQLITE_UTF16_ALIGNED, c, collate, destroy) != SQLITE_OK) {
        // When registration fails the engine does not take the collator, so it is closed here.
        ucol_close(c);
        throw std::runtime_error("cannot register the CZ collation");
    }
}

int compareCzech(const QString& a, const QString& b) {
    // Made at a thread's first call and reused for every later call on that thread.
    thread_local UCollator* c = newCollator();
    return compare(c, reinterpret_cast<const UChar*>(a.utf16()), int(a.size()),
                   reinterpret_cast<const UChar*>(b.utf16()), int(b.size()));
}

}  // namespace zrv
