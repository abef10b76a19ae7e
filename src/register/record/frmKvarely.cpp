#include "register/record/frmKvarely.h"

#include "common/Context.h"
#include "common/Database.h"
#include "common/Dates.h"
#include "common/Dialogs.h"
#include "common/FailureMessages.h"
#include "common/Text.h"
#include "register/record/KvarelDocuments.h"
#include "register/record/KvarelSave.h"
#include "schema/Schema.h"
#include "shell/PopupHandover.h"

namespace zrv {

namespace {

// Typing limits of the boxes without a column of their own (long texts).
constexpr int kPozadavekLimit = 1000;
constexpr int kPoznamkyLimit = 500;

int columnSize(const char* field) { return schema::fieldSize(QStringLiteral("kvarely"), QLatin1String(field)); }

}  // namespace

frmKvarely::frmKvarely(Context& ctx) : Form(kName), ctx_(ctx) {
    setCaption(QStringLiteral("Kvarely"));
    tbsHodnoceni.setTabs({QStringLiteral("Položka"), QStringLiteral("Hodnocení"), QStringLiteral("Požadavek"),
                          QStringLiteral("Program"), QStringLiteral("Dílčí úkoly"), QStringLiteral("Poznámky"),
                          QStringLiteral("Dokumenty")});
    cmdUlozit.setCaption(QStringLiteral("Uložit"));
    cmdStorno.setCaption(QStringLiteral("Storno"));
    stbKvar.setPanelText(1, QStringLiteral("Založil :"));
    stbKvar.setPanelText(2, QStringLiteral("Poslední úprava :"));

    const char* frameCaptions[] = {"Položka",     "Hodnoceni", "Legislativa", "Program",
                                   "Dílčí úkoly", "Poznámky",  "Dokumenty"};
    for (int i = 1; i <= 7; ++i)
        frames()[i]->setCaption(QString::fromUtf8(frameCaptions[i - 1]));

    for (int i = 1; i <= 10; ++i) {
        cmbHodnoceni[i] = new ComboBox(this, QStringLiteral("cmbHodnoceni%1").arg(i));
        lblHodnoceni[i] = new Label(this, QStringLiteral("lblHodnoceni%1").arg(i));
        lblHodnoceni[i]->setCaption(QStringLiteral("Hodnoceni :"));
        cmbHodnoceni[i]->setMaxLength(columnSize(QStringLiteral("hodnoceni%1").arg(i).toLatin1().constData()));
        ComboBox* box = cmbHodnoceni[i];
        box->onChange = [this, box] { guardedChange(*box, ctx_.st.HodnComboAktivni); };
    }
    lblKlasifikace.setCaption(QStringLiteral("Významnost :"));
    txtKlasifikace.setLocked(true);
    cmdVypocitat.setCaption(QStringLiteral("Vypočítat"));
    optVazbaA.setCaption(QStringLiteral("Ano"));
    optVazbaN.setCaption(QStringLiteral("Ne"));

    // Every box stops typing at what its column holds.
    cmbStredisko.setMaxLength(columnSize("stredisko"));
    cmbCinnost.setMaxLength(columnSize("cinnost"));
    cmbSlozka.setMaxLength(columnSize("slozka"));
    txtKvarel.setMaxLength(columnSize("kvarel"));
    cmbDopad.setMaxLength(columnSize("dopad"));
    cmbMonitoring.setMaxLength(columnSize("monitoring"));
    txtCil.setMaxLength(columnSize("cil"));
    txtCilovaH.setMaxLength(columnSize("hodnota"));
    cmbZdroje.setMaxLength(columnSize("zdroje"));
    txtZodpovida.setMaxLength(columnSize("vlastnik"));
    txtPoznamky.setMaxLength(kPoznamkyLimit);
    cmbPredpis.setMaxLength(schema::fieldSize(QStringLiteral("legislativa"), QStringLiteral("predpis")));
    txtParagraf.setMaxLength(schema::fieldSize(QStringLiteral("legislativa"), QStringLiteral("paragraf")));
    txtOdstavec.setMaxLength(schema::fieldSize(QStringLiteral("legislativa"), QStringLiteral("odstavec")));
    txtPozadavek.setMaxLength(kPozadavekLimit);

    // Typed text in the guarded boxes is undone while their guard is on;
    // only a pick from the list stays.
    for (ComboBox* box : {&cmbStredisko, &cmbCinnost, &cmbSlozka, &cmbMonitoring, &cmbPredpis})
        box->onChange = [this, box] { guardedChange(*box, ctx_.st.KvarCombaAktivni); };

    lblPocet.setCaption(QStringLiteral("1/3"));
    cmbNovy.setCaption(QStringLiteral("Nový"));
    cmbVymazat.setCaption(QStringLiteral("Vymazat"));
    cmbPrev.setCaption(QStringLiteral("<"));
    cmbNext.setCaption(QStringLiteral(">"));
    lblTermin.setCaption(QStringLiteral("Termín :"));
    lblSplneno.setCaption(QStringLiteral("Splněno :"));
    cmdPridat.setCaption(QStringLiteral("Přidat"));
    cmdOdebrat.setCaption(QStringLiteral("Odebrat"));
    cmdZobrazit.setCaption(QStringLiteral("Zobrazit"));

    cmdUlozit.onClick = [this] { cmdUlozit_Click(); };
    cmdStorno.onClick = [this] { cmdStorno_Click(); };
    cmdPridat.onClick = [this] { pridatDokument(ctx_, lstDokumenty); };
    cmdOdebrat.onClick = [this] { odebratDokument(ctx_, lstDokumenty); };
    cmdZobrazit.onClick = [this] { zobrazitDokument(ctx_, lstDokumenty); };
    // The popup acts on the current task row, which the right button leaves.
    grdUkoly.onMouseUp = [this](int button, int, int) {
        showGridPopup(ctx_, *this, QStringLiteral("mnuUkolGrd"), button);
    };
    cmdVypocitat.onClick = [this] { cmdVypocitat_Click(); };
    tbsHodnoceni.onClick = [this] { tbsHodnoceni_Click(); };
    cmbNovy.onClick = [this] { cmbNovy_Click(); };
    cmbVymazat.onClick = [this] { cmbVymazat_Click(); };
    cmbPrev.onClick = [this] { cmbPrev_Click(); };
    cmbNext.onClick = [this] { cmbNext_Click(); };
    cmbPredpis.onLostFocus = [this] { keepEntryEdit(entries.predpis, cmbPredpis.text()); };
    txtParagraf.onLostFocus = [this] { keepEntryEdit(entries.paragraf, txtParagraf.text()); };
    txtOdstavec.onLostFocus = [this] { keepEntryEdit(entries.odstavec, txtOdstavec.text()); };
    txtPozadavek.onLostFocus = [this] { keepEntryEdit(entries.pozadavek, txtPozadavek.text()); };
    lblTermin.onClick = [this] { openDateCalendar(QStringLiteral("termin"), medTermin); };
    lblSplneno.onClick = [this] { openDateCalendar(QStringLiteral("splneno"), medSplneno); };
    medTermin.onLostFocus = [this] { checkDateBox(medTermin, &AppState::DatumTermin); };
    medSplneno.onLostFocus = [this] { checkDateBox(medSplneno, &AppState::DatumSplneno); };
}

void frmKvarely::guardedChange(ComboBox& box, bool guard) {
    if (guard) box.setText(QString());
}

void frmKvarely::tbsHodnoceni_Click() { selectTab(tbsHodnoceni.selected() + 1); }

void frmKvarely::selectTab(int tab) {
    if (tab < 1 || tab > 7) return;
    tbsHodnoceni.setSelected(tab - 1);
    for (int i = 1; i <= 7; ++i)
        frames()[i]->setVisible(false);
    frames()[tab]->setVisible(true);
    if (tab == 5) NactiUkolyKvarelu();
}

void frmKvarely::showEntry(int n) {
    const bool any = n >= 1 && n <= pocetZaznamu;
    aktualniZaznam = int16_t(any ? n : 0);
    cmbPredpis.setText(any ? entries.predpis[n] : QString());
    txtParagraf.setText(any ? entries.paragraf[n] : QString());
    txtOdstavec.setText(any ? entries.odstavec[n] : QString());
    txtPozadavek.setText(any ? entries.pozadavek[n] : QString());
    for (Control* c : std::initializer_list<Control*>{&cmbPredpis, &txtParagraf, &txtOdstavec, &txtPozadavek})
        c->setEnabled(any);
    lblPocet.setCaption(QStringLiteral("%1/%2").arg(aktualniZaznam).arg(any ? pocetZaznamu : 0));
    updateEntryButtons();
    cmbPrev.setEnabled(any && n > 1);
    cmbNext.setEnabled(any && n < pocetZaznamu);
}

bool frmKvarely::awaitsSave() const { return action_ == WindowAction::Novy && !saved_; }

std::optional<qint64> frmKvarely::tasksNumber() const {
    return awaitsSave() ? pendingTasks_.number() : std::optional<qint64>(ctx_.st.KvarId);
}

PendingTasks* frmKvarely::pendingTasks() { return awaitsSave() ? &pendingTasks_ : nullptr; }

void frmKvarely::NactiUkolyKvarelu() {
    if (!ctx_.st.db) return;
    const std::optional<qint64> number = tasksNumber();
    Rows rows;
    if (number)
        rows = ctx_.st.db->query(
            QStringLiteral("SELECT termin, zodpovida, ukol FROM ukoly WHERE id_kvarelu = ? ORDER BY termin, rowid"),
            {*number});
    QVector<QStringList> cells;
    cells.reserve(rows.count() + 1);
    cells << QStringList{QString(), QStringLiteral("Termín"), QStringLiteral("Zodpovídá"), QStringLiteral("Úkol")};
    for (int i = 0; i < rows.count(); ++i)
        cells << QStringList{QString(), formatDate(fromDbDate(rows.value(i, 0))), trim(rows.text(i, "zodpovida")),
                             trim(rows.text(i, "ukol"))};
    grdUkoly.setCells(std::move(cells), 4);
    if (rows.count() > 0) grdUkoly.setCurrent(1, grdUkoly.col());
}

void frmKvarely::cmdUlozit_Click() {
    commitEntryEdits();
    // A name that code put into the list would come back as two names.
    if (action_ != WindowAction::Vymazat && !documentsStorable(ctx_, lstDokumenty.items())) {
        selectTab(7);
        return;
    }
    if (saveKvarel(*this) != KvarelSaveOutcome::Closed) return;
    saved_ = true;
    close();
}

void frmKvarely::cmdStorno_Click() { close(); }

bool frmKvarely::queryUnload() {
    // The tasks of a new kvarel whose save never committed go with its
    // window. The window of an existing kvarel removes nothing: its tasks
    // went in while its kvarel stood, and whoever deleted that kvarel took
    // them along.
    PendingTasks* pending = pendingTasks();
    if (!ctx_.st.db || !pending) return true;
    try {
        pending->discard(*ctx_.st.db);
        return true;
    } catch (const DbError& e) {
        showFailure(ctx_.dialogs, e, QStringLiteral("Kvarely"),
                    QStringLiteral("Dílčí úkoly neuloženého kvarelu nelze odstranit"));
        // The window stays as it was, its tasks under their number, for the
        // next try. When the program closes every window, it goes, and its
        // tasks stay as those of a copy that was killed.
        return registry() && registry()->isClosingAll();
    }
}

void frmKvarely::unload() {
    // Closing, however it was asked for, discards what was typed: a date box
    // losing the focus as the window goes is checked no more.
    closed_ = true;
    ctx_.st.KvarOtevren = false;
    // A window closed by its own load (nothing to open) had turned the
    // guards off; closed, they are on as at start.
    ctx_.st.KvarCombaAktivni = true;
    ctx_.st.HodnComboAktivni = true;
}

}  // namespace zrv
