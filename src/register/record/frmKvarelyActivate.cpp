// Activation of the record window: the lists of its combo boxes rebuilt from
// the tables with the shown texts kept, the task grid refilled, the rights
// applied.
#include "common/Context.h"
#include "common/Database.h"
#include "common/Dialogs.h"
#include "common/FailureMessages.h"
#include "common/Text.h"
#include "evaluation/EvaluationTypeNames.h"
#include "register/record/GradeLists.h"
#include "register/record/frmKvarely.h"
#include "security/UplatniPravaKvarel.h"

namespace zrv {

namespace {

// The box keeps the text it shows, also one its list no longer offers.
void rebuild(ComboBox& box, const QStringList& items) {
    const QString shown = box.text();
    box.setItems(items);
    box.setText(shown);
}

QStringList codeListItems(Database& db, const QString& table, const QString& field, bool skipBlank) {
    const Rows rows = db.query(QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid").arg(field, table));
    QStringList items;
    for (int r = 0; r < rows.count(); ++r) {
        const QString item = rows.text(r, field);
        if (!skipBlank || !isBlank(item)) items << item;
    }
    return items;
}

}  // namespace

void frmKvarely::activate() {
    AppState& st = ctx_.st;
    st.HodnComboAktivni = false;
    st.KvarCombaAktivni = false;
    try {
        if (st.db) {
            Database& db = *st.db;
            for (int i = 1; i <= 10; ++i)
                rebuild(*cmbHodnoceni[i], {});
            const int types = evaluationTypeCount(db);
            for (int i = 1; i <= qMin(types, 10); ++i)
                rebuild(*cmbHodnoceni[i], gradeList(db, i));
            const struct {
                ComboBox& box;
                const char* table;
                const char* field;
            } lists[] = {{cmbZdroje, "zdroje", "zdroj"},      {cmbDopad, "dopady", "dopad"},
                         {cmbPredpis, "predpisy", "predpis"}, {cmbMonitoring, "monitoring", "monitoring"},
                         {cmbSlozka, "slozky", "slozka"},     {cmbStredisko, "strediska", "stredisko"},
                         {cmbCinnost, "cinnosti", "cinnost"}};
            for (const auto& l : lists)
                rebuild(l.box,
                        codeListItems(db, QLatin1String(l.table), QLatin1String(l.field), &l.box == &cmbPredpis));
            st.KvarCombaAktivni = true;
            NactiUkolyKvarelu();
        }
        UplatniPravaKvarel(ctx_);
    } catch (const DbError& e) {
        showFailure(ctx_.dialogs, e, QStringLiteral("Kvarely"), QStringLiteral("Seznamy okna nelze načíst"));
    }
    // Restored also after a failure part-way, so the guarded boxes keep
    // refusing typed text.
    st.KvarCombaAktivni = true;
    st.HodnComboAktivni = true;
}

}  // namespace zrv
