// The twenty field boxes of the export window, one row each: the box's
// control name and caption, its place in the window (three columns read top
// to bottom, a gap of one line before "Předpis"), and the rows it gives a
// block on the sheet "kvarely" (label, field shown, whether the row is fitted
// to a wrapped copy in column E). The table's order is the window's and the
// order in which a block's rows are written.
#pragma once

#include <cstddef>
#include <iterator>

namespace zrv {

enum class FieldBox {
    Stredisko,
    Cinnost,
    Slozka,
    Kvarel,
    Dopad,
    Monitoring,
    Vazba,
    Vyznamnost,
    Hodnoceni,
    Predpis,
    Paragraf,
    Odstavec,
    Pozadavek,
    Cil,
    CilovaHodnota,
    Zdroje,
    Zodpovida,
    Termin,
    Splneno,
    Poznamky,
};

struct ExportField {
    // What the box gives a block: one row of a kvarel's field, one row per
    // evaluation type in use, or one row per regulation entry (the plain
    // label with one entry, "<caption> (k) :" with several).
    enum class Rows { Field, Evaluation, Entry };

    FieldBox box;
    const char* control;
    const char* caption;
    int column, line;  // the box's place in the window, from 0
    Rows rows;
    const char* label;  // none for the evaluation rows, which carry the type's name
    const char* field;  // in kvarely, or in legislativa for an entry
    bool fitted;
};

inline constexpr ExportField kExportFields[] = {
    {FieldBox::Stredisko, "chkStredisko", "Středisko", 0, 0, ExportField::Rows::Field, "Středisko :", "stredisko",
     true},
    {FieldBox::Cinnost, "chkCinnost", "Činnost", 0, 1, ExportField::Rows::Field, "Činnost :", "cinnost", true},
    {FieldBox::Slozka, "chkSlozka", "Složka", 0, 2, ExportField::Rows::Field, "Složka :", "slozka", true},
    {FieldBox::Kvarel, "chkKvarel", "Kvarel", 0, 3, ExportField::Rows::Field, "Kvarel :", "kvarel", true},
    {FieldBox::Dopad, "chkDopad", "Dopad", 0, 4, ExportField::Rows::Field, "Dopad :", "dopad", true},
    {FieldBox::Monitoring, "chkMonitoring", "Monitoring", 0, 5, ExportField::Rows::Field, "Monitoring :", "monitoring",
     true},
    {FieldBox::Vazba, "chkVazba", "Vazba", 0, 6, ExportField::Rows::Field, "Vazba :", "vazba", false},
    {FieldBox::Vyznamnost, "chkVyznamnost", "Významnost", 1, 0, ExportField::Rows::Field, "Významnost :", "klasifikace",
     false},
    {FieldBox::Hodnoceni, "chkHodnoceni", "Hodnocení", 1, 1, ExportField::Rows::Evaluation, nullptr, nullptr, false},
    {FieldBox::Predpis, "chkPredpis", "Předpis", 1, 3, ExportField::Rows::Entry, "Předpis :", "predpis", false},
    {FieldBox::Paragraf, "chkParagraf", "Paragraf", 1, 4, ExportField::Rows::Entry, "Paragraf :", "paragraf", false},
    {FieldBox::Odstavec, "chkOdstavec", "Odstavec", 1, 5, ExportField::Rows::Entry, "Odstavec :", "odstavec", false},
    {FieldBox::Pozadavek, "chkPozadavek", "Požadavek", 1, 6, ExportField::Rows::Entry, "Požadavek :", "pozadavek",
     true},
    {FieldBox::Cil, "chkCil", "Cíl", 2, 0, ExportField::Rows::Field, "Cíl :", "cil", true},
    {FieldBox::CilovaHodnota, "chkCilovaHodnota", "Cílová hodnota", 2, 1, ExportField::Rows::Field,
     "Cílová hodnota :", "hodnota", true},
    {FieldBox::Zdroje, "chkZdroje", "Zdroje", 2, 2, ExportField::Rows::Field, "Zdroje :", "zdroje", true},
    {FieldBox::Zodpovida, "chkZodpovida", "Zodpovídá", 2, 3, ExportField::Rows::Field, "Zodpovídá :", "vlastnik",
     false},
    {FieldBox::Termin, "chkTermin", "Termín", 2, 4, ExportField::Rows::Field, "Termín :", "termin", false},
    {FieldBox::Splneno, "chkSplneno", "Splněno", 2, 5, ExportField::Rows::Field, "Splněno :", "splneno", false},
    {FieldBox::Poznamky, "chkPoznamky", "Poznámky", 2, 6, ExportField::Rows::Field, "Poznámky :", "poznamky", true},
};

inline constexpr int kFieldBoxCount = int(std::size(kExportFields));

// Each row stands at its box's place, so a box indexes the table.
constexpr bool fieldsInBoxOrder() {
    for (int i = 0; i < kFieldBoxCount; ++i)
        if (int(kExportFields[i].box) != i) return false;
    return true;
}
static_assert(fieldsInBoxOrder() && int(FieldBox::Poznamky) == kFieldBoxCount - 1);

inline const ExportField& exportField(FieldBox box) { return kExportFields[size_t(box)]; }

}  // namespace zrv
