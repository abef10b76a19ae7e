/*
 * Drives the settings window: load shows the frames and buttons for the mode in RezimNastaveni,
 * ChkPristup enables Uložit and Obnovit from the check boxes, and three handlers save, restore or
 * delete through the SavedSettings functions. Each handler checks the right first, takes a name
 * from one of the name dialogs in the own mode, and then writes inside writeWithRight, whose
 * lambda gets the transaction and whose result says whether the right still held. The restore runs
 * its tests twice, before its messages and again inside the transaction, and takes only what both
 * runs allowed. NastCis and NastHod change only after the commit, followed by ObnovStavNastaveni.
 */
#include "settings/frmNastaveni.h"

#include "common/Context.h"
#include "common/Database.h"
#include "common/Dialogs.h"
#include "common/FailureMessages.h"
#include "common/SettingsStore.h"
#include "evaluation/PrepocitatVse.h"
#include "security/CurrentRights.h"
#include "settings/SettingNameDialogs.h"
#include "shell/Help.h"
#include "shell/ObnovStavNastaveni.h"

namespace zrv {

namespace {

// The two values of RezimNastaveni, then the names that a recommended restore puts into NastCis
// and NastHod.
const QString kVlastni = QStringLiteral("vlastni");
const QString kDoporucene = QStringLiteral("doporucene");
const QString kDoporuceneName = QStringLiteral("doporučené");
const QString kNedefinovane = QStringLiteral("nedefinované");

// The rights of the two menu items.
constexpr Right kOwnRight = Right::OwnSettings;
constexpr Right kRecommendedRight = Right::RecommendedSetting;

const QString kNoCodeLists = QStringLiteral("V tomto nastavení nebyly číselníky uloženy !");
const QString kNoEvaluation = QStringLiteral("V tomto nastavení nebylo hodnoceni uloženo !");

// What a restore may take of a setting: the two tests, and in the
// recommended mode the lists of which no row was ever saved.
struct RestoreTests {
    bool listsAllowed = true;
    bool evaluationAllowed = true;
    std::array<bool, 7> listMissing{};

    // The defaulted equality lets the restore see whether the second run of the tests came out
    // differently from the first.
    bool operator==(const RestoreTests&) const = default;
};

// Only the tests the request needs are run; untested fields keep their allowing defaults, so an
// own restore of the lists alone never sets evaluationAllowed to false, and listMissing stays all
// false for kind "V".
RestoreTests runTests(Database& db, const QString& kind, const QString& name, bool allLists,
                      const SettingParts& parts) {
    RestoreTests t;
    // The whole-list test applies only when chkCiselnikyVse asks for every list at once.
    if (allLists && !hasCodeListRows(db, kind, name)) t.listsAllowed = false;
    // An evaluation comes back only whole: 70 scale rows and 5 slots with one
    // active, else the scales would lose types or every kvarel its value.
    if (parts.evaluation && !(hasEvaluationRows(db, kind, name) && hasCompleteEvaluation(db, kind, name)))
        t.evaluationAllowed = false;
    // A recommended list that was never saved would be emptied for good.
    if (kind == kRecommendedKind)
        for (int i = 0; i < 7; ++i)
            t.listMissing[i] = parts.lists[i] && !hasListRows(db, kind, name, i);
    return t;
}

// The messages of the refusals the tests made, code lists first.
void showRefusals(Dialogs& dialogs, const RestoreTests& t, bool allLists, bool evaluation) {
    if (allLists && !t.listsAllowed) dialogs.inform(kNoCodeLists);
    if (evaluation && !t.evaluationAllowed) dialogs.inform(kNoEvaluation);
    QStringList missing;
    for (int i = 0; i < 7; ++i)
        if (t.listMissing[i]) missing << savedLists()[i].caption;
    if (!missing.isEmpty())
        dialogs.inform(QStringLiteral("V doporučeném nastavení nejsou uloženy tyto číselníky: ") +
                           missing.join(QStringLiteral(", ")) + QStringLiteral(". Zůstávají beze změny."),
                       QString(), Icon::Exclamation);
}

}  // namespace

// Captions come from savedLists() so each box and the stored list at the same position share one
// index; every box reports to ChkPristup, which keeps the two action buttons in step.
frmNastaveni::frmNastaveni(Context& ctx) : Form(kName), ctx_(ctx) {
    chkCiselnikyVse.setCaption(QStringLiteral("Číselníky"));
    const auto boxes = listBoxes();
    for (int i = 0; i < 7; ++i)
        boxes[i]->setCaption(savedLists()[i].caption);
    chkHodnoceni.setCaption(QStringLiteral("Hodnocení"));
    cmdVymaz.setCaption(QStringLiteral("Vymazat vlastní nastavení"));
    cmdUlozit.setCaption(QStringLiteral("Uložit"));
    cmdObnovit.setCaption(QStringLiteral("Obnovit"));
    cmdStorno.setCaption(QStringLiteral("Storno"));
    cmdUlozit.setEnabled(false);
    for (CheckBox* c : boxes)
        c->onClick = [this] { ChkPristup(); };
    chkCiselnikyVse.onClick = [this] { ChkPristup(); };
    chkHodnoceni.onClick = [this] { ChkPristup(); };
    cmdVymaz.onClick = [this] { cmdVymaz_Click(); };
    cmdUlozit.onClick = [this] { cmdUlozit_Click(); };
    cmdObnovit.onClick = [this] { cmdObnovit_Click(); };
    cmdStorno.onClick = [this] { cmdStorno_Click(); };
}

// The order must match savedLists(), because index i selects both the box and the stored list in
// chosenParts and the restore.
std::array<CheckBox*, 7> frmNastaveni::listBoxes() {
    return {&chkStrediska, &chkCinnosti, &chkSlozky, &chkMonitoring, &chkPredpisy, &chkZdroje, &chkDopady};
}

// Reads the mode at call time, whereas own_ keeps the mode the window was loaded in.
bool frmNastaveni::recommendedMode() const { return ctx_.st.RezimNastaveni == kDoporucene; }

bool frmNastaveni::isFactoryLogin() const { return ctx_.st.AktUzivatel == ctx_.settings.factoryLogin(); }

int frmNastaveni::helpTopic() const { return own_ ? kHelpOwnSettings : kHelpRecommendedSetting; }

void frmNastaveni::load() {
    setSize(4515, 3810);
    fraCiselniky.setVisible(false);
    fraCiselnikyVse.setVisible(false);
    // own_ is what closeWindowOfOtherMode compares against the current mode.
    own_ = ctx_.st.RezimNastaveni == kVlastni;
    if (own_) {
        setCaption(QStringLiteral("Vlastní nastavení"));
        fraCiselnikyVse.setVisible(true);
        cmdUlozit.setEnabled(false);
        cmdObnovit.setEnabled(false);
    } else {
        setCaption(QStringLiteral("Doporučené nastavení"));
        fraCiselniky.setVisible(true);
        cmdObnovit.setEnabled(false);
        cmdVymaz.setVisible(false);
    }
    // Only the factory login gets Uložit enabled at load in the recommended mode; afterwards
    // ChkPristup decides from the boxes.
    if (isFactoryLogin() && recommendedMode()) cmdUlozit.setEnabled(true);
}

// Own mode: both buttons follow chkCiselnikyVse or chkHodnoceni. Recommended mode: any of the
// seven boxes or chkHodnoceni enables Obnovit, while Uložit also needs the factory login.
void frmNastaveni::ChkPristup() {
    if (ctx_.st.RezimNastaveni == kVlastni) {
        const bool any = chkCiselnikyVse.checked() || chkHodnoceni.checked();
        cmdUlozit.setEnabled(any);
        cmdObnovit.setEnabled(any);
        return;
    }
    bool any = chkHodnoceni.checked();
    for (CheckBox* c : listBoxes())
        any = any || c->checked();
    cmdUlozit.setEnabled(any && isFactoryLogin());
    cmdObnovit.setEnabled(any);
}

Message frmNastaveni::refusal() const {
    return {QStringLiteral("Nemáte oprávnění k této akci !"), caption(), Icon::Exclamation, Buttons::Ok, std::nullopt};
}

bool frmNastaveni::allowed(Right right) {
    return requireRight(ctx_.st, ctx_.dialogs, right, refusal()) == RightCheck::Granted;
}

void frmNastaveni::refuse() { ctx_.dialogs.message(refusal()); }

// In the own mode the seven boxes sit in a hidden frame and chkCiselnikyVse alone decides; in the
// recommended mode that box's frame is hidden and each list follows its own box.
SettingParts frmNastaveni::chosenParts() {
    SettingParts p;
    const auto boxes = listBoxes();
    for (int i = 0; i < 7; ++i)
        p.lists[i] = boxes[i]->checked() || chkCiselnikyVse.checked();
    p.evaluation = chkHodnoceni.checked();
    return p;
}

// The caller's text is extended with "Nic nebylo změněno"; callers report only failures caught
// around their transaction.
void frmNastaveni::fail(const QString& what, const std::exception& error) {
    showFailure(ctx_.dialogs, error, caption(), what + QStringLiteral(" Nic nebylo změněno"));
}

void frmNastaveni::cmdUlozit_Click() {
    const bool recommended = recommendedMode();
    const Right right = recommended ? kRecommendedRight : kOwnRight;
    if (!allowed(right)) return;
    // A recommended save needs the factory login at the time of the click, not only when the
    // button was enabled.
    if (recommended && !isFactoryLogin()) return;
    AppState& st = ctx_.st;
    // Cleared before the dialog so no name left by an earlier dialog is used; a recommended save
    // keeps the empty name.
    st.NazevNastaveni.clear();
    const QString kind = recommended ? kRecommendedKind : kOwnKind;
    if (!recommended) {
        ctx_.forms.showModal(frmNastaveniNazev::kName);
        // The empty name means the dialog was cancelled, and nothing is written.
        if (st.NazevNastaveni.isEmpty()) return;
    }
    const SettingParts parts = chosenParts();
    bool nameTaken = false;
    try {
        const bool granted = writeWithRight(st, right, [&](Database::Transaction& t) {
            // Another copy may have taken the name while the dialog was open;
            // the message waits until the lock is given up.
            nameTaken = !recommended && settingNameUsed(*st.db, st.NazevNastaveni);
            if (!nameTaken) {
                writeSetting(*st.db, kind, st.NazevNastaveni, parts);
                t.commit();
            }
        });
        // A right found gone inside the transaction writes nothing and shows the refusal.
        if (!granted) return refuse();
    } catch (const DbError& e) {
        fail(QStringLiteral("Nastavení se nepodařilo uložit."), e);
        return;
    }
    if (nameTaken) {
        ctx_.dialogs.inform(QStringLiteral("Jméno nastavení již existuje !!!"));
        return;
    }
    // NastCis changes only when all lists were saved and NastHod only when the evaluation was; a
    // recommended save changes neither.
    if (!recommended && chkCiselnikyVse.checked()) st.NastCis = st.NazevNastaveni;
    if (!recommended && chkHodnoceni.checked()) st.NastHod = st.NazevNastaveni;
    ObnovStavNastaveni(ctx_);
    close();
}

void frmNastaveni::cmdObnovit_Click() {
    const bool recommended = recommendedMode();
    const Right right = recommended ? kRecommendedRight : kOwnRight;
    if (!allowed(right)) return;
    AppState& st = ctx_.st;
    const QString kind = recommended ? kRecommendedKind : kOwnKind;
    QString name;
    // The recommended setting is read by kind alone, so its name stays empty and no dialog is
    // shown.
    if (!recommended) {
        ctx_.forms.showModal(frmNastaveniVyber::kName);
        name = st.NazevNastaveni;
        if (name.isEmpty()) return;
    }
    const bool allLists = chkCiselnikyVse.checked();
    const SettingParts parts = chosenParts();

    RestoreTests tests;
    try {
        // This first run is made without a lock and only decides the messages shown before the
        // write.
        tests = runTests(*st.db, kind, name, allLists, parts);
    } catch (const DbError& e) {
        fail(QStringLiteral("Nastavení se nepodařilo obnovit."), e);
        return;
    }
    // The messages are shown before the transaction begins, so no lock is held while they wait.
    showRefusals(ctx_.dialogs, tests, allLists, parts.evaluation);

    int restoredLists = 0;
    RestoreTests late;
    try {
        // No lock was held while the dialog and the messages waited: the
        // right and the tests again, and take only what both tests allowed.
        const bool granted = writeWithRight(st, right, [&](Database::Transaction& t) {
            late = runTests(*st.db, kind, name, allLists, parts);
            // A list is taken only when it was chosen, both whole-list tests allowed it and
            // neither run found it missing; an own restore of all lists with rows present restores
            // all 7, a recommended restore restores each checked list that has rows.
            for (int i = 0; i < 7; ++i) {
                if (!parts.lists[i] || !tests.listsAllowed || !late.listsAllowed) continue;
                if (tests.listMissing[i] || late.listMissing[i]) continue;
                restoreList(*st.db, kind, name, i);
                ++restoredLists;
            }
            if (parts.evaluation && tests.evaluationAllowed && late.evaluationAllowed)
                restoreEvaluation(*st.db, kind, name);
            // The recalculation runs in the same transaction even when no part was taken.
            PrepocitatVse(*st.db);
            t.commit();
        });
        if (!granted) return refuse();
    } catch (const std::exception& e) {
        fail(QStringLiteral("Nastavení se nepodařilo obnovit."), e);
        return;
    }
    // Only refusals new in the second run are shown again: changed.listsAllowed is false just when
    // the first run allowed and the second refused; when both refused it stays true, as that
    // message was already shown.
    if (late != tests) {
        RestoreTests changed;
        changed.listsAllowed = late.listsAllowed || !tests.listsAllowed;
        changed.evaluationAllowed = late.evaluationAllowed || !tests.evaluationAllowed;
        for (int i = 0; i < 7; ++i)
            changed.listMissing[i] = late.listMissing[i] && !tests.listMissing[i];
        showRefusals(ctx_.dialogs, changed, allLists, parts.evaluation);
    }
    const bool listsTaken = tests.listsAllowed && late.listsAllowed;
    const bool evaluationTaken = parts.evaluation && tests.evaluationAllowed && late.evaluationAllowed;
    // Recommended: 7 restored lists name the lists "doporučené", 1 to 6 give "nedefinované", and 0
    // leaves NastCis as it was.
    if (recommended) {
        if (restoredLists == 7)
            st.NastCis = kDoporuceneName;
        else if (restoredLists > 0)
            st.NastCis = kNedefinovane;
        if (evaluationTaken) st.NastHod = kDoporuceneName;
    } else {
        // An own restore names the lists only when all of them were asked for and taken.
        if (allLists && listsTaken) st.NastCis = name;
        if (evaluationTaken) st.NastHod = name;
    }
    ObnovStavNastaveni(ctx_);
    close();
}

// The choice dialog offers only own names, while deleteSetting removes every row carrying the
// chosen name, whatever its kind.
void frmNastaveni::cmdVymaz_Click() {
    if (!allowed(kOwnRight)) return;
    ctx_.forms.showModal(frmNastaveniVyber::kName);
    const QString name = ctx_.st.NazevNastaveni;
    if (name.isEmpty()) return;
    try {
        const bool granted = writeWithRight(ctx_.st, kOwnRight, [&](Database::Transaction& t) {
            deleteSetting(*ctx_.st.db, name);
            t.commit();
        });
        if (!granted) refuse();
    } catch (const DbError& e) {
        fail(QStringLiteral("Nastavení se nepodařilo vymazat."), e);
    }
}

void frmNastaveni::cmdStorno_Click() { close(); }

namespace {

// The menu items set the mode, then show the window by name: a window open
// in the other mode is closed first, so that it loads again in the new one.
void closeWindowOfOtherMode(Context& ctx) {
    // A window loaded in the other mode is unloaded, so the next show builds a new one that loads
    // in the current mode.
    if (auto* w = ctx.forms.find<frmNastaveni>(frmNastaveni::kName))
        if (w->ownMode() != (ctx.st.RezimNastaveni == kVlastni)) ctx.forms.unload(w);
}

}  // namespace

// Each form is built on demand by name; only frmNastaveni gets closeWindowOfOtherMode as a further
// callback.
void registerSettingsForms(Context& ctx) {
    ctx.forms.registerForm(
        frmNastaveni::kName, [&ctx] { return std::make_unique<frmNastaveni>(ctx); },
        [&ctx] { closeWindowOfOtherMode(ctx); });
    ctx.forms.registerForm(frmNastaveniNazev::kName, [&ctx] { return std::make_unique<frmNastaveniNazev>(ctx); });
    ctx.forms.registerForm(frmNastaveniVyber::kName, [&ctx] { return std::make_unique<frmNastaveniVyber>(ctx); });
}

}  // namespace zrv
