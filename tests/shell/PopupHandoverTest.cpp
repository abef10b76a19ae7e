// The popups of the list grids: every item stores its literal in its edit
// window's action variable and shows that window; an open edit window keeps
// the action it was loaded with; only the right button shows a popup.
#include "shell/PopupHandover.h"

#include "ShellFixture.h"

namespace zrv {
namespace {

using test::ShellTest;

class PopupHandoverTest : public ShellTest {
protected:
    PopupHandoverTest() {
        for (const PopupTarget& t : popupTargets())
            standIn(QString::fromLatin1(t.editWindow), &(ctx.st.*t.akce));
        Main(ctx);
    }
};

TEST_F(PopupHandoverTest, EveryItemStoresItsLiteralAndShowsItsEditWindow) {
    ASSERT_EQ(popupTargets().size(), 9u);
    const QStringList literals = {"novy", "upravit", "vymazat", "zobrazit"};
    for (const PopupTarget& t : popupTargets()) {
        const QString popupName = QString::fromLatin1(t.popup);
        const QString window = QString::fromLatin1(t.editWindow);
        MenuItem* popup = mainWindow()->popup(popupName);
        ASSERT_TRUE(popup) << t.popup;
        QStringList captions;
        // The overview's popup also holds hidden items of its own after these.
        for (MenuItem* i : popup->items())
            if (i->visible()) captions << i->caption();
        EXPECT_EQ(captions, (QStringList{"&Nový", "-", "&Upravit", "&Vymazat", "&Zobrazit"}));
        for (const QString& literal : literals) {
            SCOPED_TRACE((popupName + QLatin1Char(' ') + literal).toStdString());
            const AppState before = ctx.st;
            QString suffix = literal;
            suffix[0] = suffix[0].toUpper();
            mainWindow()->menu(popupName + suffix)->userClick();
            EXPECT_EQ(ctx.st.*t.akce, literal);
            for (const PopupTarget& other : popupTargets()) {
                if (other.akce != t.akce) {
                    EXPECT_EQ(ctx.st.*other.akce, before.*other.akce);
                }
            }
            auto* shown = standInWindow(window);
            ASSERT_TRUE(shown);
            EXPECT_EQ(shown->loadedAction, literal);  // stored before the window loaded
            EXPECT_EQ(ctx.forms.activeChild(), shown);
            ASSERT_TRUE(ctx.forms.unload(shown));
        }
    }
}

TEST_F(PopupHandoverTest, AnOpenEditWindowKeepsTheActionItWasLoadedWith) {
    MDIKvarely* main = mainWindow();
    main->menu(QStringLiteral("mnuStreGrdUpravit"))->userClick();
    auto* edit = standInWindow(QStringLiteral("frmStre"));
    ASSERT_TRUE(edit);
    // "Vymazat" chosen while the window edits: the variable follows the
    // choice, the window is brought forward but not loaded again, so what it
    // shows and carries out stays "upravit".
    main->menu(QStringLiteral("mnuStreGrdVymazat"))->userClick();
    EXPECT_EQ(ctx.st.StreAkce, "vymazat");
    EXPECT_EQ(standInWindow(QStringLiteral("frmStre")), edit);
    EXPECT_EQ(edit->loads, 1);
    EXPECT_EQ(edit->loadedAction, "upravit");
    // Once closed, the next choice opens it with its own action.
    ASSERT_TRUE(ctx.forms.unload(edit));
    main->menu(QStringLiteral("mnuStreGrdZobrazit"))->userClick();
    EXPECT_EQ(standInWindow(QStringLiteral("frmStre"))->loadedAction, "zobrazit");
}

TEST_F(PopupHandoverTest, OnlyTheRightButtonShowsTheGridsPopup) {
    Form list(QStringLiteral("frmStreGrid"));
    for (int button : {1, 4}) {
        showGridPopup(ctx, list, QStringLiteral("mnuStreGrd"), button);
        EXPECT_EQ(list.lastPopup(), nullptr) << button;
    }
    showGridPopup(ctx, list, QStringLiteral("mnuStreGrd"), 2);
    EXPECT_EQ(list.lastPopup(), mainWindow()->popup(QStringLiteral("mnuStreGrd")));
    // Nothing is chosen by showing it.
    EXPECT_TRUE(ctx.st.StreAkce.isEmpty());
    EXPECT_FALSE(ctx.forms.isLoaded(QStringLiteral("frmStre")));
}

}  // namespace
}  // namespace zrv
