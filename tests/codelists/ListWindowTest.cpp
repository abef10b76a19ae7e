// The list windows: filling from the table in stored order, the current row,
// and the popup menu over the grid.
#include "CodeListFixture.h"

namespace zrv::test {
namespace {

QStringList names(const Grid& g) {
    QStringList out;
    for (int r = 1; r < g.rows(); ++r)
        out << g.text(r, 1);
    return out;
}

TEST(ListWindow, ShowsTrimmedNamesInStoredOrderAndRefillsOnActivation) {
    CodeListBench b;
    for (const CodeList& l : codeLists()) {
        SCOPED_TRACE(l.table.toStdString());
        b.addItem(l, QStringLiteral("Žluť"));
        b.addItem(l, QStringLiteral("  alfa  "));
        b.addItem(l, QStringLiteral("Beta"));
        CodeListGridForm* list = b.showList(l);
        ASSERT_TRUE(list);
        EXPECT_EQ(list->caption(), l.listCaption);
        EXPECT_EQ(list->width(), l.listWidth);
        EXPECT_EQ(list->height(), 2850);
        EXPECT_EQ(list->grid.objectName(), l.grid);
        EXPECT_EQ(list->grid.text(0, 1), l.header);
        EXPECT_EQ(list->grid.colWidth(1), l.columnWidth);
        EXPECT_EQ(names(list->grid), (QStringList{"Žluť", "alfa", "Beta"}));
        EXPECT_EQ(list->grid.row(), 1);
        EXPECT_EQ(list->grid.col(), 1);

        // The user moves on; the list shrinks meanwhile; on its next
        // activation it shows the table as it is, the first item current.
        list->grid.userSelect(3, 1);
        b.db().execute(QStringLiteral("DELETE FROM %1 WHERE %2 = 'Žluť'").arg(l.table, l.field));
        b.showEdit(l, QStringLiteral("novy"));
        b.ctx.forms.notifyActive(list);
        EXPECT_EQ(names(list->grid), (QStringList{"alfa", "Beta"}));
        EXPECT_EQ(list->grid.rows(), 3);
        EXPECT_EQ(list->grid.row(), 1);

        b.db().execute(QStringLiteral("DELETE FROM %1").arg(l.table));
        list->activate();
        EXPECT_EQ(list->grid.rows(), 1);  // the header row alone, current
        EXPECT_EQ(list->grid.row(), 0);
        EXPECT_FALSE(list->hasCurrentItem());
    }
}

// The popup over the grid: only the right button shows it, the current row
// stays, and the items that need an item row are greyed on an empty list.
TEST(ListWindowPopup, RightReleaseShowsTheListsPopupWithoutMovingTheRow) {
    CodeListBench b;
    auto* main = dynamic_cast<MDIKvarely*>(b.ctx.forms.show(MDIKvarely::kName));
    ASSERT_TRUE(main);
    for (const CodeList& l : codeLists()) {
        SCOPED_TRACE(l.table.toStdString());
        MenuItem* popup = main->popup(l.popup);
        ASSERT_TRUE(popup);
        CodeListGridForm* list = b.showList(l);
        list->grid.userMouseUp(1, 10, 10);
        EXPECT_EQ(list->lastPopup(), nullptr);
        list->grid.userMouseUp(2, 10, 10);
        EXPECT_EQ(list->lastPopup(), popup);
        for (const char* item : {"Upravit", "Vymazat", "Zobrazit"})
            EXPECT_FALSE(popup->item(l.popup + item)->enabled()) << item;
        EXPECT_TRUE(popup->item(l.popup + "Novy")->enabled());

        b.addItem(l, QStringLiteral("jedna"));
        b.addItem(l, QStringLiteral("dvě"));
        list->activate();
        list->grid.userSelect(2, 1);
        list->grid.userMouseUp(2, 10, 10);
        EXPECT_EQ(list->grid.row(), 2);
        for (const char* item : {"Upravit", "Vymazat", "Zobrazit"})
            EXPECT_TRUE(popup->item(l.popup + item)->enabled()) << item;
    }
}

// A group with the view right alone: only "Zobrazit" is offered.
TEST(ListWindowPopup, ItemsFollowTheGroupsRights) {
    CodeListBench b;
    const CodeList& l = codeLists()[0];
    b.db().execute(QStringLiteral("INSERT INTO skupiny (skupina, prava) VALUES ('ctenari', ?)"),
                   {QString(30, u' ') + QStringLiteral("10")});
    b.db().execute(
        QStringLiteral("INSERT INTO uzivatele (uzivatel, heslo, skupina) VALUES ('ctenar', 'x', 'ctenari')"));
    b.ctx.st.AktUzivatel = QStringLiteral("ctenar");
    b.addItem(l, QStringLiteral("jedna"));
    auto* main = dynamic_cast<MDIKvarely*>(b.ctx.forms.show(MDIKvarely::kName));
    MenuItem* popup = main->popup(l.popup);
    CodeListGridForm* list = b.showList(l);
    list->grid.userMouseUp(2, 0, 0);
    EXPECT_TRUE(popup->item(l.popup + "Zobrazit")->enabled());
    EXPECT_FALSE(popup->item(l.popup + "Upravit")->enabled());
    EXPECT_FALSE(popup->item(l.popup + "Vymazat")->enabled());
}

}  // namespace
}  // namespace zrv::test
