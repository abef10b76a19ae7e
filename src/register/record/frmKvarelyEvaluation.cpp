// The evaluation tab: the significance value of the open kvarel from the
// grades chosen in the window, by the rule every kvarel is recalculated by.
#include "common/Context.h"
#include "common/Database.h"
#include "common/Dialogs.h"
#include "common/FailureMessages.h"
#include "evaluation/Scales.h"
#include "evaluation/Significance.h"
#include "register/record/frmKvarely.h"

namespace zrv {

void frmKvarely::Prepocitat1() {
    if (!ctx_.st.db) return;
    QStringList grades;
    for (int i = 1; i <= 10; ++i)
        grades << cmbHodnoceni[i]->text();
    // Not computable (a grade missing, no active algorithm, an expression
    // that cannot be evaluated) shows 0.
    txtKlasifikace.setText(significanceText(*ctx_.st.db, grades));
}

void frmKvarely::cmdVypocitat_Click() {
    try {
        Prepocitat1();
    } catch (const DbError& e) {
        showFailure(ctx_.dialogs, e, QStringLiteral("Kvarely"), QStringLiteral("Významnost nelze vypočítat"));
    } catch (const ScalesError& e) {
        ctx_.dialogs.inform(QStringLiteral("Významnost nelze vypočítat: ") + e.message(), QStringLiteral("Kvarely"),
                            Icon::Exclamation);
    }
}

}  // namespace zrv
