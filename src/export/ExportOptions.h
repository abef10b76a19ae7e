// What the export window hands to the run: the twenty field boxes, the
// partial-task table, the three data sheets and the title, read once when
// Export is pressed.
#pragma once

#include "export/ExportFields.h"

#include <QString>
#include <array>

namespace zrv {

struct ExportOptions {
    std::array<bool, kFieldBoxCount> fields{};
    bool dilci = false;         // partial-task table under each block
    bool kvarelyN = false;      // sheet "data_kvarely"
    bool dilciN = false;        // sheet "data_dílčí úkoly"
    bool legislativaN = false;  // sheet "data_legislativa"
    QString nadpis;             // title over every block, as typed

    bool field(FieldBox b) const { return fields[size_t(b)]; }
    void setField(FieldBox b, bool on) { fields[size_t(b)] = on; }
    bool anyField() const {
        for (bool f : fields)
            if (f) return true;
        return false;
    }
    bool anyDataSheet() const { return kvarelyN || dilciN || legislativaN; }

    // What the chosen sheets show beside the kvarely. The sheet "kvarely"
    // has blocks only when a field box is checked, so the task table under
    // them needs one too.
    bool showsTypeNames() const { return field(FieldBox::Hodnoceni) || kvarelyN; }
    bool showsTasks() const { return (dilci && anyField()) || dilciN; }
    bool showsEntries() const {
        for (const ExportField& f : kExportFields)
            if (f.rows == ExportField::Rows::Entry && field(f.box)) return true;
        return legislativaN;
    }
};

}  // namespace zrv
