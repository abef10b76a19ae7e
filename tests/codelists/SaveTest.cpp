// The save of the edit windows: the tests in their order (unchanged,
// duplicate, usage, rename question and cascade), the change and its result.
#include "CodeListFixture.h"

#include "common/FailureMessages.h"

namespace zrv::test {
namespace {

// A save that changed data sets NastCis, the stored setting and the main status bar to this value.
// The tests use it to tell a real change from a save that stored nothing.
const QString kNedefinovane = QStringLiteral("nedefinované");

// The bench of one save test: every list on one file.
class Save : public testing::Test {
protected:
    // gtest builds a new Save object for each TEST_F, so each test gets its own database copy,
    // shared by all seven lists in its loop.
    CodeListBench b;

    // Types the text as the user does and presses the confirm button.
    void typeAndSave(CodeListEditForm* e, const QString& text) {
        // An ASSERT in this void helper returns only from the helper, so the calling test goes on
        // after a null window.
        ASSERT_TRUE(e);
        e->txtPolozka.userEdit(text);
        e->cmdUlozit.userClick();
    }
    // COLLATE BINARY keeps case variants apart, so "NOVÁ POLOŽKA" never matches "Nová položka"
    // whatever the column's own collation is.
    Rows row(const CodeList& l, const QString& item) {
        return b.db().query(QStringLiteral("SELECT * FROM %1 WHERE %2 = ? COLLATE BINARY").arg(l.table, l.field),
                            {item});
    }
    // Callers use it only right after a message has been shown.
    const Message& lastMessage() { return b.dialogs.messages().back(); }
    // Resetting NastCis before each list lets a later switch to kNedefinovane be seen again.
    void startList(const CodeList& l) {
        b.ctx.st.NastCis = QStringLiteral("moje");
        b.showList(l);
    }
};

// The steps run in order. A blank new item closes silently, and "  Nová položka  " is stored
// trimmed, with Administrator and today as its creation values. " Nová položka" then trims to that
// same text and is refused as a duplicate. Finally, the upper-case variant is stored as a separate
// item.
TEST_F(Save, NewItemIsStoredTrimmedUnlessBlankOrAnExactDuplicate) {
    auto* main = dynamic_cast<MDIKvarely*>(b.ctx.forms.show(MDIKvarely::kName));
    for (const CodeList& l : codeLists()) {
        SCOPED_TRACE(l.table.toStdString());
        startList(l);
        // A blank new item is not an error. The window closes, nothing is stored and NastCis stays
        // "moje", unlike the blank edit in EditOfAnUnusedItem, which shows a message.
        typeAndSave(b.showEdit(l, QStringLiteral("novy")), QStringLiteral("   "));
        EXPECT_FALSE(b.isOpen(l));
        EXPECT_TRUE(b.items(l).isEmpty());
        EXPECT_EQ(b.ctx.st.NastCis, QStringLiteral("moje"));

        typeAndSave(b.showEdit(l, QStringLiteral("novy")), QStringLiteral("  Nová položka  "));
        EXPECT_FALSE(b.isOpen(l));
        const Rows stored = row(l, QStringLiteral("Nová položka"));
        ASSERT_EQ(stored.count(), 1);
        EXPECT_EQ(stored.text(0, "nuzivatel"), QStringLiteral("Administrator"));
        EXPECT_EQ(stored.text(0, "ndatum"), QDate::currentDate().toString(Qt::ISODate));
        EXPECT_TRUE(stored.value(0, "muzivatel").isNull());
        EXPECT_TRUE(stored.value(0, "mdatum").isNull());
        EXPECT_EQ(b.ctx.st.NastCis, kNedefinovane);
        EXPECT_EQ(b.settings.read(keys::nastcis), kNedefinovane);
        // The status bar shows both settings, with the changed code-list value after the slash.
        EXPECT_EQ(main->stbMdi.panelText(2),
                  QStringLiteral("Aktuální nastavení (hodnoceni/číselníky) : doporučené/") + kNedefinovane);

        // The expectation must be queued before the click, because the dialog appears during the
        // save.
        b.dialogs.expectMessage(l.duplicateText);
        CodeListEditForm* e = b.showEdit(l, QStringLiteral("novy"));
        typeAndSave(e, QStringLiteral(" Nová položka"));
        EXPECT_EQ(lastMessage().title, l.duplicateTitle);
        EXPECT_EQ(lastMessage().icon, Icon::Exclamation);
        ASSERT_TRUE(b.isOpen(l));
        EXPECT_EQ(e->txtPolozka.text(), QStringLiteral(" Nová položka"));
        EXPECT_EQ(e->focused(), &e->txtPolozka);
        // After a refusal the window keeps the typed text untrimmed, puts the focus back in the
        // box and asks for all of it to be selected, so the user can retype.
        EXPECT_TRUE(e->txtPolozka.selectAllRequested());

        // Letter case makes another item.
        typeAndSave(e, QStringLiteral("NOVÁ POLOŽKA"));
        EXPECT_FALSE(b.isOpen(l));
        EXPECT_EQ(b.items(l), (QStringList{"Nová položka", "NOVÁ POLOŽKA"}));
    }
}

// The usage holds "POUŽÍVANÁ" while the item is "používaná", yet the delete is still refused. This
// check matches case-insensitively, unlike the duplicate check.
TEST_F(Save, DeleteIsRefusedWhileTheItemIsUsed) {
    for (const CodeList& l : codeLists()) {
        SCOPED_TRACE(l.table.toStdString());
        b.ctx.st.NastCis = QStringLiteral("moje");
        b.addItem(l, QStringLiteral("používaná"));
        b.addItem(l, QStringLiteral("volná"));
        b.addUsage(l, QStringLiteral("POUŽÍVANÁ"));

        b.dialogs.expectMessage(l.refusalText);
        CodeListEditForm* e = b.edit(l, QStringLiteral("vymazat"), 1);
        ASSERT_TRUE(e);
        e->cmdUlozit.userClick();
        EXPECT_EQ(lastMessage().title, l.refusalTitle);
        EXPECT_EQ(lastMessage().icon, Icon::Exclamation);
        EXPECT_TRUE(b.isOpen(l));
        EXPECT_EQ(b.items(l).size(), 2);
        EXPECT_EQ(b.ctx.st.NastCis, QStringLiteral("moje"));
        e->cmdStorno.userClick();

        // Row 2 is "volná", which nothing uses, so it is deleted and NastCis changes.
        b.edit(l, QStringLiteral("vymazat"), 2)->cmdUlozit.userClick();
        EXPECT_FALSE(b.isOpen(l));
        EXPECT_EQ(b.items(l), QStringList{"používaná"});
        EXPECT_EQ(b.ctx.st.NastCis, kNedefinovane);
    }
}

// The usages "starý" and "Starý" both hold the item's text in some case, so both follow the
// rename, and "jiný" is left alone. The creation pair is kept, and only the modification pair gets
// Administrator and today.
TEST_F(Save, RenameOfAUsedItemAsksAndCarriesTheTextIntoItsUsers) {
    for (const CodeList& l : codeLists()) {
        SCOPED_TRACE(l.table.toStdString());
        b.ctx.st.NastCis = QStringLiteral("moje");
        b.addItem(l, QStringLiteral("starý"), QStringLiteral("tvurce"), QDate(2001, 3, 5));
        b.addItem(l, QStringLiteral("jiný"));
        b.addUsage(l, QStringLiteral("starý"));
        b.addUsage(l, QStringLiteral("jiný"));
        b.addUsage(l, QStringLiteral("Starý"));

        // Answering No leaves the file untouched and the window open with the typed text, ready
        // for another try.
        b.dialogs.expectMessage(l.renameText, Answer::No);
        CodeListEditForm* e = b.edit(l, QStringLiteral("upravit"), 1);
        typeAndSave(e, QStringLiteral(" nový "));
        EXPECT_EQ(lastMessage().title, l.renameTitle);
        EXPECT_EQ(lastMessage().icon, Icon::Question);
        EXPECT_EQ(lastMessage().buttons, Buttons::YesNo);
        ASSERT_TRUE(b.isOpen(l));
        EXPECT_EQ(e->txtPolozka.text(), QStringLiteral(" nový "));
        EXPECT_EQ(b.items(l), (QStringList{"starý", "jiný"}));
        EXPECT_EQ(b.usages(l), (QStringList{"starý", "jiný", "Starý"}));

        // The second click runs the save again, so the question is asked again, and this time the
        // answer is Yes.
        b.dialogs.expectMessage(l.renameText, Answer::Yes);
        e->cmdUlozit.userClick();
        EXPECT_FALSE(b.isOpen(l));
        EXPECT_EQ(b.items(l), (QStringList{"nový", "jiný"}));
        EXPECT_EQ(b.usages(l), (QStringList{"nový", "jiný", "nový"}));
        const Rows stored = row(l, QStringLiteral("nový"));
        ASSERT_EQ(stored.count(), 1);
        EXPECT_EQ(stored.text(0, "nuzivatel"), QStringLiteral("tvurce"));
        EXPECT_EQ(stored.text(0, "ndatum"), QStringLiteral("2001-03-05"));
        EXPECT_EQ(stored.text(0, "muzivatel"), QStringLiteral("Administrator"));
        EXPECT_EQ(stored.text(0, "mdatum"), QDate::currentDate().toString(Qt::ISODate));
        EXPECT_EQ(b.ctx.st.NastCis, kNedefinovane);
    }
}

// Edits of an item that nothing uses, each case from the same two items.
TEST_F(Save, EditOfAnUnusedItem) {
    struct Case {
        const char* typed;
        const char* message;  // null: none; "duplicate": the list's own
        bool staysOpen;
        QStringList items;
        bool changed;  // muzivatel and NastCis set
    };
    // "  starý " trims to the original text, so the save closes as unchanged. "STARÝ" differs only
    // in case but is a change: the comparison with the original is exact.
    const Case cases[] = {
        {"  starý ", nullptr, false, {"starý", "jiný"}, false},
        {"jiný", "duplicate", true, {"starý", "jiný"}, false},
        {"   ", "Položka nesmí být prázdná !", true, {"starý", "jiný"}, false},
        {"STARÝ", nullptr, false, {"STARÝ", "jiný"}, true},
        {"nový", nullptr, false, {"nový", "jiný"}, true},
    };
    for (const CodeList& l : codeLists()) {
        for (const Case& c : cases) {
            SCOPED_TRACE(l.table.toStdString() + " '" + c.typed + "'");
            // Each case starts again from the same two items, so row 1 is always "starý".
            b.db().execute(QStringLiteral("DELETE FROM %1").arg(l.table));
            b.addItem(l, QStringLiteral("starý"));
            b.addItem(l, QStringLiteral("jiný"));
            b.ctx.st.NastCis = QStringLiteral("moje");
            if (c.message)
                b.dialogs.expectMessage(QLatin1String(c.message) == QLatin1String("duplicate")
                                            ? l.duplicateText
                                            : QString::fromUtf8(c.message));
            CodeListEditForm* e = b.edit(l, QStringLiteral("upravit"), 1);
            typeAndSave(e, QString::fromUtf8(c.typed));
            EXPECT_EQ(b.isOpen(l), c.staysOpen);
            if (c.staysOpen) {
                EXPECT_TRUE(e->txtPolozka.selectAllRequested());
                e->close();
            }
            EXPECT_EQ(b.items(l), c.items);
            // column() skips Nulls, so it returns exactly {"Administrator"} only when the edited
            // row got a modification user.
            EXPECT_EQ(b.column(l.table, "muzivatel") == QStringList{"Administrator"}, c.changed);
            EXPECT_EQ(b.ctx.st.NastCis == kNedefinovane, c.changed);
        }
    }
}

// Another copy deleted the item after the window opened: the item's change
// finds no row, so the confirmed cascade is not kept either.
TEST(SaveFailure, ItemChangeThatFindsNoRowKeepsNothing) {
    for (const CodeList* l : {&codeLists()[0], &codeLists()[4]}) {
        SCOPED_TRACE(l->table.toStdString());
        CodeListBench b;
        b.addItem(*l, QStringLiteral("starý"));
        b.addUsage(*l, QStringLiteral("starý"));
        CodeListEditForm* e = b.edit(*l, QStringLiteral("upravit"));
        ASSERT_TRUE(e);
        // A second connection to the same file plays another copy, which removes the item after
        // its window opened.
        auto other = Database::open(b.db().path(), defaultDatabasePassword());
        other->execute(QStringLiteral("DELETE FROM %1").arg(l->table));

        // The rename question is answered Yes, then the failure with error number 0 follows. The
        // usage still reads "starý", so the cascade's change is not kept, and NastCis stays "moje"
        // even though the window closes.
        b.dialogs.expectMessage(l->renameText, Answer::Yes)
            .expectMessage(QStringLiteral("Řádek nebyl vložen z důvodu chyby:  0. Kontaktujte administrátora úlohy !"));
        e->txtPolozka.userEdit(QStringLiteral("nový"));
        e->cmdUlozit.userClick();
        EXPECT_EQ(b.dialogs.messages().back().title, QStringLiteral("Nepředpokládaná chyba"));
        EXPECT_EQ(b.dialogs.messages().back().icon, Icon::Exclamation);
        EXPECT_FALSE(b.isOpen(*l));
        EXPECT_EQ(b.usages(*l), QStringList{"starý"});
        EXPECT_EQ(b.ctx.st.NastCis, QStringLiteral("moje"));
    }
}

TEST(SaveFailure, ErrorNumberStandsAfterASignPosition) {
    // The number stands after a sign position. Non-negative values get a space there, as "
    // 3022.", and negative values their minus, as " -7.".
    const std::pair<int, const char*> cases[] = {{0, ":  0."}, {3022, ":  3022."}, {-7, ": -7."}};
    for (const auto& [number, expected] : cases)
        EXPECT_TRUE(rowFailureText(number).contains(QLatin1String(expected))) << rowFailureText(number).toStdString();
}

// Two items that differ only in letter case: renaming or deleting one leaves
// the other and the kvarely that hold the other's text alone.
TEST(SaveCaseVariants, RenameAndDeleteTouchOnlyTheChosenItem) {
    // Both case variants are items and both are used. Renaming row 2 "ABC" carries only the usage
    // holding "ABC", and the usage "abc" stays.
    const CodeList& l = codeLists()[0];
    CodeListBench b;
    b.addItem(l, QStringLiteral("abc"));
    b.addItem(l, QStringLiteral("ABC"));
    b.addUsage(l, QStringLiteral("abc"));
    b.addUsage(l, QStringLiteral("ABC"));
    b.dialogs.expectMessage(l.renameText, Answer::Yes);
    CodeListEditForm* e = b.edit(l, QStringLiteral("upravit"), 2);
    e->txtPolozka.userEdit(QStringLiteral("xyz"));
    e->cmdUlozit.userClick();
    EXPECT_EQ(b.items(l), (QStringList{"abc", "xyz"}));
    EXPECT_EQ(b.usages(l), (QStringList{"abc", "xyz"}));

    // A fresh bench is used so the delete starts from clean data. Row 1 "abc" has no usage of its
    // own, only the one holding "ABC", so no refusal is queued, and only "abc" goes.
    CodeListBench d;
    d.addItem(l, QStringLiteral("abc"));
    d.addItem(l, QStringLiteral("ABC"));
    d.addUsage(l, QStringLiteral("ABC"));
    d.edit(l, QStringLiteral("vymazat"), 1)->cmdUlozit.userClick();
    EXPECT_EQ(d.items(l), QStringList{"ABC"});
}

// The save checks the list's modify right when it runs.
TEST(SaveRights, WithoutTheModifyRightNothingIsStored) {
    const CodeList& l = codeLists()[6];
    CodeListBench b;
    // The group's rights text is set so that this list's modify right is missing. The check
    // happens at save time, after the window opened and the text was typed.
    b.db().execute(QStringLiteral("INSERT INTO skupiny (skupina, prava) VALUES ('ctenari', ?)"),
                   {QString(42, u' ') + QStringLiteral("10")});
    b.db().execute(
        QStringLiteral("INSERT INTO uzivatele (uzivatel, heslo, skupina) VALUES ('ctenar', 'x', 'ctenari')"));
    b.ctx.st.AktUzivatel = QStringLiteral("ctenar");
    b.dialogs.expectMessage(QStringLiteral("Nemáte oprávnění měnit tento číselník !"));
    CodeListEditForm* e = b.showEdit(l, QStringLiteral("novy"));
    e->txtPolozka.userEdit(QStringLiteral("dopad"));
    e->cmdUlozit.userClick();
    // The refusal leaves the window open and stores nothing.
    EXPECT_TRUE(b.isOpen(l));
    EXPECT_TRUE(b.items(l).isEmpty());
}

// Another copy changes the file while the rename question waits for the
// user. The question holds no lock, so the other copy's change goes through;
// after Yes the tests run again and judge the file as it is then.
TEST(SaveAfterTheQuestion, TheTestsRunAgainOnTheFileAsItIsAfterTheAnswer) {
    struct Case {
        const char* label;
        const char* otherCopy;  // what another copy runs while the question is open
        const char* message;    // then shown after Yes; null: none
        bool staysOpen;
        QStringList items;
        QStringList usages;
    };
    // After Yes the save judges the file again. A new "nový" gives the duplicate message and the
    // window stays open. With no usages, the rename is stored alone. A new "STARÝ" usage is
    // carried along. A deleted item brings the row failure.
    const Case cases[] = {
        {"another item of the new text",
         "INSERT INTO strediska (stredisko) VALUES ('nový')",
         "Tato středisko již existuje !",
         true,
         {"starý", "nový"},
         {"starý"}},
        {"no kvarel uses the item any more", "DELETE FROM kvarely", nullptr, false, {"nový"}, {}},
        {"a further kvarel uses the item",
         "INSERT INTO kvarely (id, stredisko) VALUES (7, 'STARÝ')",
         nullptr,
         false,
         {"nový"},
         {"nový", "nový"}},
        {"the item is gone", "DELETE FROM strediska", "Řádek nebyl vložen z důvodu chyby:  0", false, {}, {"starý"}},
    };
    const CodeList& l = codeLists()[0];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        CodeListBench b;
        b.addItem(l, QStringLiteral("starý"));
        b.addUsage(l, QStringLiteral("starý"));
        CodeListEditForm* e = b.edit(l, QStringLiteral("upravit"), 1);
        ASSERT_TRUE(e);
        e->txtPolozka.userEdit(QStringLiteral("nový"));
        // whileAsked runs while a question is on screen. It acts only for the rename question and
        // makes the other copy's change then.
        b.dialogs.whileAsked = [&](const Message& m) {
            if (m.text != l.renameText) return;
            // A writer that would give up at once if the question held the lock.
            const int before = Database::busyTimeout();
            // The timeout is zero only while the other connection opens, and the previous value is
            // restored at once for later connections.
            Database::setBusyTimeout(0);
            auto other = Database::open(b.db().path(), defaultDatabasePassword());
            Database::setBusyTimeout(before);
            other->execute(QString::fromUtf8(c.otherCopy));
        };
        b.dialogs.expectMessage(l.renameText, Answer::Yes);
        if (c.message) b.dialogs.expectMessage(QString::fromUtf8(c.message), Answer::Ok, true);
        // The click brings the question, the other copy's change, and after Yes the second round
        // of tests.
        e->cmdUlozit.userClick();
        EXPECT_EQ(b.isOpen(l), c.staysOpen);
        if (c.staysOpen) {
            EXPECT_EQ(e->txtPolozka.text(), QStringLiteral("nový"));
        }
        EXPECT_EQ(b.items(l), c.items);
        EXPECT_EQ(b.usages(l), c.usages);
    }
}

}  // namespace
}  // namespace zrv::test
