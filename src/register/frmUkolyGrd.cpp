/*
 * Lists every partial task, sorted by the field chosen in the combo and by direction, and ties are
 * broken by row number. sortChoices and sortField are parallel lists matched by index.
 * NactiPrehledUkolu refills the grid and kvarelOfRow_ together. grdUkoly_RowColChange reads
 * kvarelOfRow_ to fill the kvarel boxes for the selected row.
 */
#include "register/frmUkolyGrd.h"

#include "common/Context.h"
#include "common/Database.h"
#include "common/Dates.h"
#include "common/Text.h"

namespace zrv {

namespace {

// This is the first choice, the one load selects, and the text that typing falls back to.
const QString kTermin = QStringLiteral("termín");

}  // namespace

const QStringList& frmUkolyGrd::sortChoices() {
    static const QStringList choices{kTermin, QStringLiteral("zodpovídá"), QStringLiteral("kvarel"),
                                     QStringLiteral("dílčí úkol")};
    return choices;
}

QString frmUkolyGrd::sortField(const QString& choice) {
    static const QStringList fields{QStringLiteral("termin"), QStringLiteral("zodpovida"), QStringLiteral("id_kvarelu"),
                                    QStringLiteral("ukol")};
    const int i = sortChoices().indexOf(choice);
    // An unlisted choice gives an empty field. For example, "kvarel" is at index 2 and maps to
    // id_kvarelu.
    return i < 0 ? QString() : fields.at(i);
}

frmUkolyGrd::frmUkolyGrd(Context& ctx) : Form(kName), ctx_(ctx) {
    setCaption(QStringLiteral("Přehled dílčích úkolů"));
    lblKvarel.setCaption(QStringLiteral("Kvarel :"));
    lblStredisko.setCaption(QStringLiteral("Středisko :"));
    lblCinnost.setCaption(QStringLiteral("Činnost :"));
    lblDopad.setCaption(QStringLiteral("Dopad :"));
    lblSplneno.setCaption(QStringLiteral("Splněno :"));
    lblTrideni.setCaption(QStringLiteral("Třídění podle :"));
    optVzestupne.setCaption(QStringLiteral("Vzestupně"));
    optSestupne.setCaption(QStringLiteral("Sestupně"));
    cmdObnovit.setCaption(QStringLiteral("Obnovit"));
    // Both buttons read the ascending button's value, so either click stores the direction the
    // group now shows.
    optVzestupne.onClick = [this] { ascending_ = optVzestupne.value(); };
    optSestupne.onClick = [this] { ascending_ = optVzestupne.value(); };
    cmdObnovit.onClick = [this] { NactiPrehledUkolu(); };
    // Only a listed choice can be taken: typed text falls back to "termín".
    cmbTrideni.onChange = [this] {
        if (guardTyping_) cmbTrideni.setText(kTermin);
    };
    grdUkoly.onRowColChange = [this] { grdUkoly_RowColChange(); };
}

void frmUkolyGrd::load() {
    setPosition(0, 0);
    setSize(9630, 3975);
    cmbTrideni.setItems(sortChoices());
    // The guard is off while load sets the text, so that setting is not handled as typing.
    guardTyping_ = false;
    cmbTrideni.setText(kTermin);
    guardTyping_ = true;
    ascending_ = true;
    optVzestupne.setValue(true);
    grdUkoly.setFixedRows(1);
    grdUkoly.setSize(1, 4);
    const QStringList headers{QString(), QStringLiteral("Termín"), QStringLiteral("Zodpovídá"),
                              QStringLiteral("Dílčí úkol")};
    const int widths[] = {1, 1000, 1300, 3000};
    for (int c = 0; c < 4; ++c) {
        grdUkoly.setText(0, c, headers.at(c));
        grdUkoly.setColWidth(c, widths[c]);
    }
}

void frmUkolyGrd::activate() { NactiPrehledUkolu(); }

void frmUkolyGrd::NactiPrehledUkolu() {
    const QString field = sortField(trim(cmbTrideni.text()));
    // Equal sort values keep their stored order.
    const QString order = field.isEmpty()
                              ? QStringLiteral("rowid")
                              : field + (ascending_ ? QString() : QStringLiteral(" DESC")) + QStringLiteral(", rowid");
    const Rows rows =
        ctx_.st.db->query(QStringLiteral("SELECT id_kvarelu, termin, zodpovida, ukol FROM ukoly ORDER BY ") + order);
    QVector<QStringList> cells;
    cells.reserve(rows.count() + 1);
    // The header row is copied from the grid, because setCells replaces every row.
    cells << QStringList{grdUkoly.text(0, 0), grdUkoly.text(0, 1), grdUkoly.text(0, 2), grdUkoly.text(0, 3)};
    kvarelOfRow_.clear();
    for (int r = 0; r < rows.count(); ++r) {
        kvarelOfRow_ << rows.value(r, 0).toLongLong();
        cells << QStringList{QString(), formatDate(fromDbDate(rows.value(r, 1))),
                             trim(rows.text(r, QStringLiteral("zodpovida"))),
                             trim(rows.text(r, QStringLiteral("ukol")))};
    }
    grdUkoly.setCells(std::move(cells), 4);
    // With tasks present, row 1 is selected and its kvarel shown. An empty list leaves the boxes
    // as they were.
    if (!kvarelOfRow_.isEmpty()) {
        grdUkoly.setCurrent(1, grdUkoly.col());
        grdUkoly_RowColChange();
    }
}

void frmUkolyGrd::grdUkoly_RowColChange() {
    const int r = grdUkoly.row();
    // Row 0 is the header, so grid row r belongs to kvarelOfRow_ entry r - 1.
    if (r < 1 || r > kvarelOfRow_.size()) return;
    const Rows k =
        ctx_.st.db->query(QStringLiteral("SELECT kvarel, stredisko, cinnost, dopad, splneno FROM kvarely WHERE id = ?"),
                          {kvarelOfRow_.at(r - 1)});
    // A task of a kvarel not yet saved finds no kvarel: empty boxes.
    auto text = [&](const char* field) { return k.isEmpty() ? QString() : trim(k.text(0, QLatin1String(field))); };
    txtKvarel.setText(text("kvarel"));
    txtStredisko.setText(text("stredisko"));
    txtCinnost.setText(text("cinnost"));
    txtDopad.setText(text("dopad"));
    txtSplneno.setText(k.isEmpty() ? QString() : formatDate(fromDbDate(k.value(0, QStringLiteral("splneno")))));
}

}  // namespace zrv
