// What another copy of the program, a real process, takes away while this
// copy waits for its user's answer, or while its save waits for the write
// lock: the right of the logged-in user's group, the group a new user is to
// join, the abbreviation an algorithm uses, or the rights table itself. The
// write that follows judges the file as it is then: a right gone refuses as
// the command does without it (its own refusal, nothing written; the record
// window keeps that part as stored), a group gone stores no user, an
// abbreviation gone refuses the algorithm as faulty, and rights that cannot
// be read end the command as a failure, never as a refusal.
#include "codelists/CodeList.h"
#include "codelists/CodeListEditForm.h"
#include "codelists/CodeListForms.h"
#include "codelists/CodeListGridForm.h"
#include "common/FailureMessages.h"
#include "evaluation/HodnoceniForms.h"
#include "evaluation/HodnoceniModel.h"
#include "evaluation/HodnoceniVForms.h"
#include "evaluation/frmHodnoceni.h"
#include "evaluation/frmHodnoceniV.h"
#include "register/KvarelFixture.h"
#include "register/TaskForms.h"
#include "register/frmUkoly.h"
#include "schema/PasswordHash.h"
#include "security/CurrentRights.h"
#include "security/SecurityForms.h"
#include "security/frmAdmiPrav.h"
#include "security/frmAdmiSkupina.h"
#include "security/frmUzivateleAdd.h"
#include "settings/SavedSettings.h"
#include "settings/SettingNameDialogs.h"
#include "settings/frmNastaveni.h"
#include "support/ChildProcess.h"
#include "support/ScopedHook.h"
#include "support/TableRows.h"

#include <QRegularExpression>

#include <functional>

namespace zrv::test {
namespace {

// The other copy: the administrator at another desk does one thing through
// the administration windows, then says every message it was shown:
//   "pravo G P"  clears right P of the group G in the rights editor
//   "skupina G"  removes the group G in the groups window
//   "typ T"      removes the evaluation type T (from 1) in the scales window
//   "tabulka"    renames the groups table, so that no right can be read
ZRV_CHILD_ROLE(spravce) {
    MemorySettingsStore settings;
    ScriptedDialogs dialogs;
    Context ctx(settings, dialogs);
    ctx.st.db = Database::open(args.at(0), defaultDatabasePassword());
    logInAdministrator(ctx.st);
    registerShellForms(ctx);
    registerSecurityForms(ctx);
    registerHodnoceniForms(ctx);
    const QString what = args.at(1);
    if (what == QLatin1String("tabulka")) {
        ctx.st.db->execute(QStringLiteral("ALTER TABLE skupiny RENAME TO skupiny_jinde"));
    } else if (what == QLatin1String("typ")) {
        auto* scales = dynamic_cast<frmHodnoceni*>(ctx.forms.show(frmHodnoceni::kName));
        if (!scales) return 5;
        scales->tbsHodnoceni.userSelect(args.at(2).toInt() - 1);
        scales->cmdRem.userClick();
        scales->cmdUlozit.userClick();
    } else {
        auto* groups = dynamic_cast<frmAdmiSkupina*>(ctx.forms.show(frmAdmiSkupina::kName));
        if (!groups) return 2;
        const int entry = int(groups->lstSkupiny.items().indexOf(args.at(2)));
        if (entry < 0) return 3;
        groups->lstSkupiny.userPick(entry);
        if (what == QLatin1String("pravo")) {
            ctx.st.NovaSkupina = false;
            auto* editor = dynamic_cast<frmAdmiPrav*>(ctx.forms.show(frmAdmiPrav::kName));
            if (!editor) return 4;
            editor->box(Right(args.at(3).toInt()))->userClick();
            editor->cmdOk.userClick();
        } else {
            dialogs.expectMessage(QStringLiteral("Opravdu chcete odebrat skupinu"), Answer::Yes, true);
            groups->cmdOdebrat.userClick();
        }
    }
    QStringList shown;
    for (const Message& m : dialogs.messages())
        shown << m.text;
    say(QStringLiteral("messages:") + shown.join(QLatin1Char('|')));
    return 0;
}

// The user "eva" of the group "sklad", which may modify every part of a
// kvarel, the centres and own settings; the centre "Dílna" is used by
// kvarel 1, and the own setting "Moje" holds the code lists of an earlier
// day. The administrator is logged in until a case logs eva in.
class Program : public LoggedInBench<> {
public:
    Program() {
        ctx.st.NastCis = QStringLiteral("moje");
        ctx.st.NastHod = QStringLiteral("doporučené");
        ctx.st.KvarCombaAktivni = true;
        ctx.st.HodnComboAktivni = true;
        grantRecordRights(ctx.st);
        registerShellForms(ctx);
        registerSecurityForms(ctx);
        registerSettingsForms(ctx);
        registerCodeListForms(ctx);
        registerKvarelForms(ctx);
        registerTaskForms(ctx);
        registerHodnoceniForms(ctx);
        registerHodnoceniVForms(ctx);
        ctx.forms.registerForm(QStringLiteral("frmKvarelyGrid"), [] { return std::make_unique<OverviewStandIn>(); });
        ctx.forms.show(MDIKvarely::kName);

        QString prava(64, QLatin1Char('0'));
        for (Right r : {Right::ModifyItem, Right::ModifyEvaluation, Right::ModifyRegulationEntries,
                        Right::ModifyProgramme, Right::ModifyTasks, Right::ModifyNotes, Right::ModifyDocuments,
                        Right::ViewCentres, Right::ModifyCentres, Right::OwnSettings, Right::Scales, Right::Algorithms})
            prava[position(r) - 1] = QLatin1Char('1');
        db().execute(QStringLiteral("INSERT INTO skupiny (skupina, prava) VALUES ('sklad', ?)"), {prava});
        db().execute(QStringLiteral("INSERT INTO uzivatele (uzivatel, heslo, skupina) VALUES ('eva', ?, 'sklad')"),
                     {hashPassword(QString())});
        db().execute(QStringLiteral(
            "INSERT INTO kvarely (id, stredisko, cinnost, slozka, kvarel, dopad, monitoring, vazba, hodnoceni1, "
            "hodnoceni2, hodnoceni3, klasifikace, poznamky, nuzivatel, ndatum) VALUES (1, 'Dílna', 'Údržba', "
            "'Voda', 'Únik oleje', 'Znečištění', 'Měsíčně', 0, 'často', 'budoucnost', 'závažná', 240, 'stará', "
            "'tvurce', '2001-03-05')"));
        db().execute(
            QStringLiteral("INSERT INTO strediska (stredisko, nuzivatel, ndatum) "
                           "VALUES ('Dílna', 'tvurce', '2001-03-05')"));
        SettingParts lists;
        lists.lists.fill(true);
        writeSetting(db(), kOwnKind, QStringLiteral("Moje"), lists);
        db().execute(
            QStringLiteral("INSERT INTO strediska (stredisko, nuzivatel, ndatum) "
                           "VALUES ('Sklad', 'tvurce', '2001-03-05')"));
    }

    void logInEva() { ctx.st.AktUzivatel = QStringLiteral("eva"); }
    // The record window on kvarel 1, opened as the overview's popup does.
    frmKvarely* openKvarel(const QString& action) {
        auto* overview = show<OverviewStandIn>(QStringLiteral("frmKvarelyGrid"));
        overview->grdKvar.setSize(2, 2);
        overview->grdKvar.setText(1, 0, QStringLiteral("1"));
        overview->grdKvar.setCurrent(1, 1);
        ctx.st.KvarAkce = action;
        return show<frmKvarely>(frmKvarely::kName);
    }
    template <typename F>
    F* show(const QString& name) {
        return dynamic_cast<F*>(ctx.forms.show(name));
    }
    frmNastaveni* settingsWindow() {
        logInEva();
        ctx.st.RezimNastaveni = QStringLiteral("vlastni");
        auto* w = show<frmNastaveni>(frmNastaveni::kName);
        if (w) w->chkCiselnikyVse.userClick();
        return w;
    }
    // The other copy's moment as this copy's write transaction begins.
    ScopedHook<void()> writeBegins{Database::beforeWriteLockForTest};

    // Kvarel 1 column by column (no value and the empty text alike, as a
    // save stores a field it leaves as loaded), then its regulation entries
    // and its tasks, and the number of kvarely: one line each.
    QString kvarelState() {
        const Rows row = db().query(QStringLiteral("SELECT * FROM kvarely WHERE id = 1"));
        QString out;
        for (int c = 0; c < row.columns().size(); ++c)
            out += row.columns().at(c) + QLatin1Char('=') + (row.isEmpty() ? QString() : row.value(0, c).toString()) +
                   QLatin1Char('\n');
        return out + tableRows(db(), {"legislativa", "ukoly"}) + QStringLiteral("kvarely: %1\n").arg(kvarelCount());
    }
    // A regulation entry of kvarel 1, as a save stores it.
    void addRegulationEntry() {
        db().execute(
            QStringLiteral("INSERT INTO legislativa (id_kvarelu, predpis, paragraf, odstavec, pozadavek) "
                           "VALUES (1, 'Zákon', '5 ', 'a ', 'třídit odpad ')"));
    }
    int kvarelCount() { return db().scalar(QStringLiteral("SELECT count(*) FROM kvarely")).toInt(); }
    // kvarelState() just before the command, and the day then.
    QString before;
    QDate day;

    QVariant kvarelField(const char* column) {
        return db().scalar(QStringLiteral("SELECT %1 FROM kvarely WHERE id = 1").arg(QLatin1String(column)));
    }

    // The rows of every table these commands write, the groups aside (the
    // other copy's), for "nothing was written".
    QString contents() {
        return tableRows(db(), {"kvarely", "legislativa", "ukoly", "uzivatele", "strediska", "nastavenic", "nastavenih",
                                "nastaveniv", "hodnoceni", "vypocet"});
    }
};

// The window a case works in and the button that runs its command.
struct Command {
    QString window;
    Button* button = nullptr;
};

using Meanwhile = std::function<void()>;

// The other copy acts while the question that contains `text` is asked.
std::function<void(Program&, const Meanwhile&)> duringQuestion(const char* text, Answer answer) {
    return [text, answer](Program& p, const Meanwhile& meanwhile) {
        p.dialogs.whileAsked = [text, meanwhile](const Message& m) {
            if (m.text.contains(QString::fromUtf8(text))) meanwhile();
        };
        p.dialogs.expectMessage(QString::fromUtf8(text), answer, true);
    };
}

// The other copy acts while the modal dialog is open; then the user names
// the setting (typed into the name dialog, picked in the choice dialog), OK.
std::function<void(Program&, const Meanwhile&)> duringSettingDialog(const QString& dialog) {
    return [dialog](Program& p, const Meanwhile& meanwhile) {
        p.dialogs.expectModal(dialog, [meanwhile](Form& f) {
            meanwhile();
            if (auto* name = dynamic_cast<frmNastaveniNazev*>(&f)) {
                name->txtNazevNastaveni.userEdit(QStringLiteral("Nová"));
                name->cmdOK.userClick();
            } else if (auto* choice = dynamic_cast<frmNastaveniVyber*>(&f)) {
                choice->cmbNazevNastaveni.userPick(int(choice->cmbNazevNastaveni.items().indexOf("Moje")));
                choice->cmdOK.userClick();
            }
        });
    };
}

// The other copy acts while the window stands open, before the button.
void beforeThePress(Program&, const Meanwhile& meanwhile) { meanwhile(); }

// The other copy acts after the press, as the save's write transaction
// begins and before it takes the lock: what the save read before its
// transaction is then out of date, every time.
void asTheWriteBegins(Program& p, const Meanwhile& meanwhile) { p.writeBegins.set(meanwhile); }

// The user names the setting in the dialog as above, and the other copy acts
// only as the write transaction begins.
std::function<void(Program&, const Meanwhile&)> settingDialogThenWriteBegins(const QString& dialog) {
    return [dialog](Program& p, const Meanwhile& meanwhile) {
        duringSettingDialog(dialog)(p, [] {});
        asTheWriteBegins(p, meanwhile);
    };
}

const QString kSettingRefusal = QStringLiteral("Nemáte oprávnění k této akci !");

// The commands of the cases, each made ready for its press as eva.

// The centre "Dílna" renamed to "Dílny" in its edit window.
Command renameCentre(Program& p) {
    const CodeList& centres = codeLists()[0];
    p.logInEva();
    auto* list = p.show<CodeListGridForm>(centres.listForm);
    list->grid.userSelect(1, 1);
    p.ctx.st.*centres.action = QStringLiteral("upravit");
    auto* edit = p.show<CodeListEditForm>(centres.editForm);
    edit->txtPolozka.userEdit(QStringLiteral("Dílny"));
    return Command{centres.editForm, &edit->cmdUlozit};
}

// Kvarel 1 gets a fulfilment date, which brings the question of the
// unfulfilled copy, and, with `note`, a note.
std::function<Command(Program&)> editKvarel(bool note) {
    return [note](Program& p) {
        p.logInEva();
        auto* w = p.openKvarel(QStringLiteral("upravit"));
        if (note) w->txtPoznamky.userEdit(QStringLiteral("nová"));
        w->medSplneno.setText(QStringLiteral("01.02.2030"));
        return Command{frmKvarely::kName, &w->cmdUlozit};
    };
}

// The settings window in own mode with "Číselníky" checked.
std::function<Command(Program&)> settingsButton(Button frmNastaveni::*button) {
    return [button](Program& p) {
        auto* w = p.settingsWindow();
        return Command{frmNastaveni::kName, &(w->*button)};
    };
}

// The algorithm editor: slot 1 emptied, slot 2 "VYS*ZAV" chosen.
Command editAlgorithm(Program& p) {
    p.logInEva();
    auto* w = p.show<frmHodnoceniV>(frmHodnoceniV::kName);
    w->txtVypocet(1).setText(QStringLiteral(" "));
    w->txtVypocet(2).setText(QStringLiteral("VYS*ZAV"));
    w->optVypocet(2).userClick();
    return Command{frmHodnoceniV::kName, &w->cmdUlozit};
}

// The scales window: the first grade of the first type renamed.
Command editScales(Program& p) {
    p.logInEva();
    auto* w = p.show<frmHodnoceni>(frmHodnoceni::kName);
    TextBox& box = w->txtPopis(HodnoceniModel::cr(1, 1));
    box.userGotFocus();
    box.userEdit(QStringLiteral("Zřídka"));
    box.userLostFocus();
    return Command{frmHodnoceni::kName, &w->cmdUlozit};
}

// A new task of kvarel 1, its record window open (the edit left unsaved).
Command addTask(Program& p) {
    editKvarel(false)(p);
    p.ctx.st.UkolAkce = QStringLiteral("novy");
    auto* task = p.show<frmUkoly>(frmUkoly::kName);
    task->txtUkol.userEdit(QStringLiteral("nový úkol"));
    task->medTermin.userEdit(QStringLiteral("15.07.2030"));
    return Command{frmUkoly::kName, &task->cmdUlozit};
}

// The record window on kvarel 1, to be deleted, with a regulation entry and
// a task that would go with it.
Command deleteKvarel(Program& p) {
    p.logInEva();
    p.addRegulationEntry();
    p.db().execute(
        QStringLiteral("INSERT INTO ukoly (id_kvarelu, termin, zodpovida, ukol) "
                       "VALUES (1, '2030-07-15', 'Novák', 'vyčistit jímku')"));
    auto* w = p.openKvarel(QStringLiteral("vymazat"));
    return Command{frmKvarely::kName, &w->cmdUlozit};
}

TEST(TakenMeanwhile, TheWriteAfterTheAnswerJudgesTheFileAsItIsThen) {
    const CodeList& centres = codeLists()[0];
    const auto copyQuestion = duringQuestion("nesplněnou", Answer::Yes);
    const QString programmeRight = QString::number(position(Right::ModifyProgramme));
    const QString settingsRight = QString::number(position(Right::OwnSettings));
    const QString algorithmRight = QString::number(position(Right::Algorithms));
    const QString scalesRight = QString::number(position(Right::Scales));
    const QString tasksRight = QString::number(position(Right::ModifyTasks));
    // Kvarel 1 with a target, a document and a regulation entry stored; the
    // window edits it in the part under test and, besides, in the notes (or,
    // when the notes are under test, in the target), as eva.
    using PartEdit = std::function<void(Program&, frmKvarely&)>;
    const auto editPart = [](const PartEdit& edit, bool notesUnderTest) {
        return [edit, notesUnderTest](Program& p) {
            p.logInEva();
            p.db().execute(QStringLiteral("UPDATE kvarely SET cil = 'cíl', dokumenty = 'a.doc#' WHERE id = 1"));
            p.db().execute(QStringLiteral("INSERT INTO predpisy (predpis) VALUES ('Zákon')"));
            p.addRegulationEntry();
            auto* w = p.openKvarel(QStringLiteral("upravit"));
            edit(p, *w);
            if (notesUnderTest)
                w->txtCil.userEdit(QStringLiteral("nový cíl"));
            else
                w->txtPoznamky.userEdit(QStringLiteral("nová"));
            p.before = p.kvarelState();
            p.day = QDate::currentDate();
            return Command{frmKvarely::kName, &w->cmdUlozit};
        };
    };
    // What such an edit stored: everything as before but the other edit and
    // the mark of eva's change; the part under test, in particular, as stored.
    const auto onlyTheOtherEditWritten = [](bool notesUnderTest) {
        return [notesUnderTest](Program& p) {
            QString expected = p.before;
            const auto set = [&expected](const QString& column, const QString& value) {
                const QRegularExpression line(QStringLiteral("^%1=.*$").arg(column),
                                              QRegularExpression::MultilineOption);
                ASSERT_TRUE(expected.contains(line)) << column.toStdString();
                expected.replace(line, column + QLatin1Char('=') + value);
            };
            if (notesUnderTest)
                set(QStringLiteral("cil"), QStringLiteral("nový cíl"));
            else
                set(QStringLiteral("poznamky"), QStringLiteral("nová"));
            set(QStringLiteral("muzivatel"), QStringLiteral("eva"));
            // The day of the save: the day the command began, or the next
            // one should it have run past midnight.
            const QString day = p.kvarelField("mdatum").toString();
            EXPECT_TRUE(day == p.day.toString(Qt::ISODate) || day == p.day.addDays(1).toString(Qt::ISODate))
                << day.toStdString();
            set(QStringLiteral("mdatum"), day);
            EXPECT_EQ(p.kvarelState().toStdString(), expected.toStdString());
        };
    };
    const auto partRight = [](Right r) { return QStringList{"pravo", "sklad", QString::number(position(r))}; };

    const struct {
        const char* label;
        QStringList otherCopy;
        std::function<Command(Program&)> open;
        std::function<void(Program&, const Meanwhile&)> meanwhile;
        QString shown;                               // the one message after it, contained; empty: none
        bool staysOpen;                              // else the window closed
        std::function<void(Program&)> written = {};  // what was written; none: nothing
    } cases[] = {
        {"code-list rename, its right taken",
         {"pravo", "sklad", QString::number(position(centres.modifyRight))},
         renameCentre,
         duringQuestion("Změna střediska bude provedena", Answer::Yes),
         QStringLiteral("Nemáte oprávnění měnit tento číselník !"),
         true},
        {"code-list rename, rights unreadable",
         {"tabulka"},
         renameCentre,
         duringQuestion("Změna střediska bude provedena", Answer::Yes),
         QStringLiteral("Řádek nebyl vložen z důvodu chyby:"),
         true},
        {"own setting saved, its right taken",
         {"pravo", "sklad", settingsRight},
         settingsButton(&frmNastaveni::cmdUlozit),
         duringSettingDialog(frmNastaveniNazev::kName),
         kSettingRefusal,
         true},
        {"own setting saved, rights unreadable",
         {"tabulka"},
         settingsButton(&frmNastaveni::cmdUlozit),
         duringSettingDialog(frmNastaveniNazev::kName),
         QStringLiteral("Nastavení se nepodařilo uložit."),
         true},
        {"own setting restored, its right taken",
         {"pravo", "sklad", settingsRight},
         settingsButton(&frmNastaveni::cmdObnovit),
         duringSettingDialog(frmNastaveniVyber::kName),
         kSettingRefusal,
         true},
        {"own setting deleted, its right taken",
         {"pravo", "sklad", settingsRight},
         settingsButton(&frmNastaveni::cmdVymaz),
         duringSettingDialog(frmNastaveniVyber::kName),
         kSettingRefusal,
         true},
        {"user added to a group removed meanwhile",
         {"skupina", "users"},
         [](Program& p) {
             auto* add = p.show<frmUzivateleAdd>(frmUzivateleAdd::kName);
             add->txtLogin.userEdit(QStringLiteral("jan"));
             add->cboSkupina.userPick(int(add->cboSkupina.items().indexOf(QStringLiteral("users"))));
             return Command{frmUzivateleAdd::kName, &add->cmdUlozit};
         },
         beforeThePress,
         QString(),
         true},
        // A part whose right is gone keeps what is stored, as at a press
        // without the right, and so asks for no copy; the parts still
        // allowed are written.
        {"kvarel edit, the right of one part taken",
         {"pravo", "sklad", programmeRight},
         editKvarel(true),
         copyQuestion,
         QString(),
         false,
         [](Program& p) {
             EXPECT_EQ(p.kvarelField("poznamky").toString(), QStringLiteral("nová"));
             EXPECT_TRUE(p.kvarelField("splneno").isNull());
             EXPECT_EQ(p.kvarelField("muzivatel").toString(), QStringLiteral("eva"));
             EXPECT_EQ(p.db().scalar(QStringLiteral("SELECT count(*) FROM kvarely")).toInt(), 1);
         }},
        {"kvarel edit, the right of the only part changed taken",
         {"pravo", "sklad", programmeRight},
         editKvarel(false),
         copyQuestion,
         QString(),
         false},
        {"kvarel edit, rights unreadable",
         {"tabulka"},
         editKvarel(true),
         copyQuestion,
         QStringLiteral("Řádek nebyl vložen z důvodu chyby:"),
         true},
        // The slots stay as stored; the other copy did remove the type.
        {"algorithm saved, an abbreviation it uses removed",
         {"typ", "3"},
         editAlgorithm,
         asTheWriteBegins,
         QStringLiteral("Nesoulad vzorce a hodnocení pro aloritmus č.2"),
         true,
         [](Program& p) {
             const Rows slots = p.db().query(QStringLiteral("SELECT actual, algoritmus FROM vypocet ORDER BY cr"));
             ASSERT_EQ(slots.count(), 5);
             EXPECT_EQ(slots.value(0, 0).toString() + slots.value(0, 1).toString(), QStringLiteral("TVYS+PUS+ZAV"));
             EXPECT_EQ(slots.value(1, 0).toString() + slots.value(1, 1).toString(), QStringLiteral("F "));
             EXPECT_EQ(p.db().scalar(QStringLiteral("SELECT count(*) FROM hodnoceni WHERE popis = 'ZAV'")).toInt(), 0);
         }},
        {"algorithm saved, its right taken",
         {"pravo", "sklad", algorithmRight},
         editAlgorithm,
         asTheWriteBegins,
         QStringLiteral("Nemáte oprávnění měnit algoritmy výpočtu !"),
         true},
        {"algorithm saved, rights unreadable",
         {"tabulka"},
         editAlgorithm,
         asTheWriteBegins,
         QStringLiteral("Algoritmy nebyly uloženy"),
         true},
        {"scales saved, the right taken",
         {"pravo", "sklad", scalesRight},
         editScales,
         asTheWriteBegins,
         QStringLiteral("Nemáte oprávnění měnit hodnocení !"),
         true},
        {"scales saved, rights unreadable",
         {"tabulka"},
         editScales,
         asTheWriteBegins,
         QStringLiteral("Hodnocení se nepodařilo uložit"),
         true},
        {"task saved, the right taken",
         {"pravo", "sklad", tasksRight},
         addTask,
         asTheWriteBegins,
         QStringLiteral("Nemáte oprávnění měnit dílčí úkoly !"),
         true},
        {"task saved, rights unreadable",
         {"tabulka"},
         addTask,
         asTheWriteBegins,
         QStringLiteral("Dílčí úkol se nepodařilo uložit"),
         true},
        // The choice is made, and the right is still there when the dialog
        // closes; it goes while the restore waits for the write lock.
        {"own setting restored, its right taken as the write begins",
         {"pravo", "sklad", settingsRight},
         settingsButton(&frmNastaveni::cmdObnovit),
         settingDialogThenWriteBegins(frmNastaveniVyber::kName),
         kSettingRefusal,
         true},
        // Each part whose right goes while the save waits for the write lock
        // keeps what is stored; the save is made again without it, and the
        // other edit is written.
        {"kvarel edit, the item's right taken as the write begins", partRight(Right::ModifyItem),
         editPart([](Program&, frmKvarely& w) { w.txtKvarel.userEdit(QStringLiteral("Únik nafty")); }, false),
         asTheWriteBegins, QString(), false, onlyTheOtherEditWritten(false)},
        {"kvarel edit, the evaluation's right taken as the write begins", partRight(Right::ModifyEvaluation),
         editPart(
             [](Program&, frmKvarely& w) {
                 ComboBox& grade = *w.cmbHodnoceni[1];
                 grade.userPick(int(grade.items().indexOf(QStringLiteral("vůbec"))));
                 ASSERT_EQ(grade.text(), QStringLiteral("vůbec"));
             },
             false),
         asTheWriteBegins, QString(), false, onlyTheOtherEditWritten(false)},
        {"kvarel edit, the regulation entries' right taken as the write begins",
         partRight(Right::ModifyRegulationEntries),
         editPart(
             [](Program&, frmKvarely& w) {
                 w.selectTab(3);
                 w.txtPozadavek.userEdit(QStringLiteral("třídit a vážit odpad"));
             },
             false),
         asTheWriteBegins, QString(), false, onlyTheOtherEditWritten(false)},
        {"kvarel edit, the programme's right taken as the write begins", partRight(Right::ModifyProgramme),
         editPart([](Program&, frmKvarely& w) { w.txtCil.userEdit(QStringLiteral("nový cíl")); }, false),
         asTheWriteBegins, QString(), false, onlyTheOtherEditWritten(false)},
        // The tasks are written by the task window as they are edited, never
        // by the save: the task stands as stored, the edit is written whole.
        {"kvarel edit, the tasks' right taken as the write begins", partRight(Right::ModifyTasks),
         editPart(
             [](Program& p, frmKvarely&) {
                 p.ctx.st.UkolAkce = QStringLiteral("novy");
                 auto* task = p.show<frmUkoly>(frmUkoly::kName);
                 task->txtUkol.userEdit(QStringLiteral("vyčistit jímku"));
                 task->medTermin.userEdit(QStringLiteral("15.07.2030"));
                 task->cmdUlozit.userClick();
                 ASSERT_EQ(p.db().scalar(QStringLiteral("SELECT count(*) FROM ukoly WHERE id_kvarelu = 1")).toInt(), 1);
             },
             false),
         asTheWriteBegins, QString(), false, onlyTheOtherEditWritten(false)},
        {"kvarel edit, the notes' right taken as the write begins", partRight(Right::ModifyNotes),
         editPart([](Program&, frmKvarely& w) { w.txtPoznamky.userEdit(QStringLiteral("nová")); }, true),
         asTheWriteBegins, QString(), false, onlyTheOtherEditWritten(true)},
        {"kvarel edit, the documents' right taken as the write begins", partRight(Right::ModifyDocuments),
         editPart([](Program&, frmKvarely& w) { w.lstDokumenty.addItem(QStringLiteral("b.doc")); }, false),
         asTheWriteBegins, QString(), false, onlyTheOtherEditWritten(false)},
        {"kvarel deleted, a part's right taken as the write begins", partRight(Right::ModifyTasks), deleteKvarel,
         asTheWriteBegins, QStringLiteral("Nemáte oprávnění kvarel vymazat !"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        Program p;
        const Command command = c.open(p);
        ASSERT_TRUE(command.button);
        ASSERT_TRUE(p.dialogs.done());
        bool acted = false;
        c.meanwhile(p, [&] {
            if (acted) return;
            acted = true;
            auto other = startChild(QStringLiteral("spravce"), QStringList{p.db().path()} + c.otherCopy);
            const QStringList out = finish(*other);
            ASSERT_EQ(other->exitCode(), 0) << out.join('\n').toStdString();
            const QString asked = c.otherCopy.at(0) == QLatin1String("skupina")
                                      ? QStringLiteral("Opravdu chcete odebrat skupinu : 'users' ?")
                                      : QString();
            EXPECT_EQ(out, QStringList{QStringLiteral("messages:") + asked});
        });
        if (!c.shown.isEmpty()) p.dialogs.expectMessage(c.shown, Answer::Ok, true);
        const QString before = p.contents();
        // Any message not scripted fails the case.
        command.button->userClick();
        p.writeBegins.clear();
        EXPECT_TRUE(acted);
        EXPECT_TRUE(p.dialogs.done());
        EXPECT_EQ(p.ctx.forms.isLoaded(command.window), c.staysOpen);
        if (c.otherCopy.at(0) == QLatin1String("pravo")) {
            // The other copy did take the right.
            EXPECT_FALSE(hasRight(p.ctx.st, Right(c.otherCopy.at(2).toInt())));
        }
        if (c.written)
            c.written(p);
        else
            EXPECT_EQ(p.contents().toStdString(), before.toStdString());
    }
}

// The rights a write reads again in its transaction are its own: with those
// alone in eva's group, and nothing taken meanwhile, each write goes through.
TEST(TakenMeanwhile, EachWriteGoesThroughWithItsOwnRightsAlone) {
    const auto noQuestion = [](Program&, const Meanwhile&) {};
    const QList<Right> parts = {Right::ModifyItem,      Right::ModifyEvaluation, Right::ModifyRegulationEntries,
                                Right::ModifyProgramme, Right::ModifyTasks,      Right::ModifyNotes,
                                Right::ModifyDocuments};
    const struct {
        const char* label;
        QList<Right> rights;
        std::function<Command(Program&)> open;
        std::function<void(Program&, const Meanwhile&)> answers;
        bool staysOpen = false;  // else the window closed
    } cases[] = {
        {"code-list rename",
         {codeLists()[0].modifyRight},
         renameCentre,
         duringQuestion("Změna střediska bude provedena", Answer::Yes)},
        {"own setting saved",
         {Right::OwnSettings},
         settingsButton(&frmNastaveni::cmdUlozit),
         duringSettingDialog(frmNastaveniNazev::kName)},
        {"own setting restored",
         {Right::OwnSettings},
         settingsButton(&frmNastaveni::cmdObnovit),
         duringSettingDialog(frmNastaveniVyber::kName)},
        {"own setting deleted",
         {Right::OwnSettings},
         settingsButton(&frmNastaveni::cmdVymaz),
         duringSettingDialog(frmNastaveniVyber::kName),
         true},
        {"algorithm saved", {Right::Algorithms}, editAlgorithm, noQuestion},
        {"scales saved", {Right::Scales}, editScales, noQuestion},
        {"task saved", {Right::ModifyTasks}, addTask, noQuestion},
        // Only the note is the notes' part; the fulfilment date stays.
        {"kvarel edit", {Right::ModifyNotes}, editKvarel(true), noQuestion},
        {"kvarel deleted", parts, deleteKvarel, noQuestion},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        Program p;
        QString prava(64, QLatin1Char('0'));
        for (Right r : c.rights)
            prava[position(r) - 1] = QLatin1Char('1');
        p.db().execute(QStringLiteral("UPDATE skupiny SET prava = ? WHERE skupina = 'sklad'"), {prava});
        const Command command = c.open(p);
        ASSERT_TRUE(command.button);
        ASSERT_TRUE(p.dialogs.done());
        c.answers(p, [] {});
        const QString before = p.contents();
        // Any message not scripted fails the case.
        command.button->userClick();
        EXPECT_TRUE(p.dialogs.done());
        EXPECT_EQ(p.ctx.forms.isLoaded(command.window), c.staysOpen);
        EXPECT_NE(p.contents().toStdString(), before.toStdString());
    }
}

}  // namespace
}  // namespace zrv::test
