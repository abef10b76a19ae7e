// What the record window's save writes, and its tests of what was typed: the
// required fields, the column sizes and the regulation entries. A refused
// value shows its message on its tab; nothing is asked.
#pragma once

#include "register/record/frmKvarely.h"

namespace zrv {

// The kvarel as the save writes it, in the form the load gives the loaded
// copy: the window's controls, but the loaded values for every part whose
// right the user lacks. klasifikace is the shown value, which only the
// nothing-changed test reads; the stored one is computed as the row is written.
struct KvarelValues : LoadedKvarel {
    RegulationEntries entries;
};

// Entries that differ only in surrounding blanks write the same rows: an edit
// is kept trimmed, the stored texts end in a blank.
bool sameEntryTexts(const RegulationEntries& a, const RegulationEntries& b);

// At least one of the entry's four texts is not blank.
bool entryHasText(const RegulationEntries& e, int n);

// The required fields are filled, every value fits its column and the entries
// can be written; otherwise the first refusal is shown and false returned.
bool inputAccepted(frmKvarely& window, const KvarelValues& v);

}  // namespace zrv
