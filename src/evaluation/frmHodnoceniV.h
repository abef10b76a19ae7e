// The algorithm editor "Výpočet": five slots of vypocet, composed with buttons
// only, checked, written with the selected slot as the active one and every
// kvarel recalculated, all in one transaction.
#pragma once

#include "common/Controls.h"
#include "common/Dialogs.h"
#include "common/Form.h"
#include "security/Right.h"

#include <array>
#include <memory>
#include <optional>

namespace zrv {

struct Context;
class Database;

class frmHodnoceniV : public Form {
    Q_OBJECT
public:
    static inline const QString kName = QStringLiteral("frmHodnoceniV");
    static constexpr int kSlots = 5;
    static constexpr Right kRight = Right::Algorithms;

    explicit frmHodnoceniV(Context& ctx);

    void load() override;
    void cmdUlozit_Click();
    void cmdStorno_Click() { close(); }

    // Slot k from 1 to 5.
    OptionButton& optVypocet(int k) { return *opt_.at(k - 1); }
    TextBox& txtVypocet(int k) { return *txt_.at(k - 1); }
    // The selected slot, 0 when none.
    int selectedSlot() const;
    // The expression being edited.
    const QString& vzorec() const { return vzorec_; }

private:
    void selectSlot(int k);
    void compose(QString (*rule)(const QString&, QChar), QChar c);
    void ZobrazVzorec();
    // What a save refuses with: its message and the slot selected after it
    // (0: the selection stays).
    struct Refusal {
        QString text;
        QString title;
        Icon icon;
        int slot;
    };
    void refuse(const Refusal& r);
    // The first check of the slots the save fails, run inside its write
    // transaction once the right has been read again.
    std::optional<Refusal> firstRefusal(Database& db);
    void loadSlots();
    void loadAbbreviations();

    Context& ctx_;
    QString vzorec_;
    std::array<std::unique_ptr<OptionButton>, kSlots> opt_;
    std::array<std::unique_ptr<TextBox>, kSlots> txt_;

public:
    ComboBox cmbHodnoceni;
    Button cmdVlozit;
    Button cmdPlus;
    Button cmdMinus;
    Button cmdKrat;
    Button cmdDeleno;
    Button cmdLZav;
    Button cmdPZav;
    Button cmdDel;
    Button cmdUlozit;
    Button cmdStorno;
    StatusBar stbVypocet;
};

}  // namespace zrv
