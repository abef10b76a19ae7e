// The column chooser: the fields it offers, moving them, and "Zobrazit".
#include "register/OverviewFixture.h"
#include "register/frmKvarelyNast.h"

namespace zrv::test {
namespace {

// Each test gets a fresh OverviewBench holding one kvarel "a" and the overview opened on it. `b`
// must stay declared before `overview`, because members initialise in declaration order and
// overview's initialiser calls b.add and b.overview.
class Chooser : public ::testing::Test {
protected:
    // Opens the chooser from the overview and runs `script` in it.
    void choose(const std::function<void(frmKvarelyNast&)>& script) {
        // The expectation has to be in place before cmdVyber is clicked, since the chooser opens
        // modally and the script can run only inside it. Afterwards done() must report that the
        // chooser did open.
        b.dialogs.expectModal(frmKvarelyNast::kName, [script](Form& f) {
            f.activate();
            script(static_cast<frmKvarelyNast&>(f));
        });
        overview->cmdVyber.userClick();
        EXPECT_TRUE(b.dialogs.done());
    }
    // The user picks an item and presses the button.
    static void move(frmKvarelyNast& d, const QString& item) {
        // Picks the item by its current position in lstOd and presses ">", as a user would.
        d.lstOd.userPick(int(d.lstOd.items().indexOf(item)));
        d.cmdTam.userClick();
    }

    OverviewBench b;
    frmKvarelyGrid* overview = [this] {
        b.add(1, QStringLiteral("a"));
        return b.overview();
    }();
};

TEST_F(Chooser, OffersTheFieldsWithTheTypesAmongThemAndStartsEmpty) {
    // A stored column setting does not preload the chosen list. The chooser opens with lstDo empty
    // and all 18 fields offered, and Storno leaves "Kvarel#100#" untouched.
    b.ctx.st.PrehledSloupce = QStringLiteral("Kvarel#100#");
    choose([](frmKvarelyNast& d) {
        EXPECT_EQ(d.caption(), "Kvarely - přehled - nastavení");
        EXPECT_EQ(d.lstOd.items(),
                  (QStringList{"Středisko", "Činnost", "Složka", "Kvarel", "Dopad", "Monitoring", "Vazba", "Výskyt",
                               "Působení", "Závažnost", "Významnost", "Cíl", "Cílová hodnota", "Termín", "Zodpovídá",
                               "Zdroje", "Poznámky", "Splněno"}));
        EXPECT_TRUE(d.lstDo.items().isEmpty());
        d.cmdStorno.userClick();
    });
    EXPECT_EQ(b.ctx.st.PrehledSloupce, "Kvarel#100#");
}

TEST_F(Chooser, OffersTheTypesAsTheyAreNamedNow) {
    // The type entries come from the hodnoceni table as it stands. A type renamed to "Rozsah"
    // shows at its place under the new name, and one set to a single space is left out, so the 18
    // fields become 17.
    b.db().execute(QStringLiteral("UPDATE hodnoceni SET typ='Rozsah' WHERE cr BETWEEN 11 AND 17"));
    b.db().execute(QStringLiteral("UPDATE hodnoceni SET typ=' ' WHERE cr BETWEEN 21 AND 27"));
    choose([](frmKvarelyNast& d) {
        EXPECT_EQ(d.lstOd.items().mid(6, 4), (QStringList{"Vazba", "Výskyt", "Rozsah", "Významnost"}));
        EXPECT_EQ(d.lstOd.items().size(), 17);
        d.cmdStorno.userClick();
    });
}

TEST_F(Chooser, ZobrazitShowsTheChosenFieldsInTheirOrderWithFixedWidths) {
    choose([](frmKvarelyNast& d) {
        // The stored setting is "name#width#" pairs in the chosen order. The widths come per field
        // (Kvarel 3000, Středisko 1200, Významnost 2000), not from an earlier setting. Moving
        // Kvarel a second time adds no duplicate.
        for (const char* f : {"Kvarel", "Středisko", "Významnost", "Výskyt", "Činnost", "Dopad", "Složka"})
            move(d, QString::fromUtf8(f));
        move(d, QStringLiteral("Kvarel"));  // already chosen: once only
        d.cmdUlozit.userClick();
    });
    EXPECT_EQ(b.ctx.st.PrehledSloupce, QStringLiteral("Kvarel#3000#Středisko#1200#Významnost#2000#Výskyt#2000#"
                                                      "Činnost#1200#Dopad#3000#Složka#2000#"));
    EXPECT_EQ(OverviewBench::header(overview->grdKvar),
              (QStringList{"Kvarel", "Středisko", "Významnost", "Výskyt", "Činnost", "Dopad", "Složka"}));
    EXPECT_FALSE(b.ctx.forms.isLoaded(frmKvarelyNast::kName));
}

TEST_F(Chooser, ArrowsActOnlyOnTheListLastClicked) {
    choose([](frmKvarelyNast& d) {
        move(d, QStringLiteral("Dopad"));
        move(d, QStringLiteral("Cíl"));
        // A click in the chosen list clears the other's selection: ">" adds
        // nothing.
        d.lstDo.userPick(0);
        EXPECT_EQ(d.lstOd.listIndex(), -1);
        d.cmdTam.userClick();
        EXPECT_EQ(d.lstDo.items(), (QStringList{"Dopad", "Cíl"}));
        d.cmdZpet.userClick();
        EXPECT_EQ(d.lstDo.items(), (QStringList{"Cíl"}));
        EXPECT_EQ(d.lstDo.listIndex(), -1);
        d.cmdZpet.userClick();  // nothing selected: nothing removed
        d.lstOd.userPick(0);
        d.cmdZpet.userClick();
        EXPECT_EQ(d.lstDo.items(), (QStringList{"Cíl"}));
        d.cmdStorno.userClick();
    });
}

TEST_F(Chooser, AnEmptyChoiceIsRefusedAndTheChooserStaysOpen) {
    const QString before = b.ctx.st.PrehledSloupce;
    b.dialogs.expectModal(frmKvarelyNast::kName, [this](Form& f) {
        auto& d = static_cast<frmKvarelyNast&>(f);
        // Saving with nothing chosen keeps the chooser loaded and shows an Information message
        // titled "Výběr polí". Storno then closes it with the setting unchanged.
        d.cmdUlozit.userClick();
        EXPECT_TRUE(b.ctx.forms.isLoaded(frmKvarelyNast::kName));
        ASSERT_FALSE(b.dialogs.messages().empty());
        const Message& m = b.dialogs.messages().back();
        EXPECT_EQ(m.title, "Výběr polí");
        EXPECT_EQ(m.icon, Icon::Information);
        d.cmdStorno.userClick();
    });
    b.dialogs.expectMessage(QStringLiteral("Nebylo vybráno žádné pole"));
    // The message is asked inside the chooser, after it opened.
    overview->cmdVyber.userClick();
    EXPECT_EQ(b.ctx.st.PrehledSloupce, before);
}

}  // namespace
}  // namespace zrv::test
