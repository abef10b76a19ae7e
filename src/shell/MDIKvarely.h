// The frame window: menu bar, the nine popup menus of the list grids, the
// status bar stbMdi, the file dialog cdlMain and the rights timer tick.
#pragma once

#include "common/Controls.h"
#include "common/Dialogs.h"
#include "common/Form.h"
#include "security/GovernedItems.h"

namespace zrv {

struct Context;

class MDIKvarely : public Form, public GovernedItems {
    Q_OBJECT
public:
    static inline const QString kName = kMainWindowName;
    explicit MDIKvarely(Context& ctx);

    void load() override;
    void activate() override;
    bool queryUnload() override;

    // Panel 2: "Aktuální nastavení (hodnoceni/číselníky) : " NastHod/NastCis.
    void showSettingNames();
    // The exit question applies: a login since load and a setting name that
    // equals "nedefinované" exactly.
    bool exitQuestionApplies() const;
    // After a successful login: shows the ten menus and items that load hid.
    void showAfterLogin();
    // The popup of that name (mnuStreGrd …), or null.
    MenuItem* popup(const QString& name) const;
    // Every menu bar item and popup, in menu-bar order.
    const QVector<MenuItem*>& menuBar() const { return menuBar_; }
    MenuItem* menu(const QString& name) const;
    // The rights' verdict on a menu or popup item.
    void allowItem(const QString& name, bool on) override;

    // The tick of tmrPrava (every 10 s, run by the view's timer).
    void tmrPrava_Timer();

    StatusBar stbMdi{this, QStringLiteral("stbMdi"), 2};
    // The program's one file dialog, kept in the Context.
    FileDialogState& cdlMain;

    MenuItem mnuKvarely{this, QStringLiteral("mnuKvarely"), QStringLiteral("Kvarely")};
    MenuItem mnuKvarPreh{this, QStringLiteral("mnuKvarPreh"), QStringLiteral("Přehled"), &mnuKvarely};
    MenuItem mnuUkoly{this, QStringLiteral("mnuUkoly"), QStringLiteral("Dílčí úkoly - přehled"), &mnuKvarely};
    MenuItem mnuKvarTisk{this, QStringLiteral("mnuKvarTisk"), QStringLiteral("Export do MS Excel"), &mnuKvarely};
    MenuItem mnuKvarelyBar3{this, QStringLiteral("mnuKvarelyBar3"), QStringLiteral("-"), &mnuKvarely};
    MenuItem mnuKvarelyKonec{this, QStringLiteral("mnuKvarelyKonec"), QStringLiteral("Konec"), &mnuKvarely};

    MenuItem mnuHodnoceni{this, QStringLiteral("mnuHodnoceni"), QStringLiteral("Hodnocení")};
    MenuItem mnuHodnoceniPopis{this, QStringLiteral("mnuHodnoceniPopis"), QStringLiteral("Popis"), &mnuHodnoceni};
    MenuItem mnuHodnoceniVypocet{this, QStringLiteral("mnuHodnoceniVypocet"), QStringLiteral("Výpočet"), &mnuHodnoceni};

    MenuItem mnuCiselniky{this, QStringLiteral("mnuCiselniky"), QStringLiteral("Číselníky")};
    MenuItem mnuStrediska{this, QStringLiteral("mnuStrediska"), QStringLiteral("Střediska"), &mnuCiselniky};
    MenuItem mnuCinnosti{this, QStringLiteral("mnuCinnosti"), QStringLiteral("Činnosti"), &mnuCiselniky};
    MenuItem mnuSlozky{this, QStringLiteral("mnuSlozky"), QStringLiteral("Složky"), &mnuCiselniky};
    MenuItem mnuMonitoring{this, QStringLiteral("mnuMonitoring"), QStringLiteral("Monitoring"), &mnuCiselniky};
    MenuItem mnuPredpisy{this, QStringLiteral("mnuPredpisy"), QStringLiteral("Předpisy"), &mnuCiselniky};
    MenuItem mnuZdroje{this, QStringLiteral("mnuZdroje"), QStringLiteral("Zdroje"), &mnuCiselniky};
    MenuItem mnuDopady{this, QStringLiteral("mnuDopady"), QStringLiteral("Dopady"), &mnuCiselniky};

    MenuItem mnuNastaveni{this, QStringLiteral("mnuNastaveni"), QStringLiteral("Nastavení")};
    MenuItem mnuVlastNast{this, QStringLiteral("mnuVlastNast"), QStringLiteral("Vlastní nastavení"), &mnuNastaveni};
    MenuItem mnuDopoNast{this, QStringLiteral("mnuDopoNast"), QStringLiteral("Doporučené nastavení"), &mnuNastaveni};
    MenuItem mnuDatabaze{this, QStringLiteral("mnuDatabaze"), QStringLiteral("Nastavení databáze"), &mnuNastaveni};
    MenuItem mnuVDatabaze{this, QStringLiteral("mnuVDatabaze"), QStringLiteral("Vytvoření databáze"), &mnuNastaveni};
    MenuItem mnuPrihlaseni{this, QStringLiteral("mnuPrihlaseni"), QStringLiteral("Přihlášení"), &mnuNastaveni};
    MenuItem mnuDokumenty{this, QStringLiteral("mnuDokumenty"), QStringLiteral("Dokumenty"), &mnuNastaveni};
    MenuItem mnuHranice{this, QStringLiteral("mnuHranice"), QStringLiteral("Hranice významnosti"), &mnuNastaveni};
    MenuItem mnuStatusBar{this, QStringLiteral("mnuStatusBar"), QStringLiteral("StatusBar"), &mnuNastaveni};

    MenuItem mnuAdministrace{this, QStringLiteral("mnuAdministrace"), QStringLiteral("Administrace")};
    MenuItem mnuSkupiny{this, QStringLiteral("mnuSkupiny"), QStringLiteral("Skupiny"), &mnuAdministrace};
    MenuItem mnuUzivatele{this, QStringLiteral("mnuUzivatele"), QStringLiteral("Uživatelé"), &mnuAdministrace};
    MenuItem mnuZmena{this, QStringLiteral("mnuZmena"), QStringLiteral("Změna hesla"), &mnuAdministrace};

    MenuItem mnuNapoveda{this, QStringLiteral("mnuNapoveda"), QStringLiteral("Nápověda")};
    MenuItem mnuKontext{this, QStringLiteral("mnuKontext"), QStringLiteral("Kontext"), &mnuNapoveda};
    MenuItem mnuKvarty{this, QStringLiteral("mnuKvarty"), QStringLiteral("O aplikaci ZRV"), &mnuNapoveda};

private:
    void buildPopups();
    void hideBeforeLogin();
    // The items that load hides while nobody is logged in, "Přihlášení" last.
    QVector<MenuItem*> hiddenBeforeLogin();

    Context& ctx_;
    QVector<MenuItem*> menuBar_;
    QVector<MenuItem*> popups_;
};

}  // namespace zrv
