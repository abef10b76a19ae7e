// The small windows of the shell: About, the documents folder, the calendar
// with its date check, and the progress window of the export.
#include "common/Dates.h"
#include "shell/frmAbout.h"
#include "shell/frmAnimCopy.h"
#include "shell/frmKalendar.h"
#include "shell/frmNastDoc.h"

#include "ShellFixture.h"

#include <QDir>

namespace zrv {
namespace {

using test::ShellTest;

// A window of the register that owns date boxes.
class DateBoxWindow : public Form {
public:
    explicit DateBoxWindow(const QString& name) : Form(name) {}
    // Both windows carry both boxes. The targets use frmKvarely's two boxes and frmUkoly's
    // medTermin, so frmUkoly's medSplneno is only ever checked to be untouched.
    MaskedDateBox medTermin{this, QStringLiteral("medTermin")};
    MaskedDateBox medSplneno{this, QStringLiteral("medSplneno")};
};

class SmallWindowsTest : public ShellTest {
protected:
    // Both names are registered as DateBoxWindow before Main, so the calendar can find a box by
    // its window and name.
    SmallWindowsTest() {
        for (const char* w : {"frmKvarely", "frmUkoly"}) {
            const QString name = QString::fromLatin1(w);
            ctx.forms.registerForm(name, [name] { return std::make_unique<DateBoxWindow>(name); });
        }
        Main(ctx);
    }
    DateBoxWindow* dateWindow(const char* name) { return ctx.forms.find<DateBoxWindow>(QLatin1String(name)); }
    // show loads frmNastDoc if it is not loaded and returns it. qobject_cast gives null if the
    // name is bound to another class.
    frmNastDoc* openDocuments() { return qobject_cast<frmNastDoc*>(ctx.forms.show(frmNastDoc::kName)); }
    // Creates the folder under the temporary root and returns its path with native separators, the
    // form in which frmNastDoc reports paths.
    QString folder(const QString& relative) {
        QDir(dir.root()).mkpath(relative);
        return QDir::toNativeSeparators(QDir(dir.root()).filePath(relative));
    }
};

TEST_F(SmallWindowsTest, AboutShowsTitleVersionAndDescriptionAndHasNoSystemInformation) {
    mainWindow()->mnuKvarty.userClick();
    auto* about = ctx.forms.find<frmAbout>(frmAbout::kName);
    ASSERT_TRUE(about);
    EXPECT_EQ(about->caption(), "About ZRV");
    EXPECT_EQ(about->lblTitle.caption(), "ZRV");
    EXPECT_EQ(about->lblVersion.caption(), "Verze : 2.1.12");
    EXPECT_EQ(about->lblDescription.caption(),
              QStringLiteral("Aplikace Pelotrix zajišťuje sledování, ohodnocování a reportování "
                             "\u201Aenvironmentálních' kvarelů v rámci ZRV. "));
    // cmdOK is both the default and the cancel button, so Enter and Escape both close About.
    EXPECT_TRUE(about->cmdOK.isDefault() && about->cmdOK.isCancel());

    dialogs.expectMessage(QStringLiteral("System Information Is Unavailable At This Time"));
    about->cmdSysInfo.userClick();
    const Message& m = dialogs.messages().back();
    EXPECT_EQ(m.icon, Icon::None);
    EXPECT_EQ(m.buttons, Buttons::Ok);
    EXPECT_TRUE(m.title.isEmpty());  // the application title
    // The message from cmdSysInfo does not close About; only cmdOK does.
    EXPECT_TRUE(ctx.forms.isLoaded(frmAbout::kName));
    about->cmdOK.userClick();
    EXPECT_FALSE(ctx.forms.isLoaded(frmAbout::kName));
}

TEST_F(SmallWindowsTest, CalendarPicksWriteTheTargetBoxAndItsDateOnly) {
    ctx.forms.show(QStringLiteral("frmKvarely"));
    ctx.forms.show(QStringLiteral("frmUkoly"));
    const struct {
        const char* target;
        QDate picked;
        const char* window;
        const char* box;
        QDate AppState::*date;
        const char* text;
    } cases[] = {
        {"termin", QDate(2002, 3, 5), "frmKvarely", "medTermin", &AppState::DatumTermin, "05.03.2002"},
        {"splneno", QDate(2010, 11, 30), "frmKvarely", "medSplneno", &AppState::DatumSplneno, "30.11.2010"},
        {"dilci", QDate(2003, 12, 25), "frmUkoly", "medTermin", &AppState::DatumDilci, "25.12.2003"},
        {"termin", QDate(), "frmKvarely", "medTermin", &AppState::DatumTermin, "__.__.____"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        AppState& st = ctx.st;
        // Before each case all three dates are set to 1.1.1999 and every box is emptied to
        // kEmptyDateMask, so any write outside the target shows up.
        st.DatumTermin = st.DatumSplneno = st.DatumDilci = QDate(1999, 1, 1);
        for (const char* w : {"frmKvarely", "frmUkoly"})
            for (MaskedDateBox* b : dateWindow(w)->findChildren<MaskedDateBox*>())
                b->setText(kEmptyDateMask);
        // The box text passed in is "01.01.1999", yet the pick must write the picked date, not the
        // preset one.
        openCalendar(ctx, QString::fromLatin1(c.target), QStringLiteral("01.01.1999"), true);
        auto* calendar = ctx.forms.find<frmKalendar>(frmKalendar::kName);
        ASSERT_TRUE(calendar);
        calendar->cldDatum.userPick(c.picked);
        EXPECT_TRUE(ctx.forms.isLoaded(frmKalendar::kName));  // stays open after a pick
        EXPECT_EQ(st.*c.date, c.picked);
        // Every other box and date variable is untouched.
        for (const char* w : {"frmKvarely", "frmUkoly"})
            for (MaskedDateBox* b : dateWindow(w)->findChildren<MaskedDateBox*>()) {
                // The target is found by both window and box name. For example, "dilci" writes
                // frmUkoly's medTermin, while frmKvarely's medTermin stays masked.
                const bool target = QLatin1String(w) == QLatin1String(c.window) && b->objectName() == c.box;
                EXPECT_EQ(b->text(), target ? QString::fromLatin1(c.text) : kEmptyDateMask) << w;
            }
        for (QDate AppState::*d : {&AppState::DatumTermin, &AppState::DatumSplneno, &AppState::DatumDilci}) {
            if (d != c.date) {
                EXPECT_EQ(st.*d, QDate(1999, 1, 1));
            }
        }
    }
}

TEST_F(SmallWindowsTest, APickForAnUnknownTargetOrAClosedWindowChangesNothing) {
    ctx.forms.show(QStringLiteral("frmKvarely"));
    // Targets match exactly: "Termin" with a capital, an empty name and "termin " with a space all
    // leave the box and the date alone.
    for (const char* target : {"Termin", "", "termin "}) {
        openCalendar(ctx, QString::fromLatin1(target), kEmptyDateMask, true);
        ctx.forms.find<frmKalendar>(frmKalendar::kName)->cldDatum.userPick(QDate(2002, 3, 5));
        EXPECT_EQ(dateWindow("frmKvarely")->medTermin.text(), kEmptyDateMask) << target;
        EXPECT_TRUE(ctx.st.DatumTermin.isNull());
    }
    // The partial-task window is not open: its box and date stay as they were.
    openCalendar(ctx, QStringLiteral("dilci"), kEmptyDateMask, false);
    ctx.forms.find<frmKalendar>(frmKalendar::kName)->cldDatum.userPick(QDate(2002, 3, 5));
    EXPECT_TRUE(ctx.st.DatumDilci.isNull());
}

// openCalendar stores the target in KalendarCil and presets cldDatum from the box text. A complete
// date is taken as is. With the flag, an empty or partial box gives today; without it, an empty
// box or an impossible date such as 31.02.2002 gives a null date.
TEST_F(SmallWindowsTest, OpeningPresetsTheBoxsDateOrTodayWhenAPartIsZero) {
    const QDate today = QDate::currentDate();
    const struct {
        const char* text;
        bool todayWhenIncomplete;
        QDate expected;
    } cases[] = {
        {"05.03.2002", true, QDate(2002, 3, 5)}, {"__.__.____", true, today},    {"05.03.____", true, today},
        {"__.__.____", false, QDate()},          {"31.02.2002", false, QDate()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        openCalendar(ctx, QStringLiteral("splneno"), QString::fromLatin1(c.text), c.todayWhenIncomplete);
        EXPECT_EQ(ctx.st.KalendarCil, "splneno");
        EXPECT_EQ(ctx.forms.find<frmKalendar>(frmKalendar::kName)->cldDatum.value(), c.expected);
    }
}

TEST_F(SmallWindowsTest, TheCalendarHoldsOnlyRealDatesAndTheDateCheckSeesEveryOther) {
    const struct {
        int16_t day, month, year;
        QDate held;
    } parts[] = {
        {5, 3, 2002, QDate(2002, 3, 5)},
        {29, 2, 2000, QDate(2000, 2, 29)},
        {0, 0, 0, QDate()},
        {31, 2, 2002, QDate()},
        {29, 2, 1900, QDate()},
        {5, 13, 2002, QDate()},
        {0, 3, 2002, QDate()},
        {1, 1, 1752, QDate()},
        {5, 3, 0, QDate()},
    };
    Form form(QStringLiteral("frmKalendar"));
    MonthCalendar cal(&form, QStringLiteral("cldDatum"));
    // The parts are set one at a time. value is a date only when all three form a real date:
    // 29.2.2000 holds, but 29.2.1900, month 13, day 0, year 1752 and year 0 give a null date.
    for (const auto& p : parts) {
        SCOPED_TRACE(QStringLiteral("%1.%2.%3").arg(p.day).arg(p.month).arg(p.year).toStdString());
        cal.setParts({27, 9, 2011});  // the date held before does not matter
        cal.setDay(p.day);
        cal.setMonth(p.month);
        cal.setYear(p.year);
        EXPECT_EQ(cal.value(), p.held);
        const bool readsBack = cal.day() == p.day && cal.month() == p.month && cal.year() == p.year;
        const bool none = p.day == 0 && p.month == 0 && p.year == 0;
        // The parts read back exactly as set when the held date is valid, or when all three parts
        // are zero. In every other case at least one part reads back differently.
        EXPECT_EQ(readsBack, p.held.isValid() || none);
    }

    const struct {
        const char* text;
        bool valid;
        QDate date;
    } boxes[] = {
        {"05.03.2002", true, QDate(2002, 3, 5)}, {"__.__.____", true, QDate()},
        {"5_.03.2002", true, QDate(2002, 3, 5)}, {"31.02.2002", false, QDate()},
        {"05.03.02__", false, QDate()},          {"05.__.2002", false, QDate()},
    };
    // The empty mask is valid with a null date. "5_.03.2002" reads as the 5th day. A part-filled
    // year, a missing month or 31.02 makes the text invalid.
    for (const auto& b : boxes) {
        const DateBoxCheck check = checkDateBoxText(QString::fromLatin1(b.text));
        EXPECT_EQ(check.valid, b.valid) << b.text;
        EXPECT_EQ(check.date, b.date) << b.text;
    }
}

TEST_F(SmallWindowsTest, DocumentsOkTakesTheOpenFolderAndStoresItOnlyWhenChanged) {
    const QString docs = folder(QStringLiteral("dokumenty"));
    const QString other = folder(QStringLiteral("dokumenty/smlouvy"));
    ctx.st.Dokumenty = docs;
    frmNastDoc* window = openDocuments();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->caption(), QStringLiteral("Aktuální cesta : ") + docs);
    EXPECT_EQ(window->dirDoc.path(), docs);
    // Storno closes the window without writing any setting.
    window->cmdStorno.userClick();
    EXPECT_TRUE(settings.written.isEmpty());

    const struct {
        QString stored;
        bool written;
    } cases[] = {{docs, false},
                 {QStringLiteral("  ") + docs + QStringLiteral(" "), false},
                 {docs.toUpper(), true},
                 {QString(), true}};
    // OK writes keys::dokumenty only when the stored value differs from the folder. Surrounding
    // spaces still count as equal; a change of case or an empty stored value does not.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        // The base class write seeds the value without adding it to written.
        settings.MemorySettingsStore::write(keys::dokumenty, c.stored);
        settings.written.clear();
        ctx.st.Dokumenty = docs;
        openDocuments()->cmdOK.userClick();
        EXPECT_FALSE(ctx.forms.isLoaded(frmNastDoc::kName));
        EXPECT_EQ(ctx.st.Dokumenty, docs);
        EXPECT_EQ(settings.written, c.written ? QStringList{keys::dokumenty} : QStringList());
        // When nothing is written, the stored value stays as seeded, spaces and all.
        EXPECT_EQ(settings.read(keys::dokumenty), c.written ? docs : c.stored);
    }

    // A folder only highlighted is not taken; the folder opened is.
    window = openDocuments();
    const auto& entries = window->dirDoc.entries();
    const int sub =
        int(std::find_if(entries.begin(), entries.end(), [&](const FolderList::Entry& e) { return e.path == other; }) -
            entries.begin());
    ASSERT_LT(sub, entries.size());
    // Highlighting the subfolder leaves dirDoc's path unchanged; only opening it moves the path to
    // the subfolder.
    window->dirDoc.userHighlight(sub);
    EXPECT_EQ(window->dirDoc.path(), docs);
    window->dirDoc.userOpen(sub);
    EXPECT_EQ(window->caption(), QStringLiteral("Aktuální cesta : ") + docs);  // not refreshed
    window->cmdOK.userClick();
    EXPECT_EQ(ctx.st.Dokumenty, other);
    EXPECT_EQ(settings.read(keys::dokumenty), other);
}

TEST_F(SmallWindowsTest, DocumentsWithAMissingOrNoFolderKeepWhatTheListsShow) {
    // A stored folder that is gone: OK takes the folder the list shows.
    ctx.st.Dokumenty = QDir(dir.root()).filePath(QStringLiteral("zmizela"));
    frmNastDoc* window = openDocuments();
    const QString shown = window->dirDoc.path();
    EXPECT_FALSE(shown.isEmpty());
    // For a stored folder that no longer exists, the list opens somewhere else, and OK stores that
    // other folder.
    EXPECT_NE(shown, QDir::toNativeSeparators(ctx.st.Dokumenty));
    window->cmdOK.userClick();
    EXPECT_EQ(ctx.st.Dokumenty, shown);

    // None stored: the caption names none and the lists keep their start.
    ctx.st.Dokumenty.clear();
    window = openDocuments();
    EXPECT_EQ(window->caption(), "Aktuální cesta : ");
    // With no folder stored, the list starts at the user's home folder.
    EXPECT_EQ(window->dirDoc.path(), QDir::toNativeSeparators(QDir::homePath()));

    // A folder that cannot be opened is refused in Czech; nothing changes.
    window->dirDoc.setPath(folder(QStringLiteral("pryc")));
    // The folder is set as the path and then removed, so opening it fails. The path stays at the
    // removed folder, and Storno leaves Dokumenty empty.
    QDir(dir.root()).rmdir(QStringLiteral("pryc"));
    dialogs.expectMessage(QStringLiteral("Složku"), Answer::Ok, true);
    window->dirDoc.userOpen(window->dirDoc.openIndex());
    EXPECT_EQ(window->dirDoc.path(), QDir::toNativeSeparators(QDir(dir.root()).filePath(QStringLiteral("pryc"))));
    window->cmdStorno.userClick();
    EXPECT_TRUE(ctx.st.Dokumenty.isEmpty());
}

TEST_F(SmallWindowsTest, DrivesAreTheMountedVolumesAndAPathBelongsToTheLongestRoot) {
    const QStringList drives = {"/", "/home", "/mnt/data"};
    EXPECT_EQ(frmNastDoc::driveOf(drives, QStringLiteral("/home/jan/doc")), "/home");
    // driveOf picks the longest drive that is either the path itself or its prefix followed by a
    // separator. "/homework" falls back to "/", because "/home" is not followed by "/" there.
    EXPECT_EQ(frmNastDoc::driveOf(drives, QStringLiteral("/homework")), "/");
    EXPECT_EQ(frmNastDoc::driveOf(drives, QStringLiteral("/mnt/data")), "/mnt/data");
    EXPECT_EQ(frmNastDoc::driveOf(drives, QString()), "");
    const QStringList mounted = frmNastDoc::mountedDrives();
    // The mounted volumes must include one that holds the temporary root.
    EXPECT_FALSE(frmNastDoc::driveOf(mounted, QDir::toNativeSeparators(dir.root())).isEmpty());
}

TEST_F(SmallWindowsTest, ProgressStornoOnlySetsTheFlagAndTheWindowOpensCentred) {
    auto* progress = qobject_cast<frmAnimCopy*>(ctx.forms.show(frmAnimCopy::kName));
    ASSERT_TRUE(progress);
    EXPECT_TRUE(progress->caption().isEmpty());
    EXPECT_EQ(progress->lblAdmi.caption(), "Popis");
    const Form* main = mainWindow();
    // The window opens centred on the main window: an 800-wide main window and a 300-wide window
    // give left 400 − 150 = 250.
    EXPECT_EQ(progress->left(), main->width() / 2 - progress->width() / 2);
    EXPECT_EQ(progress->top(), main->height() / 2 - progress->height() / 2);
    // Pressing Storno twice sets ExportStorno each time and leaves both the button and the window
    // as they were.
    for (int press = 0; press < 2; ++press) {
        progress->cmdStorno.userClick();
        EXPECT_TRUE(ctx.st.ExportStorno);
        EXPECT_TRUE(progress->cmdStorno.enabled());
        EXPECT_TRUE(ctx.forms.isLoaded(frmAnimCopy::kName));
    }
    // Closed by its driver, it opens afresh next time.
    progress->lblAdmi.setCaption(QStringLiteral("Probíhá export a formátování kvarelů."));
    ASSERT_TRUE(ctx.forms.unload(progress));
    // The caption was changed before unload. The next show makes a fresh window whose label reads
    // "Popis" again.
    EXPECT_EQ(qobject_cast<frmAnimCopy*>(ctx.forms.show(frmAnimCopy::kName))->lblAdmi.caption(), "Popis");
}

}  // namespace
}  // namespace zrv
