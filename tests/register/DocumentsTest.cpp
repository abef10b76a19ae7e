/*
 * Exercises a kvarel's document list: the stored form with each name ended by '#', the picker's
 * listing of the documents folder, the add and remove buttons acting on a list box, the refusals
 * and the opening of a chosen file. The fixture makes a folder inside the temporary directory,
 * points the settings at it and fills it with six empty files of mixed kinds and letter case. Each
 * add needs its picker answer queued with pick first, because the add button runs the picker as a
 * modal dialog. RecordingOpener takes the place of the context's opener for its lifetime, so
 * viewing only records paths and answers as told.
 */
#include "TaskFixture.h"
#include "common/DesktopOpener.h"
#include "register/frmDokumentyAdd.h"
#include "register/record/KvarelDocuments.h"

#include <QDir>
#include <QFile>

namespace zrv::test {

namespace {

// Records what would be opened; answers as a desktop with or without a
// program for the file.
class RecordingOpener : public DesktopOpener {
public:
    // Registers itself with the context, and the destructor registers nullptr, so the context is
    // never left holding this object after the test's scope ends.
    explicit RecordingOpener(Context& ctx) : ctx_(ctx) { ctx.setOpener(this); }
    ~RecordingOpener() override { ctx_.setOpener(nullptr); }
    void open(const QString& path, OpenOutcome done) override {
        opened << path;
        // Reports at once whether a program took the file; setting handles to false makes the
        // viewer get the same answer as a desktop with no program for the type.
        done(handles);
    }
    QStringList opened;
    bool handles = true;

private:
    Context& ctx_;
};

class DocumentsTest : public TaskTest {
protected:
    DocumentsTest() {
        folder = dir.path(QStringLiteral("dokumenty"));
        QDir().mkpath(folder);
        // The button functions read the folder from here; clearing it makes every one of them stop
        // with the missing-path message.
        ctx.st.Dokumenty = folder;
        // poznamka.txt is the one file the picker must leave out; the others differ in letter case
        // to show the kind check ignores it.
        for (const char* name : {"plan.pdf", "a.doc", "zprava.DOC", "tabulka.Xls", "poznamka.txt", "b.xls"})
            touch(QString::fromUtf8(name));
    }
    void touch(const QString& name) {
        QFile f(QDir(folder).filePath(name));
        // Opening for writing is enough to create an empty file; a failed ASSERT here only leaves
        // this helper, not the test.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // The picker answered with the listed name (empty: Storno).
    void pick(const QString& name) {
        dialogs.expectModal(frmDokumentyAdd::kName, [name](Form& f) {
            auto& d = static_cast<frmDokumentyAdd&>(f);
            // An empty name stands for Storno and returns before anything is picked.
            if (name.isEmpty()) return d.cmdStorno.userClick();
            d.fltPridat.userPick(int(d.fltPridat.items().indexOf(name)));
            d.cmdPridat.userClick();
        });
    }

    QString folder;
    // A free-standing list box with no parent form, handed straight to the button functions.
    ListBox list{nullptr, QStringLiteral("lstDokumenty")};
};

}  // namespace

TEST(DocumentList, StoredFormRoundTrips) {
    // The stored form is each name followed by '#'; text after the last '#' is dropped on reading,
    // so "a.doc#zbytek" reads as one name but cannot be written back the same.
    const struct {
        const char* stored;
        QStringList names;
    } cases[] = {
        {"", {}},
        {"a.doc#", {QStringLiteral("a.doc")}},
        {"a.doc#b.xls#", {QStringLiteral("a.doc"), QStringLiteral("b.xls")}},
        {"a.doc#zbytek", {QStringLiteral("a.doc")}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(parseDocuments(QString::fromUtf8(c.stored)), c.names) << c.stored;
        if (!QByteArray(c.stored).contains("zbytek")) {
            EXPECT_EQ(storeDocuments(c.names), QString::fromUtf8(c.stored));
        }
    }
}

TEST_F(DocumentsTest, PickerListsTheFourKindsWhateverTheirLetterCase) {
    // The txt file is missing from the result while upper- and mixed-case extensions are listed.
    EXPECT_EQ(frmDokumentyAdd::documentFiles(folder),
              QStringList({QStringLiteral("a.doc"), QStringLiteral("b.xls"), QStringLiteral("plan.pdf"),
                           QStringLiteral("tabulka.Xls"), QStringLiteral("zprava.DOC")}));
    // A folder that does not exist gives an empty list rather than an error.
    EXPECT_TRUE(frmDokumentyAdd::documentFiles(dir.path(QStringLiteral("neni"))).isEmpty());
}

TEST_F(DocumentsTest, AddingWalksTheListAndRemovingTakesTheSelection) {
    pick(QStringLiteral("a.doc"));
    pridatDokument(ctx, list);
    pick(QStringLiteral("b.xls"));
    pridatDokument(ctx, list);
    // The same name again adds nothing and leaves the last name selected.
    pick(QStringLiteral("a.doc"));
    pridatDokument(ctx, list);
    EXPECT_EQ(list.items(), QStringList({QStringLiteral("a.doc"), QStringLiteral("b.xls")}));
    EXPECT_EQ(list.text(), QStringLiteral("b.xls"));
    // Storno adds nothing.
    pick(QString());
    pridatDokument(ctx, list);
    // Right after an add the selection rests on the last earlier name, which
    // "Odebrat" removes.
    pick(QStringLiteral("plan.pdf"));
    pridatDokument(ctx, list);
    EXPECT_EQ(list.text(), QStringLiteral("b.xls"));
    odebratDokument(ctx, list);
    EXPECT_EQ(list.items(), QStringList({QStringLiteral("a.doc"), QStringLiteral("plan.pdf")}));
    // The removal leaves nothing selected, so the next Odebrat has nothing to act on.
    EXPECT_EQ(list.listIndex(), -1);
    odebratDokument(ctx, list);  // nothing selected: nothing happens
    EXPECT_EQ(list.items().size(), 2);
    EXPECT_TRUE(dialogs.done());
    EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(DocumentsTest, AddsThatTheStoredListCouldNotKeepAreRefused) {
    // '#' ends each name in the stored form, so a name containing it would split in two when read
    // back; the add is refused with a message.
    touch(QStringLiteral("a#b.doc"));
    pick(QStringLiteral("a#b.doc"));
    dialogs.expectMessage(QStringLiteral("nesmí obsahovat znak #"), Answer::Ok, true);
    pridatDokument(ctx, list);
    for (int i = 0; i < 24; ++i)
        list.addItem(QStringLiteral("dokument%1").arg(i, 2, 10, QLatin1Char('0')));  // 240 stored characters
    pick(QStringLiteral("plan.pdf"));
    dialogs.expectMessage(QStringLiteral("delší než 250 znaků"), Answer::Ok, true);
    pridatDokument(ctx, list);
    EXPECT_TRUE(dialogs.done());
    EXPECT_EQ(list.items().size(), 24);
}

TEST_F(DocumentsTest, NoFolderSetStopsEveryButtonWithHelpOffered) {
    ctx.st.Dokumenty.clear();
    list.addItem(QStringLiteral("a.doc"));
    list.setListIndex(0);
    // All three buttons check the folder first, so each shows the same message in turn and none
    // acts.
    for (auto button : {&pridatDokument, &odebratDokument, &zobrazitDokument}) {
        dialogs.expectMessage(QStringLiteral("Není nastavena cesta k dokumentům!"));
        button(ctx, list);
    }
    EXPECT_TRUE(dialogs.done());
    // The selected item survives Odebrat because the missing folder stops it.
    EXPECT_EQ(list.items().size(), 1);
    EXPECT_EQ(dialogs.messages().back().helpTopic, 4);
    EXPECT_EQ(dialogs.messages().back().title, QStringLiteral("Dokumenty"));
}

TEST_F(DocumentsTest, OpensOnlyPlainNamesOfTheFourKindsInsideTheFolder) {
    RecordingOpener opener{ctx};
    touch(QStringLiteral("it's.doc"));
    // A link inside the folder pointing outside it must be treated as not found, like the relative
    // and absolute paths below.
    QFile::link(QStringLiteral("/etc/hostname"), QDir(folder).filePath(QStringLiteral("odkaz.doc")));
    const QString missing = QStringLiteral("Soubor nelze najít! Překontrolujte cestu ve volbě Nastavení, Dokumenty");
    const QString noProgram = QStringLiteral("Nelze najít asociovaný program");
    const struct {
        const char* item;
        QString message;  // empty: opened
    } cases[] = {
        {"plan.pdf", QString()},     {"it's.doc", QString()}, {"zprava.DOC", noProgram},
        {"poznamka.txt", noProgram}, {"chybi.doc", missing},  {"../dokumenty/a.doc", missing},
        {"/etc/passwd", missing},    {"odkaz.doc", missing},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        list.clear();
        list.addItem(QString::fromUtf8(c.item));
        list.setListIndex(0);
        // The count taken before each case checks that exactly one open happens for an accepted
        // name and none otherwise.
        const int before = int(opener.opened.size());
        if (!c.message.isEmpty()) dialogs.expectMessage(c.message);
        zobrazitDokument(ctx, list);
        EXPECT_TRUE(dialogs.done());
        EXPECT_EQ(int(opener.opened.size()) - before, c.message.isEmpty() ? 1 : 0);
    }
    // The opened path is the folder's canonical path joined with the name.
    EXPECT_EQ(opener.opened.first(), QDir(folder).canonicalPath() + QStringLiteral("/plan.pdf"));
    // No program for the type: the same message.
    opener.handles = false;
    list.clear();
    list.addItem(QStringLiteral("a.doc"));
    list.setListIndex(0);
    dialogs.expectMessage(noProgram);
    zobrazitDokument(ctx, list);
    EXPECT_TRUE(dialogs.done());
}

}  // namespace zrv::test
