/*
 * Applies the PravoMod* flags held in AppState to the record window's controls and to the main
 * window's task-popup items. The partial-task flag drives only the popup items, through
 * GovernedItems. Each other flag drives its part's named controls, which are also switched off
 * when the window's action is read-only; the calculate button follows its flag alone. The
 * name-listing functions walk the same tables, so they return exactly the names that are looked
 * up.
 */
#include "security/UplatniPravaKvarel.h"

#include "common/Context.h"
#include "common/Controls.h"
#include "common/Form.h"
#include "security/GovernedItems.h"

#include <vector>

namespace zrv {

namespace {

// One flag's controls on the record window, in the order they are applied.
struct Part {
    bool AppState::*flag;
    std::vector<QString> controls;
};

std::vector<Part> parts() {
    std::vector<Part> result = {
        {&AppState::PravoModPolozka,
         {"cmbStredisko", "cmbCinnost", "cmbSlozka", "txtKvarel", "cmbDopad", "cmbMonitoring", "optVazbaA",
          "optVazbaN"}},
        {&AppState::PravoModHodnoceni, {}},
        {&AppState::PravoModPozadavek, {"cmbPredpis", "txtParagraf", "txtOdstavec", "txtPozadavek"}},
        {&AppState::PravoModProgram, {"txtCil", "txtCilovaH", "cmbZdroje", "txtZodpovida", "medTermin", "medSplneno"}},
        {&AppState::PravoModPoznamky, {"txtPoznamky"}},
        {&AppState::PravoModDokumenty, {"cmdPridat", "cmdOdebrat"}},
    };
    // The ten grade boxes are added to the entry at index 1, so the evaluation part must stay
    // second in the list above.
    for (int i = 1; i <= 10; ++i)
        result[1].controls.push_back(QStringLiteral("cmbHodnoceni%1").arg(i));
    return result;
}

// Follows its flag in every action, as the popup items do.
const QString kCalculate = QStringLiteral("cmdVypocitat");

constexpr const char* kTaskPopupItems[] = {"mnuUkolGrdNovy", "mnuUkolGrdUpravit", "mnuUkolGrdVymazat"};

// A text or combo box is locked when denied (it can still be read); any
// other control is disabled.
void allow(Control* c, bool on) {
    if (auto* t = qobject_cast<TextBox*>(c))
        t->setLocked(!on);
    else if (auto* cb = qobject_cast<ComboBox*>(c))
        cb->setLocked(!on);
    else if (c)
        c->setEnabled(on);
}

}  // namespace

void UplatniPravaKvarel(Context& ctx) {
    const AppState& st = ctx.st;
    if (auto* main = ctx.forms.find<GovernedItems>(kMainWindowName))
        for (const char* item : kTaskPopupItems)
            main->allowItem(QLatin1String(item), st.PravoModDilci);

    Form* record = ctx.forms.find(kRecordWindowName);
    if (!record) return;
    auto* loaded = dynamic_cast<LoadedAction*>(record);
    // The window's own loaded action wins over KvarAkce; a window without LoadedAction falls back
    // to the shared variable.
    const bool readOnly = isReadOnly(loaded ? loaded->loadedAction() : windowAction(st.KvarAkce));
    for (const Part& part : parts()) {
        // A part is usable only when its flag is set and the action allows editing.
        const bool on = st.*part.flag && !readOnly;
        for (const QString& name : part.controls)
            allow(record->control(name), on);
        // cmdVypocitat ignores readOnly: with a read-only action and the evaluation flag set, the
        // grade boxes are locked but the button stays enabled.
        if (part.flag == &AppState::PravoModHodnoceni) allow(record->control(kCalculate), st.*part.flag);
    }
    // Runs after every part is applied, so the window can combine these states with its own.
    if (loaded) loaded->rightsApplied();
}

QStringList recordWindowControlNames() {
    QStringList names;
    for (const Part& part : parts())
        for (const QString& name : part.controls)
            names << name;
    // The calculate button belongs to no part, so it is added separately.
    names << kCalculate;
    return names;
}

QStringList taskPopupItemNames() {
    QStringList names;
    for (const char* item : kTaskPopupItems)
        names << QLatin1String(item);
    return names;
}

}  // namespace zrv
