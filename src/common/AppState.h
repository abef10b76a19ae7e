// The process-wide state: every variable that the windows share, under its
// established name and with its value at program start (empty, 0, false).
#pragma once

#include "common/SharedTables.h"

#include <QDate>
#include <QString>
#include <QVector>
#include <array>
#include <cstdint>
#include <memory>

namespace zrv {

class Database;

// The engine session through which files are opened and created. It holds no
// resources of its own; every run of Main makes a new one.
struct Workspace {
    QString name;
    QString user;
    QString password;
    QString type;
};

struct AppState {
    // Login and database.
    std::shared_ptr<Workspace> wks;
    std::shared_ptr<Database> db;
    std::shared_ptr<Database> dbNova;
    QString AktUzivatel;
    QString AktHeslo;
    bool Prihlasen = false;
    bool BezDotazuKonec = false;

    // Mirrors of the settings store.
    QString Databaze;
    QString Dokumenty;
    QString PrehledSloupce;
    int16_t Hranice = 0;
    QString NastCis;
    QString NastHod;

    // Action of each edit window: "novy", "upravit", "vymazat" or "zobrazit".
    QString KvarAkce;
    QString UkolAkce;
    QString StreAkce;
    QString CinnAkce;
    QString SlozAkce;
    QString MoniAkce;
    QString PredAkce;
    QString ZdroAkce;
    QString DopaAkce;
    QString RezimNastaveni;  // "vlastni" or "doporucene"

    // Overview of kvarely.
    KvarelFilter PrehledFiltr;  // a fixed choice, never SQL text
    QString PrehledTrideni;
    bool PrehledVzestupne = false;
    bool PrehledRadekAktivni = false;
    bool PrehledPotlacitZmenu = false;
    // A rebuild of the overview grid (NaplnPrehled) is running; a second one
    // started inside it is refused.
    bool overviewRebuildRunning = false;

    // Kvarel record window and partial tasks. A null date means no date.
    int16_t KvarId = 0;
    bool KvarOtevren = false;
    bool KvarCombaAktivni = false;
    bool HodnComboAktivni = false;
    QString KalendarCil;  // "termin", "splneno" or "dilci"
    QDate DatumTermin;
    QDate DatumSplneno;
    QDate DatumDilci;
    QString VybranyDokument;

    // Dialog results, evaluation editing and rights.
    QString NazevHodnoceni;
    bool ZmenaNazvu = false;
    QString NazevNastaveni;
    bool NovaSkupina = false;
    bool ExportStorno = false;
    // Tab numbers of the removed evaluation types in order of removal (the
    // first PocetOdebranych count); the list grows as far as removals go.
    QVector<int16_t> OdebraneHodnoceni;
    int16_t PocetOdebranych = 0;
    std::array<std::array<QString, 6>, 11> PuvodniPopis{};
    bool PravoModPolozka = false;
    bool PravoModHodnoceni = false;
    bool PravoModPozadavek = false;
    bool PravoModProgram = false;
    bool PravoModDilci = false;
    bool PravoModPoznamky = false;
    bool PravoModDokumenty = false;
};

}  // namespace zrv
