// The rebuild of the overview grid on real files: which columns a list
// gives, the order of each sort, the rows of each filter and the texts of
// the values.
#include "register/NaplnPrehled.h"

#include "register/ColumnList.h"
#include "register/OverviewFixture.h"

namespace zrv::test {
namespace {

// Fills a grid of its own, named as the overview's grdKvar on a form named frmKvarelyGrid, through
// NaplnPrehled. fill passes the state's sort column and direction, and fails the test when
// NaplnPrehled returns false.
class Fill : public ::testing::Test {
protected:
    Fill() {
        grid.setFixedRows(1);
        // One header row and 30 columns, so each test sees the rebuild set the column count
        // itself.
        grid.setSize(1, 30);
    }
    // Sorted as the overview's state says.
    void fill(const QString& list, const KvarelFilter& filter = {}) {
        const AppState& st = bench.ctx.st;
        ASSERT_TRUE(NaplnPrehled(bench.ctx.st, grid, {list, filter, st.PrehledTrideni, st.PrehledVzestupne}));
    }
    // Column 0 holds the kvarel numbers.
    QStringList ids() { return OverviewBench::column(grid, 0); }

    OverviewBench bench;
    Form holder{QStringLiteral("frmKvarelyGrid")};
    Grid grid{&holder, QStringLiteral("grdKvar")};
};

TEST_F(Fill, ColumnListsGiveTheirRecognisedCaptionsInOrderWithTheirWidths) {
    Kvarel k;
    k.id = 7;
    k.stredisko = QStringLiteral("Lisovna");
    k.kvarel = QStringLiteral("Únik oleje");
    k.hodnoceni1 = QStringLiteral("častý");
    k.hodnoceni3 = QStringLiteral("vážná");
    bench.add(k);
    struct Case {
        QString list;
        QStringList header;
        QVector<int> widths;
        QStringList firstRow;  // columns from 1
    };
    // Unknown Nic and lowercase kvarel are dropped, since captions match with case; a repeated
    // caption gives a second column; a caption with blanks is kept as written. Widths take their
    // leading digits: 12abc gives 12, and x gives 0.
    const Case cases[] = {
        {kDefaultColumnList,
         {"Středisko", "Činnost", "Složka", "Kvarel", "Dopad"},
         {1200, 1365, 1995, 3000, 3000},
         {"Lisovna", "", "", "Únik oleje", ""}},
        {"Nic#100#Kvarel#200#kvarel#300#", {"Kvarel"}, {200}, {"Únik oleje"}},
        {"Kvarel#100#Středisko#50#Kvarel#200#",
         {"Kvarel", "Středisko", "Kvarel"},
         {100, 50, 200},
         {"Únik oleje", "Lisovna", "Únik oleje"}},
        {"Závažnost#900#Výskyt#800#", {"Závažnost", "Výskyt"}, {900, 800}, {"vážná", "častý"}},
        {" Kvarel #700#", {" Kvarel "}, {700}, {"Únik oleje"}},
        {"Kvarel#12abc#Dopad#x#", {"Kvarel", "Dopad"}, {12, 0}, {"Únik oleje", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list.toStdString());
        fill(c.list);
        EXPECT_EQ(OverviewBench::header(grid), c.header);
        QVector<int> widths;
        for (int col = 1; col < grid.cols(); ++col)
            widths << grid.colWidth(col);
        EXPECT_EQ(widths, c.widths);
        // The number column is always 1 wide, and its header cell stays empty.
        EXPECT_EQ(grid.colWidth(0), 1);
        ASSERT_EQ(grid.rows(), 2);
        EXPECT_EQ(grid.text(1, 0), "7");
        QStringList row;
        for (int col = 1; col < grid.cols(); ++col)
            row << grid.text(1, col);
        EXPECT_EQ(row, c.firstRow);
        EXPECT_EQ(grid.text(0, 0), "");
    }
}

TEST_F(Fill, ListsThatChooseNoColumnLeaveOnlyTheNumbersAndTheRowsAsTheyWere) {
    bench.add(1, QStringLiteral("a"));
    bench.add(2, QStringLiteral("b"));
    // The first two are the no-layout values isNoLayout accepts; the third names no known caption.
    // Each leaves only the number column, with the rows kept.
    const QString lists[] = {QString(), QStringLiteral("#960#").repeated(29), QStringLiteral("Nic#100#Jiné#200#")};
    for (const QString& list : lists) {
        SCOPED_TRACE(list.toStdString());
        fill(kDefaultColumnList);
        fill(list);
        EXPECT_EQ(grid.cols(), 1);
        EXPECT_EQ(ids(), (QStringList{"1", "2"}));
    }
    // Blanks only: the grid stays exactly as it was.
    fill(kDefaultColumnList);
    fill(QStringLiteral("   "));
    EXPECT_EQ(grid.cols(), 6);
    EXPECT_EQ(OverviewBench::column(grid, 4), (QStringList{"a", "b"}));
}

TEST_F(Fill, TheNoLayoutValuesMakeNoQueryEvenOfAnUnreadableTable) {
    // Without the table, any query would throw.
    bench.db().execute(QStringLiteral("DROP TABLE kvarely"));
    EXPECT_NO_THROW(fill(QString()));
    EXPECT_NO_THROW(fill(QStringLiteral("#960#").repeated(29)));
    // Any other list reads the table, and the failure reaches the caller
    // with the row handling on again.
    EXPECT_THROW(NaplnPrehled(bench.ctx.st, grid, {kDefaultColumnList}), DbError);
    // The failure passes to the caller as DbError, and row handling is on again.
    EXPECT_TRUE(bench.ctx.st.PrehledRadekAktivni);
}

TEST_F(Fill, ATypeRenamedAwayOrNoLongerInUseIsDropped) {
    bench.add(1, QStringLiteral("a"));
    // After these updates Výskyt and Závažnost are no longer recognised and their columns go;
    // Četnost and Působení are kept.
    bench.db().execute(QStringLiteral("UPDATE hodnoceni SET typ='Četnost' WHERE cr BETWEEN 1 AND 7"));
    bench.db().execute(QStringLiteral("UPDATE hodnoceni SET typ=' ' WHERE cr BETWEEN 21 AND 27"));
    fill(QStringLiteral("Výskyt#100#Kvarel#200#Závažnost#300#Četnost#400#Působení#500#"));
    EXPECT_EQ(OverviewBench::header(grid), (QStringList{"Kvarel", "Četnost", "Působení"}));
}

TEST_F(Fill, TwoTypesOfOneNameShowTheLastOfThem) {
    Kvarel k;
    k.id = 1;
    k.hodnoceni1 = QStringLiteral("první");
    k.hodnoceni2 = QStringLiteral("druhý");
    bench.add(k);
    bench.db().execute(QStringLiteral("UPDATE hodnoceni SET typ='Stejný' WHERE cr BETWEEN 1 AND 17"));
    bench.db().execute(QStringLiteral("UPDATE hodnoceni SET typ='Dvojí' WHERE cr BETWEEN 11 AND 17"));
    // Two ranges now carry the type Dvojí; the column shows druhý, the value in hodnoceni2.
    bench.db().execute(QStringLiteral("UPDATE hodnoceni SET typ='Dvojí' WHERE cr BETWEEN 1 AND 7"));
    fill(QStringLiteral("Dvojí#100#"));
    EXPECT_EQ(OverviewBench::column(grid, 1), (QStringList{"druhý"}));
}

TEST_F(Fill, TheCurrentCellIsTheLastCellOrTheHeaderOfAnEmptyResult) {
    fill(kDefaultColumnList);
    EXPECT_EQ(grid.rows(), 1);
    EXPECT_EQ(grid.row(), 0);
    // With no rows the current cell is the header row at column 1; with two rows it is row 2,
    // column 5, the last cell.
    EXPECT_EQ(grid.col(), 1);
    bench.add(1, QStringLiteral("a"));
    bench.add(2, QStringLiteral("b"));
    fill(kDefaultColumnList);
    EXPECT_EQ(grid.row(), 2);
    EXPECT_EQ(grid.col(), 5);
    EXPECT_TRUE(bench.ctx.st.PrehledRadekAktivni);
}

TEST_F(Fill, TextsSortInCzechOrderWithTiesInStoredOrder) {
    const char* texts[] = {"chata", "Hrad", "cibule", "čáp", "hrad  ", "Abc", "abd", "ídlo", "Idea"};
    int id = 0;
    for (const char* t : texts)
        bench.add(++id, QString::fromUtf8(t));
    // Czech order puts č after c and ch after h. Hrad (id 2) and hrad (id 5, stored with trailing
    // blanks that are shown trimmed) tie and keep their stored order in both directions, as do
    // Idea and ídlo.
    bench.ctx.st.PrehledTrideni = QStringLiteral(" Kvarel ");  // compared trimmed
    bench.ctx.st.PrehledVzestupne = true;
    fill(QStringLiteral("Kvarel#100#"));
    EXPECT_EQ(OverviewBench::column(grid, 1),
              (QStringList{"Abc", "abd", "cibule", "čáp", "Hrad", "hrad", "chata", "Idea", "ídlo"}));
    bench.ctx.st.PrehledVzestupne = false;
    fill(QStringLiteral("Kvarel#100#"));
    EXPECT_EQ(OverviewBench::column(grid, 1),
              (QStringList{"ídlo", "Idea", "chata", "Hrad", "hrad", "čáp", "cibule", "abd", "Abc"}));
    // Unsorted: stored order.
    bench.ctx.st.PrehledTrideni.clear();
    fill(QStringLiteral("Kvarel#100#"));
    // No sort column: stored order.
    EXPECT_EQ(ids(), (QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9"}));
}

TEST_F(Fill, BooleansNumbersAndNullDatesSortLikeTheStoredValues) {
    struct Row {
        int id;
        QVariant vazba, klasifikace, splneno;
    };
    const Row rows[] = {{1, dbBool(false), 5.0, QStringLiteral("2003-01-02")},
                        {2, QVariant(), 40.5, QVariant()},
                        {3, dbBool(true), QVariant(), QStringLiteral("2001-12-31")},
                        {4, dbBool(false), 0.0, QVariant()}};
    for (const Row& r : rows) {
        Kvarel k;
        k.id = r.id;
        k.vazba = r.vazba;
        k.klasifikace = r.klasifikace;
        k.splneno = r.splneno;
        bench.add(k);
    }
    struct Case {
        const char* sort;
        bool ascending;
        QStringList ids;
    };
    // True is stored as -1: it comes before False; Null comes first
    // ascending and last descending; ties keep the stored order.
    const Case cases[] = {
        {"Vazba", true, {"2", "3", "1", "4"}},      {"Vazba", false, {"1", "4", "3", "2"}},
        {"Splněno", true, {"2", "4", "3", "1"}},    {"Splněno", false, {"1", "3", "2", "4"}},
        {"Významnost", true, {"3", "4", "1", "2"}}, {"Významnost", false, {"2", "1", "4", "3"}},
        {"Výskyt", true, {"1", "2", "3", "4"}},     {"", false, {"1", "2", "3", "4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sort) + (c.ascending ? " asc" : " desc"));
        bench.ctx.st.PrehledTrideni = QString::fromUtf8(c.sort);
        bench.ctx.st.PrehledVzestupne = c.ascending;
        fill(QStringLiteral("Vazba#100#Splněno#100#Významnost#100#"));
        EXPECT_EQ(ids(), c.ids);
    }
}

TEST_F(Fill, EachFilterSelectsItsKvarely) {
    struct Row {
        int id;
        QVariant vazba, klasifikace, cil, splneno;
    };
    const Row rows[] = {{1, dbBool(true), 0.0, QVariant(), QVariant()},
                        {2, dbBool(false), 40.0, QStringLiteral("snížit"), QStringLiteral("2004-05-06")},
                        {3, dbBool(false), 39.5, QStringLiteral("   "), QVariant()},
                        {4, QVariant(), QVariant(), QString(), QStringLiteral("2004-05-07")}};
    for (const Row& r : rows) {
        Kvarel k;
        k.id = r.id;
        k.vazba = r.vazba;
        k.klasifikace = r.klasifikace;
        k.cil = r.cil;
        k.splneno = r.splneno;
        bench.add(k);
    }
    using C = KvarelFilter::Choice;
    struct Case {
        KvarelFilter filter;
        QStringList ids;
    };
    // Splnene keeps rows with a Splněno date; Vyznamne 40 lets 40.0 in but not 39.5, and keeps id
    // 1 with value 0 and Vazba True; Vyznamne 0 drops only the Null value; Programy drops a blank
    // or empty goal; Vazba keeps only True.
    const Case cases[] = {
        {{C::Vse, 0}, {"1", "2", "3", "4"}}, {{C::Splnene, 0}, {"2", "4"}}, {{C::Vyznamne, 40}, {"1", "2"}},
        {{C::Vyznamne, 0}, {"1", "2", "3"}}, {{C::Programy, 0}, {"2"}},     {{C::Vazba, 0}, {"1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.filter.choice));
        fill(QStringLiteral("Kvarel#100#"), c.filter);
        EXPECT_EQ(ids(), c.ids);
    }
}

TEST_F(Fill, ValuesShowAsTheirTexts) {
    Kvarel k;
    k.id = 32767;
    k.stredisko = QStringLiteral("  Lisovna  ");
    k.vazba = dbBool(true);
    // Stored from a float, 0.1 still shows as 0,1: a decimal comma and no float digits.
    k.klasifikace = double(float(0.1));
    k.termin = QStringLiteral("2002-03-05");
    k.poznamky = QStringLiteral("řádek\ndalší ");
    bench.add(k);
    Kvarel l;
    l.id = -32768;
    l.vazba = dbBool(false);
    l.klasifikace = 12.5;
    bench.add(l);
    Kvarel m;
    m.id = 3;
    m.klasifikace = 1234567.0;
    bench.add(m);
    // Expected texts: numbers to ±32768 unchanged, text trimmed at both ends with inner line
    // breaks kept, True/False, dates as dd.MM.yyyy, Null as empty, 1234567 without grouping or
    // exponent.
    fill(QStringLiteral("Středisko#1#Vazba#1#Významnost#1#Termín#1#Poznámky#1#Splněno#1#"));
    ASSERT_EQ(grid.rows(), 4);
    EXPECT_EQ(grid.text(1, 0), "32767");
    EXPECT_EQ(grid.text(1, 1), "Lisovna");
    EXPECT_EQ(grid.text(1, 2), "True");
    EXPECT_EQ(grid.text(1, 3), "0,1");
    EXPECT_EQ(grid.text(1, 4), "05.03.2002");
    EXPECT_EQ(grid.text(1, 5), "řádek\ndalší");
    EXPECT_EQ(grid.text(1, 6), "");
    EXPECT_EQ(grid.text(2, 0), "-32768");
    EXPECT_EQ(grid.text(2, 2), "False");
    EXPECT_EQ(grid.text(2, 3), "12,5");
    EXPECT_EQ(grid.text(2, 1), "");
    EXPECT_EQ(grid.text(3, 3), "1234567");
    EXPECT_EQ(grid.text(3, 2), "");
}

TEST_F(Fill, ASecondRebuildCannotStartInsideTheFirst) {
    bench.add(1, QStringLiteral("a"));
    // Whatever the grid's listeners do while it is rebuilt, a rebuild they
    // start is refused and the first one completes.
    int refused = 0;
    // Runs while the first rebuild resets the grid; row handling is off then, and the nested call
    // returns false.
    QObject::connect(&grid, &Grid::layoutReset, &holder, [&] {
        if (!NaplnPrehled(bench.ctx.st, grid, {QStringLiteral("Dopad#100#")})) ++refused;
        EXPECT_FALSE(bench.ctx.st.PrehledRadekAktivni);
    });
    fill(QStringLiteral("Kvarel#100#"));
    EXPECT_EQ(refused, 1);
    // The refused call changes nothing: the first rebuild's Kvarel column stands.
    EXPECT_EQ(OverviewBench::header(grid), (QStringList{"Kvarel"}));
    EXPECT_TRUE(bench.ctx.st.PrehledRadekAktivni);
}

TEST(ColumnList, ParsesAndWritesPairs) {
    // Pairs are read until a caption without a width; rest is ignored. Captions are kept untrimmed
    // but written back trimmed.
    const auto specs = parseColumnList(QStringLiteral(" A #10#B#20#rest"));
    ASSERT_EQ(specs.size(), 2);
    EXPECT_EQ(specs[0].caption, " A ");
    EXPECT_EQ(specs[0].width, 10);
    EXPECT_EQ(formatColumnList(specs), "A#10#B#20#");
    EXPECT_TRUE(isNoLayout(QString()));
    // Only the empty list and exactly 29 repeats of #960# are no-layout values; 28 repeats or a
    // single blank are not.
    EXPECT_TRUE(isNoLayout(QStringLiteral("#960#").repeated(29)));
    EXPECT_FALSE(isNoLayout(QStringLiteral("#960#").repeated(28)));
    EXPECT_FALSE(isNoLayout(QStringLiteral(" ")));
}

}  // namespace
}  // namespace zrv::test
