// The edit windows as they load: caption, confirm button, lock, the item and
// its audit values, for each action and each of the seven lists.
#include "CodeListFixture.h"

namespace zrv::test {
namespace {

// One bench serves every list, so each list's two items are added once and reused by all three
// actions. Row 2 is the second item, the one with padded text and both audit pairs. Each window is
// closed with the cancel button, and the isOpen check proves that cancel unloads it, so the next
// action opens a fresh window.
TEST(EditWindow, LoadsTheCurrentItemForEachAction) {
    struct Case {
        const char* action;
        const char* suffix;
        const char* button;  // null: hidden
        bool locked;
    };
    // The action "novy" is left out here because it reads no current row; the next test covers it.
    const Case cases[] = {
        {"upravit", " (Upravit záznam)", "Uložit", false},
        {"vymazat", " (Vymazat záznam)", "Vymazat", true},
        {"zobrazit", " (Zobrazit záznam)", nullptr, true},
    };
    CodeListBench b;
    for (const CodeList& l : codeLists()) {
        b.addItem(l, QStringLiteral("první"));
        // The padding in the text and in the creator name lets the test tell the stored value from
        // the shown one. The text box keeps " druhá " as stored. puvodniPolozka and the status bar
        // use the trimmed values, with the dates shown day first, as 05.03.2001.
        b.addItem(l, QStringLiteral(" druhá "), QStringLiteral(" petr "), QDate(2001, 3, 5), QStringLiteral("jana"),
                  QDate(2002, 12, 31));
        for (const Case& c : cases) {
            SCOPED_TRACE(l.table.toStdString() + " " + c.action);
            // The grid lists items in stored order from row 1, so row 2 is " druhá ".
            CodeListEditForm* e = b.edit(l, c.action, 2);
            ASSERT_TRUE(e);
            EXPECT_EQ(e->caption(), l.captionStem + QString::fromUtf8(c.suffix));
            EXPECT_EQ(e->cmdUlozit.visible(), c.button != nullptr);
            if (c.button) {
                EXPECT_EQ(e->cmdUlozit.caption(), QString::fromUtf8(c.button));
            }
            EXPECT_EQ(e->txtPolozka.locked(), c.locked);
            EXPECT_EQ(e->txtPolozka.objectName(), l.textBox);
            EXPECT_EQ(e->txtPolozka.text(), QStringLiteral(" druhá "));  // as stored
            EXPECT_EQ(e->puvodniPolozka(), QStringLiteral("druhá"));     // as the list shows it
            EXPECT_EQ(e->stbPolozka.panelText(1), QStringLiteral("Založil:   petr  05.03.2001"));
            EXPECT_EQ(e->stbPolozka.panelText(2), QStringLiteral("Poslední úprava:   jana  31.12.2002"));
            EXPECT_EQ(e->stbPolozka.panelWidth(1), l.panel1);
            EXPECT_EQ(e->stbPolozka.panelWidth(2), l.panel2);
            EXPECT_EQ(e->focused(), &e->txtPolozka);
            EXPECT_EQ(e->width(), l.editWidth);
            EXPECT_EQ(e->height(), l.editHeight);
            e->cmdStorno.userClick();
            EXPECT_FALSE(b.isOpen(l));
        }
    }
}

// Null audit values still give the panel labels followed by blanks. The new-item window has its
// own panel texts and widths (newPanel1, newPanel2), and its labels carry a space before the
// colon.
TEST(EditWindow, NewItemStartsEmptyAndAuditValuesMayBeNull) {
    CodeListBench b;
    for (const CodeList& l : codeLists()) {
        SCOPED_TRACE(l.table.toStdString());
        // The two QVariant() arguments store Null as the creator and creation date. The
        // modification pair is already Null by default.
        b.addItem(l, QStringLiteral("bez údajů"), QVariant(), QVariant());
        CodeListEditForm* e = b.edit(l, QStringLiteral("upravit"));
        ASSERT_TRUE(e);
        EXPECT_EQ(e->stbPolozka.panelText(1), QStringLiteral("Založil:     "));
        EXPECT_EQ(e->stbPolozka.panelText(2), QStringLiteral("Poslední úprava:     "));
        e->close();

        // showEdit is called without a grid selection, since "novy" needs no current item.
        e = b.showEdit(l, QStringLiteral("novy"));
        ASSERT_TRUE(e);
        EXPECT_EQ(e->caption(), l.captionStem + QStringLiteral(" (Nový záznam)"));
        EXPECT_EQ(e->cmdUlozit.caption(), QStringLiteral("Uložit"));
        EXPECT_TRUE(e->txtPolozka.text().isEmpty());
        EXPECT_FALSE(e->txtPolozka.locked());
        EXPECT_TRUE(e->puvodniPolozka().isEmpty());
        EXPECT_EQ(e->stbPolozka.panelText(1), QStringLiteral("Založil :"));
        EXPECT_EQ(e->stbPolozka.panelText(2), QStringLiteral("Poslední úprava :"));
        EXPECT_EQ(e->stbPolozka.panelWidth(1), l.newPanel1);
        EXPECT_EQ(e->stbPolozka.panelWidth(2), l.newPanel2);
    }
}

// With no item row the window has nothing to show and does not open; an
// item that another copy deleted meanwhile is reported.
TEST(EditWindow, OpensForAnItemOnlyWhereThereIsOne) {
    // The lists start empty, so each grid holds only its header row, and every action that needs
    // an item returns nullptr without loading the window.
    CodeListBench b;
    for (const CodeList& l : codeLists()) {
        SCOPED_TRACE(l.table.toStdString());
        b.showList(l);
        for (const char* action : {"upravit", "vymazat", "zobrazit"}) {
            EXPECT_EQ(b.showEdit(l, action), nullptr) << action;
            EXPECT_FALSE(b.isOpen(l)) << action;
        }
        b.addItem(l, QStringLiteral("pryč"));
        // activate refills the grid, so the new item becomes current row 1 before the table is
        // emptied beneath it.
        b.showList(l)->activate();
        // The delete goes to the file directly, as another copy's would, so the grid still shows
        // the gone item.
        b.db().execute(QStringLiteral("DELETE FROM %1").arg(l.table));
        b.dialogs.expectMessage(QStringLiteral("Vybraná položka již v číselníku neexistuje !"));
        EXPECT_EQ(b.showEdit(l, QStringLiteral("upravit")), nullptr);
    }
}

// Items that differ only in letter case: the window shows the row chosen in
// the list, not the first the engine finds.
TEST(EditWindow, ShowsTheRowChosenAmongCaseVariants) {
    CodeListBench b;
    const CodeList& l = codeLists()[0];
    b.addItem(l, QStringLiteral("abc"), QStringLiteral("prvni"));
    b.addItem(l, QStringLiteral("ABC"), QStringLiteral("druhy"));
    // Row 1 is "abc" and row 2 is "ABC", in insertion order. Each must load its own text, which a
    // lookup by text that ignores case could not promise.
    for (int row : {1, 2}) {
        CodeListEditForm* e = b.edit(l, QStringLiteral("zobrazit"), row);
        ASSERT_TRUE(e);
        EXPECT_EQ(e->txtPolozka.text(), row == 1 ? QStringLiteral("abc") : QStringLiteral("ABC"));
        e->close();
    }
}

}  // namespace
}  // namespace zrv::test
