// The kvarel record window: one kvarel in the action it was loaded with
// ("novy", "upravit", "vymazat", "zobrazit"), its controls on seven tabs, the
// copy of the kvarel as loaded and its regulation entries in memory until
// the save. The window carries out only the action it was loaded with.
#pragma once

#include "common/AppState.h"
#include "common/Controls.h"
#include "common/Form.h"
#include "register/record/PendingTasks.h"
#include "security/UplatniPravaKvarel.h"

#include <QVariant>
#include <array>
#include <cstdint>
#include <optional>

namespace zrv {

struct Context;
class Database;
class Rows;

// The kvarel's values as loaded; all empty for a new kvarel. Dates are
// dd.mm.yyyy; a kvarel without a fulfilment date holds the empty mask in
// `splneno`, one without a deadline the empty text in `termin`.
struct LoadedKvarel {
    int16_t id = 0;
    QString stredisko, cinnost, slozka, kvarel, dopad, monitoring;
    bool vazba = false;
    std::array<QString, 11> hodnoceni;  // slots 1..10; slot 0 always empty
    QString klasifikace;
    QString cil, hodnota, zdroje, vlastnik;
    QString termin, splneno;
    QString poznamky;
    QString dokumenty;
    // What tells this kvarel from another one saved later under its number:
    // its row number, which the file never gives twice (0 when the result
    // had no rowid); the creation stamp (nuzivatel, ndatum) as stored, which
    // no update writes; and whether the row carries a change stamp
    // (muzivatel or mdatum), which every edit of the record window writes
    // and nothing clears.
    qint64 rowNumber = 0;
    QVariant nuzivatel, ndatum;
    bool changeStamped = false;
};

// The values of row `row` of a result from kvarely in the form the load
// gives them; grades of the slots above `evaluationTypes` are empty. The
// row number is read from a column "rowid" where the result has one.
LoadedKvarel readLoadedKvarel(const Rows& rows, int evaluationTypes, int row = 0);

// The regulation entries of the open kvarel: entry n (1..10) is slot n of the
// four arrays; slot 0 belongs to no entry.
struct RegulationEntries {
    std::array<QString, 11> predpis, paragraf, odstavec, pozadavek;
    bool operator==(const RegulationEntries&) const = default;
};

class frmKvarely : public Form, public LoadedAction {
    Q_OBJECT
public:
    static inline const QString kName = kRecordWindowName;
    static constexpr int kMaxEntries = 10;

    explicit frmKvarely(Context& ctx);

    void load() override;
    void activate() override;
    bool queryUnload() override;
    void unload() override;
    std::optional<WindowAction> loadedAction() const override { return action_; }

    // Significance of the open kvarel from the chosen grades into
    // txtKlasifikace; writes nothing to the database. Throws DbError or
    // ScalesError when the scales cannot be read.
    void Prepocitat1();
    // Fills grdUkoly with the partial tasks of the window's kvarel.
    void NactiUkolyKvarelu();

    void cmdUlozit_Click();
    void cmdStorno_Click();
    void cmdVypocitat_Click();
    void tbsHodnoceni_Click();
    // The date a date box's text gives (null for the empty mask), checked as
    // leaving the box checks it. A refused text shows the date message (on
    // the box's tab, with `showTab`) and puts the focus back into the box.
    std::optional<QDate> checkedDate(MaskedDateBox& box, bool showTab);
    // Shows frame `tab` (from 1) and hides the others; tab 5 refills the tasks.
    void selectTab(int tab);

    // The number the tasks of the window's kvarel stand under, for its task
    // grid and its task window: KvarId, or for a new kvarel not yet saved the
    // number its tasks wait under (none while it has no task).
    std::optional<qint64> tasksNumber() const;
    // The waiting tasks of a new kvarel not yet saved; null for any other
    // window. The save moves them to the kvarel's number, closing without a
    // committed save deletes them first.
    PendingTasks* pendingTasks();

    // Shows entry `n` of the arrays in the controls of tab 3 and updates the
    // position label and the buttons; 0 empties and disables them (loading).
    void showEntry(int n);

    // The regulation tab's buttons. Text typed into the four fields is kept
    // in the shown entry when a field loses the focus, and at the start of
    // every entry operation and of the save.
    void cmbNovy_Click();
    void cmbVymazat_Click();
    void cmbPrev_Click() { browseEntries(-1); }
    void cmbNext_Click() { browseEntries(+1); }
    // The four fields' texts into the shown entry, each where it differs from
    // the entry by more than surrounding blanks (stored trimmed).
    void commitEntryEdits();
    // Entries may be added and removed: an editing action and the right to
    // modify the regulation entries.
    bool entriesEditable() const;
    // "Nový" and "Vymazat" follow that and the entry count.
    void rightsApplied() override { updateEntryButtons(); }

    Context& context() { return ctx_; }
    const LoadedKvarel& loaded() const { return loaded_; }
    // True once an existing kvarel was read, or for a new one.
    bool hasKvarel() const { return hasKvarel_; }
    // Whether what stands under the loaded kvarel's number is still the
    // kvarel this window loaded, so that the window and its task window may
    // write under that number; true for a new kvarel (its number is only
    // reserved). Read inside the transaction that writes.
    bool holdsLoadedKvarel(Database& db) const;
    // The regulation entries as loaded, to tell whether they were edited.
    const RegulationEntries& loadedEntries() const { return loadedEntries_; }
    // More rows of legislativa were stored than the window can hold.
    bool entriesTruncated() const { return entriesTruncated_; }

    // Working state of the regulation tab.
    RegulationEntries entries;
    int16_t aktualniZaznam = 0;  // entry shown, 0 when none
    int16_t pocetZaznamu = 0;    // entries held

    // Controls outside the tabs.
    TabStrip tbsHodnoceni{this, QStringLiteral("tbsHodnoceni")};
    Button cmdUlozit{this, QStringLiteral("cmdUlozit")};
    Button cmdStorno{this, QStringLiteral("cmdStorno")};
    StatusBar stbKvar{this, QStringLiteral("stbKvar"), 2};

    // The seven frames (caption and visibility), in tab order.
    Label fraPolozka{this, QStringLiteral("fraPolozka")};
    Label fraHodnoceni{this, QStringLiteral("fraHodnoceni")};
    Label fraPozadavek{this, QStringLiteral("fraPozadavek")};
    Label fraProgram{this, QStringLiteral("fraProgram")};
    Label fraUkoly{this, QStringLiteral("fraUkoly")};
    Label fraPoznamky{this, QStringLiteral("fraPoznamky")};
    Label fraDokumenty{this, QStringLiteral("fraDokumenty")};

    // Tab 1 "Položka".
    ComboBox cmbStredisko{this, QStringLiteral("cmbStredisko")};
    ComboBox cmbCinnost{this, QStringLiteral("cmbCinnost")};
    ComboBox cmbSlozka{this, QStringLiteral("cmbSlozka")};
    TextBox txtKvarel{this, QStringLiteral("txtKvarel")};
    ComboBox cmbDopad{this, QStringLiteral("cmbDopad")};
    ComboBox cmbMonitoring{this, QStringLiteral("cmbMonitoring")};
    OptionButton optVazbaA{this, QStringLiteral("optVazbaA"), QStringLiteral("vazba")};
    OptionButton optVazbaN{this, QStringLiteral("optVazbaN"), QStringLiteral("vazba")};

    // Tab 2 "Hodnocení": slots 1..10 (named cmbHodnoceni1 … lblHodnoceni10).
    std::array<ComboBox*, 11> cmbHodnoceni{};
    std::array<Label*, 11> lblHodnoceni{};
    Label lblKlasifikace{this, QStringLiteral("lblKlasifikace")};
    TextBox txtKlasifikace{this, QStringLiteral("txtKlasifikace")};
    Button cmdVypocitat{this, QStringLiteral("cmdVypocitat")};

    // Tab 3 "Požadavek": the regulation entries.
    Label lblPocet{this, QStringLiteral("lblPocet")};
    Button cmbNovy{this, QStringLiteral("cmbNovy")};
    Button cmbVymazat{this, QStringLiteral("cmbVymazat")};
    Button cmbPrev{this, QStringLiteral("cmbPrev")};
    Button cmbNext{this, QStringLiteral("cmbNext")};
    ComboBox cmbPredpis{this, QStringLiteral("cmbPredpis")};
    TextBox txtParagraf{this, QStringLiteral("txtParagraf")};
    TextBox txtOdstavec{this, QStringLiteral("txtOdstavec")};
    TextBox txtPozadavek{this, QStringLiteral("txtPozadavek")};

    // Tab 4 "Program".
    TextBox txtCil{this, QStringLiteral("txtCil")};
    TextBox txtCilovaH{this, QStringLiteral("txtCilovaH")};
    ComboBox cmbZdroje{this, QStringLiteral("cmbZdroje")};
    TextBox txtZodpovida{this, QStringLiteral("txtZodpovida")};
    Label lblTermin{this, QStringLiteral("lblTermin")};
    MaskedDateBox medTermin{this, QStringLiteral("medTermin")};
    Label lblSplneno{this, QStringLiteral("lblSplneno")};
    MaskedDateBox medSplneno{this, QStringLiteral("medSplneno")};

    // Tab 5 "Dílčí úkoly".
    Grid grdUkoly{this, QStringLiteral("grdUkoly")};

    // Tab 6 "Poznámky".
    TextBox txtPoznamky{this, QStringLiteral("txtPoznamky")};

    // Tab 7 "Dokumenty".
    ListBox lstDokumenty{this, QStringLiteral("lstDokumenty")};
    Button cmdPridat{this, QStringLiteral("cmdPridat")};
    Button cmdOdebrat{this, QStringLiteral("cmdOdebrat")};
    Button cmdZobrazit{this, QStringLiteral("cmdZobrazit")};

    // The frames in tab order, 1..7 (slot 0 unused).
    std::array<Label*, 8> frames() {
        return {nullptr,     &fraPolozka, &fraHodnoceni, &fraPozadavek,
                &fraProgram, &fraUkoly,   &fraPoznamky,  &fraDokumenty};
    }

private:
    void guardedChange(ComboBox& box, bool guard);
    void writePosition();
    void showCurrentEntry();
    void browseEntries(int step);
    void keepEntryEdit(std::array<QString, 11>& field, const QString& text);
    void updateEntryButtons();
    void openDateCalendar(const QString& target, const MaskedDateBox& box);
    void checkDateBox(MaskedDateBox& box, QDate AppState::*date);
    bool loadNew(Database& db);
    bool loadExisting(Database& db);
    void showKvarel(int evaluationTypes);
    void loadEntries(Database& db, int number);
    void fillEvaluationLabels(int typeCount);
    void setupTaskGrid();
    void lockForReadOnly();
    // A new kvarel whose save has not committed: its tasks wait apart.
    bool awaitsSave() const;

    Context& ctx_;
    std::optional<WindowAction> action_;
    LoadedKvarel loaded_;
    RegulationEntries loadedEntries_;
    bool hasKvarel_ = false;
    bool entriesTruncated_ = false;
    int storedEntries_ = 0;
    bool saved_ = false;  // the save committed
    // Unloaded: its date boxes still lose the focus as it goes.
    bool closed_ = false;
    PendingTasks pendingTasks_;
};

}  // namespace zrv
