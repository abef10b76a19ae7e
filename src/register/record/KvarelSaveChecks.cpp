/*
 * Tests the values of a kvarel save before anything is written: required fields, column lengths
 * and regulation entries. inputAccepted runs the three checks in order and stops at the first that
 * fails. Each failing check opens the tab holding the field, shows one message and returns false.
 * sameEntryTexts and entryHasText compare and test regulation entries, both here and in the save's
 * write.
 */
#include "register/record/KvarelSaveChecks.h"

#include "common/Context.h"
#include "common/Dialogs.h"
#include "common/Text.h"
#include "schema/Schema.h"

#include <vector>

namespace zrv {

namespace {

// Tested in the order kvarel, činnost, středisko; only the first blank one is reported, on tab 1,
// and it gets the focus.
bool requiredFilled(frmKvarely& w, Dialogs& dlg, const KvarelValues& v) {
    const struct {
        const QString& value;
        Control& field;
        const char* text;
        const char* title;
    } required[] = {
        {v.kvarel, w.txtKvarel, "Pole Kvarel musi být vyplněno!", "Kvarel"},
        {v.cinnost, w.cmbCinnost, "Pole Činnost musi být vyplněno!", "Činnost"},
        {v.stredisko, w.cmbStredisko, "Pole Středisko musi být vyplněno!", "Středisko"},
    };
    for (const auto& r : required) {
        if (!isBlank(r.value)) continue;
        w.selectTab(1);
        dlg.inform(QString::fromUtf8(r.text), QString::fromUtf8(r.title), Icon::Critical);
        r.field.setFocus();
        return false;
    }
    return true;
}

// Nothing typed is cut by a column: a value longer than its column is
// refused here, naming the field.
bool fitsColumns(frmKvarely& w, Dialogs& dlg, const KvarelValues& v) {
    // The tab is the one the field's control sits on, opened before the message so the user sees
    // what to shorten.
    struct Check {
        QString value;
        const char* table;
        QString field;
        QString caption;
        int tab;
    };
    std::vector<Check> checks = {
        {v.stredisko, "kvarely", "stredisko", "Středisko", 1},
        {v.cinnost, "kvarely", "cinnost", "Činnost", 1},
        {v.slozka, "kvarely", "slozka", "Složka", 1},
        {v.kvarel, "kvarely", "kvarel", "Kvarel", 1},
        {v.dopad, "kvarely", "dopad", "Dopad", 1},
        {v.monitoring, "kvarely", "monitoring", "Monitoring", 1},
        {v.cil, "kvarely", "cil", "Cíl", 4},
        {v.hodnota, "kvarely", "hodnota", "Cílová hodnota", 4},
        {v.zdroje, "kvarely", "zdroje", "Zdroje", 4},
        {v.vlastnik, "kvarely", "vlastnik", "Zodpovídá", 4},
        {v.dokumenty, "kvarely", "dokumenty", "Dokumenty", 7},
    };
    for (int i = 1; i <= 10; ++i)
        checks.push_back({v.hodnoceni[i], "kvarely", QStringLiteral("hodnoceni%1").arg(i),
                          QStringLiteral("Hodnocení %1").arg(i), 2});
    for (int n = 1; n <= frmKvarely::kMaxEntries; ++n) {
        const QString entry = QStringLiteral(" (záznam legislativy %1)").arg(n);
        checks.push_back({v.entries.predpis[n], "legislativa", "predpis", "Předpis" + entry, 3});
        checks.push_back({v.entries.paragraf[n], "legislativa", "paragraf", "Paragraf" + entry, 3});
        checks.push_back({v.entries.odstavec[n], "legislativa", "odstavec", "Odstavec" + entry, 3});
    }
    for (const Check& c : checks) {
        const int size = schema::fieldSize(QLatin1String(c.table), c.field);
        // A size of 0 sets no limit. Length is measured after trimming, so a 20-character column
        // takes "  abc  " as 3 characters.
        if (size == 0 || trim(c.value).size() <= size) continue;
        w.selectTab(c.tab);
        dlg.inform(QStringLiteral("Pole %1 může mít nejvýše %2 znaků; zkraťte je, prosím.").arg(c.caption).arg(size),
                   QStringLiteral("Kvarel"), Icon::Exclamation);
        return false;
    }
    return true;
}

bool entriesWritable(frmKvarely& w, Dialogs& dlg, const KvarelValues& v) {
    // A window that holds fewer entries than stored cannot rewrite them without losing the rest.
    // Entries left as loaded still pass, and the write then keeps the stored rows.
    if (w.entriesTruncated() && !sameEntryTexts(v.entries, w.loadedEntries())) {
        w.selectTab(3);
        dlg.inform(QStringLiteral("Kvarel má uloženo více než %1 záznamů legislativy, okno jich zobrazuje jen "
                                  "%1. Změny legislativy by ostatní záznamy ztratily, proto je nelze uložit.")
                       .arg(frmKvarely::kMaxEntries),
                   QStringLiteral("Legislativa"), Icon::Exclamation);
        return false;
    }
    for (int n = 1; n <= frmKvarely::kMaxEntries; ++n) {
        // Entries with no text at all are skipped; any other entry needs a předpis.
        if (!entryHasText(v.entries, n) || !isBlank(v.entries.predpis[n])) continue;
        w.selectTab(3);
        dlg.inform(QStringLiteral("Záznam legislativy %1 nemá zvolen předpis! Zvolte předpis, nebo záznam "
                                  "vymažte.")
                       .arg(n),
                   QStringLiteral("Legislativa"), Icon::Exclamation);
        return false;
    }
    return true;
}

}  // namespace

// Texts are compared trimmed, so only blanks around a text never count as a change. Any difference
// in any of the four texts at any index from 0 to kMaxEntries makes the result false.
bool sameEntryTexts(const RegulationEntries& a, const RegulationEntries& b) {
    for (auto texts : {&RegulationEntries::predpis, &RegulationEntries::paragraf, &RegulationEntries::odstavec,
                       &RegulationEntries::pozadavek})
        for (int n = 0; n <= frmKvarely::kMaxEntries; ++n)
            if (trim((a.*texts)[n]) != trim((b.*texts)[n])) return false;
    return true;
}

bool entryHasText(const RegulationEntries& e, int n) {
    return !isBlank(e.predpis[n]) || !isBlank(e.paragraf[n]) || !isBlank(e.odstavec[n]) || !isBlank(e.pozadavek[n]);
}

bool inputAccepted(frmKvarely& window, const KvarelValues& v) {
    Dialogs& dialogs = window.context().dialogs;
    // The && chain stops at the first failing check, so the user sees one message per press.
    return requiredFilled(window, dialogs, v) && fitsColumns(window, dialogs, v) && entriesWritable(window, dialogs, v);
}

}  // namespace zrv
