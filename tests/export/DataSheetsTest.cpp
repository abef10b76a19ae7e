// The three data sheets read back from the written file: headers, widths,
// the header band, the closing format, cell values and their types, the
// order of rows and the gap column W.
#include "ExportFixture.h"

namespace zrv::test {
namespace {

class DataSheetsTest : public ExportTest {
protected:
    // The scripted dialogs, in order: the count of matching rows answered Yes, the output file,
    // and the offer to view the export answered No. The written workbook is then read back from
    // disk.
    WorkbookDump exportData(bool kvarelyN, bool dilciN, bool legislativaN) {
        frmExportXls* w = openWindow();
        w->chkKvarelyN.setChecked(kvarelyN);
        w->chkDilciN.setChecked(dilciN);
        w->chkLegislativaN.setChecked(legislativaN);
        dialogs.expectMessage(QStringLiteral("Stanoveným podmínkám vyhovuje"), Answer::Yes, true);
        dialogs.expectFile(out());
        dialogs.expectMessage(QStringLiteral("Přejete si prohlédnout vytvořený export nyní?"), Answer::No);
        w->cmdExport.userClick();
        EXPECT_TRUE(dialogs.done());
        return readWorkbook(out());
    }
    // Row 1 from A to the last column: thin frame, pale blue, not bold.
    void expectBand(const SheetDump& s, const QString& lastColumn) {
        // Walks single-letter columns only, from A up to the first character of lastColumn.
        for (char c = 'A'; c <= lastColumn.at(0).toLatin1(); ++c) {
            const QString ref = QString(QLatin1Char(c)) + QStringLiteral("1");
            SCOPED_TRACE(ref.toStdString());
            for (const char* side : {"l", "r", "tp", "bt"})
                EXPECT_EQ(QStringLiteral("thin"), s.str(ref, side));
            EXPECT_EQ(QStringLiteral("FF99CCFF"), s.str(ref, "fill"));
            EXPECT_FALSE(s.flag(ref, "bold"));
        }
        // The band stops at lastColumn and at row 1: for "G", H1 has no fill, and A2 has neither
        // fill nor border.
        const QString past = QString(QChar(lastColumn.at(0).unicode() + 1)) + QStringLiteral("1");
        EXPECT_EQ(QString(), s.str(past, "fill"));
        EXPECT_EQ(QString(), s.str(QStringLiteral("A2"), "fill"));
        EXPECT_EQ(QString(), s.str(QStringLiteral("A2"), "l"));
    }
    // Written cells, and the columns whose empty cells show the format.
    void expectClosingFormat(const SheetDump& s, const QStringList& refs, const QStringList& columns = {"W", "AB"}) {
        // Written cells are left and top aligned with wrapping.
        for (const QString& ref : refs) {
            EXPECT_EQ(QStringLiteral("left"), s.str(ref, "h")) << ref.toStdString();
            EXPECT_EQ(QStringLiteral("top"), s.str(ref, "va")) << ref.toStdString();
            EXPECT_TRUE(s.flag(ref, "wrap")) << ref.toStdString();
        }
        // The listed columns carry the same format as a column style, so their empty cells show it
        // too.
        for (const QString& col : columns) {
            EXPECT_EQ(QStringLiteral("left"), s.columnStyle(col, "h").toString()) << col.toStdString();
            EXPECT_EQ(QStringLiteral("top"), s.columnStyle(col, "va").toString()) << col.toStdString();
            EXPECT_TRUE(s.columnStyle(col, "wrap").toBool()) << col.toStdString();
        }
        // Each sheet is saved with A1 selected.
        EXPECT_EQ(QStringLiteral("A1"), s.selection());
    }
};

TEST_F(DataSheetsTest, KvarelyRowHoldsWhatTheDataIs) {
    // Type names are trimmed for the headers ("  Voda " becomes "Voda"), while cell text keeps its
    // blanks (A2).
    setTypes({QStringLiteral("  Voda "), QStringLiteral("Ovzduší"), QStringLiteral("Hluk")});
    addKvarel(7, {{"stredisko", QStringLiteral("Dílna  ")},
                  {"cinnost", QString()},
                  {"slozka", QStringLiteral("=1+1")},
                  {"kvarel", QStringLiteral("1.5.2020")},
                  {"dopad", QStringLiteral("+420 123")},
                  {"vazba", -1},
                  {"klasifikace", 2.1},
                  {"termin", QStringLiteral("2002-07-15")},
                  {"poznamky", QStringLiteral("první\r\ndruhá")},
                  {"hodnoceni1", QStringLiteral("malý")},
                  {"hodnoceni3", QStringLiteral("velký")},
                  {"hodnoceni4", QStringLiteral("nepoužitý typ")}});
    // vazba 0 exports as "Ne" and -1 as "Ano"; 240.0 is written as the number 240.
    addKvarel(8, {{"vazba", 0}, {"klasifikace", 240.0}});
    // An all-Null kvarel yields a single blank in text columns and in the klasifikace column alike
    // (row 4).
    addKvarel(9);  // every field Null
    const WorkbookDump book = exportData(true, false, false);
    ASSERT_EQ(QStringList{QStringLiteral("data_kvarely")}, book.sheets);
    const SheetDump s = book.sheet(QStringLiteral("data_kvarely"));

    const QStringList headers = {"Středisko", "Činnost",    "Složka",   "Kvarel",         "Dopad",   "Monitoring",
                                 "Vazba",     "Významnost", "Cíl",      "Cílová hodnota", "Zdroje",  "Zodpovídá",
                                 "Termín",    "Splněno",    "Poznámky", "Voda",           "Ovzduší", "Hluk"};
    // Widths are compared with a 0.15 tolerance.
    const double widths[] = {14, 19.14, 19.14, 37,   30.71, 21.43, 6.14, 11.57, 20.29,
                             25, 17.57, 18.71, 10.7, 10.7,  41,    20,   20,    20};
    // Columns A to R: fifteen fixed headers followed by the three type names.
    for (int c = 0; c < headers.size(); ++c) {
        const QString col(QChar('A' + c));
        EXPECT_EQ(headers[c], s.text(col + QStringLiteral("1")));
        EXPECT_NEAR(widths[c], s.width(col), 0.15) << col.toStdString();
    }
    // S to Z: no type, no width, no value; the band still spans A1:Z1.
    for (const char* col : {"S", "W", "Z"}) {
        EXPECT_EQ(-1, s.width(QLatin1String(col)));
        EXPECT_EQ(QStringLiteral("<none>"), s.text(QLatin1String(col) + QStringLiteral("1")));
        EXPECT_EQ(QStringLiteral("<none>"), s.text(QLatin1String(col) + QStringLiteral("2")));
    }
    expectBand(s, QStringLiteral("Z"));

    struct Expect {
        const char* ref;
        QString text;
        const char* type;  // s string, n number, d date
    } cells[] = {
        {"A2", QStringLiteral("Dílna  "), "s"},   // trailing blanks kept
        {"B2", QStringLiteral("<none>"), "n"},    // the empty text: an empty cell
        {"C2", QStringLiteral("=1+1"), "s"},      // a formula stays text
        {"D2", QStringLiteral("1.5.2020"), "s"},  // so does what reads as a date
        {"E2", QStringLiteral("+420 123"), "s"},
        {"F2", QStringLiteral(" "), "s"},  // Null: one blank
        {"G2", QStringLiteral("Ano"), "s"},
        {"H2", QStringLiteral("2.1"), "n"},  // the single value, not 2.0999999
        {"M2", QStringLiteral("2002-07-15"), "d"},
        {"N2", QStringLiteral(" "), "s"},
        {"O2", QStringLiteral("první\ndruhá"), "s"},  // CR removed, LF kept
        {"P2", QStringLiteral("malý"), "s"},
        {"Q2", QStringLiteral(" "), "s"},
        {"R2", QStringLiteral("velký"), "s"},
        {"G3", QStringLiteral("Ne"), "s"},
        {"H3", QStringLiteral("240"), "n"},
        {"A4", QStringLiteral(" "), "s"},
        {"G4", QStringLiteral(" "), "s"},
        {"H4", QStringLiteral(" "), "s"},
        {"P4", QStringLiteral(" "), "s"},
        {"R4", QStringLiteral(" "), "s"},
    };
    // Checks both the shown text and the stored cell type; an empty text becomes an empty cell
    // rather than a blank.
    for (const Expect& e : cells) {
        const QString ref = QLatin1String(e.ref);
        EXPECT_EQ(e.text, s.text(ref)) << e.ref;
        EXPECT_EQ(QLatin1String(e.type), s.type(ref)) << e.ref;
    }
    // Dates get a day-first format; numbers use General.
    EXPECT_EQ(QStringLiteral("dd.mm.yyyy"), s.str(QStringLiteral("M2"), "fmt"));
    EXPECT_EQ(QStringLiteral("General"), s.str(QStringLiteral("H2"), "fmt"));
    // The header plus three kvarely; hodnoceni4 has no type, so it adds no column.
    EXPECT_EQ(4, s.maxRow());
    // W1 is empty yet carries the closing format, like the written cells.
    expectClosingFormat(s, {QStringLiteral("A1"), QStringLiteral("O2"), QStringLiteral("W1"), QStringLiteral("H4")});
}

// Ten types fill P to V and X to Z, skipping W.
TEST_F(DataSheetsTest, TypeColumnsSkipW) {
    QStringList ten;
    for (int k = 1; k <= 10; ++k)
        ten << QStringLiteral("Typ %1").arg(k);
    setTypes(ten);
    Fields grades;
    // Fields keeps pointers to these field names, so the byte arrays must stay alive while grades
    // is in use.
    static QByteArray names[10];
    for (int k = 1; k <= 10; ++k) {
        names[k - 1] = QStringLiteral("hodnoceni%1").arg(k).toLatin1();
        grades.push_back({names[k - 1].constData(), QStringLiteral("známka %1").arg(k)});
    }
    addKvarel(1, grades);
    const SheetDump s = exportData(true, false, false).sheet(QStringLiteral("data_kvarely"));
    const char* columns[] = {"P", "Q", "R", "S", "T", "U", "V", "X", "Y", "Z"};
    for (int k = 1; k <= 10; ++k) {
        const QString col = QLatin1String(columns[k - 1]);
        EXPECT_EQ(QStringLiteral("Typ %1").arg(k), s.text(col + QStringLiteral("1")));
        EXPECT_EQ(QStringLiteral("známka %1").arg(k), s.text(col + QStringLiteral("2")));
        EXPECT_NEAR(20, s.width(col), 0.15);
    }
    EXPECT_EQ(QStringLiteral("<none>"), s.text(QStringLiteral("W1")));
    EXPECT_EQ(QStringLiteral("<none>"), s.text(QStringLiteral("W2")));
    EXPECT_EQ(-1, s.width(QStringLiteral("W")));
    // W stays empty and has no width, but its header cell still gets the band fill.
    EXPECT_EQ(QStringLiteral("FF99CCFF"), s.str(QStringLiteral("W1"), "fill"));
}

// Tasks are sorted by kvarel id, then by deadline. Kvarel 1 was added after 2 but has no task, so
// it produces no rows.
TEST_F(DataSheetsTest, TasksByKvarelThenDeadline) {
    addKvarel(2, {{"stredisko", QStringLiteral("S2")},
                  {"cinnost", QStringLiteral("C2")},
                  {"kvarel", QStringLiteral("K2")},
                  {"splneno", QStringLiteral("2021-06-30")}});
    addKvarel(1, {{"stredisko", QStringLiteral("S1")}, {"kvarel", QStringLiteral("K1")}});
    addKvarel(3, {{"kvarel", QStringLiteral("K3")}});
    // Kvarel 2: 10 May, 1 February, 3 March; kvarel 1 has none; kvarel 3 a
    // task without a deadline and one with equal deadlines in stored order.
    addTask(2, QStringLiteral("2020-05-10"), QStringLiteral("Eva"), QStringLiteral("květen"));
    addTask(3, QStringLiteral("2020-01-01"), QStringLiteral("B"), QStringLiteral("druhý"));
    addTask(2, QStringLiteral("2020-02-01"), QStringLiteral("Jan"), QStringLiteral("únor\r\nřádek"));
    addTask(3, QVariant(), QVariant(), QStringLiteral("bez termínu"));
    addTask(2, QStringLiteral("2020-03-03"), QStringLiteral("Eva"), QStringLiteral("březen"));
    addTask(3, QStringLiteral("2020-01-01"), QStringLiteral("C"), QStringLiteral("třetí"));
    // A task for a kvarel that does not exist; no row comes from it (six rows in all).
    addTask(99, QStringLiteral("2020-01-01"), QStringLiteral("X"), QStringLiteral("cizí"));
    const WorkbookDump book = exportData(false, true, false);
    const SheetDump s = book.sheet(QStringLiteral("data_dílčí úkoly"));
    ASSERT_FALSE(s.isNull());

    const QStringList headers = {"Středisko", "Činnost", "Kvarel", "Splněno", "Termín", "Zodpovídá", "Úkol"};
    const double widths[] = {14, 19.14, 36, 10.29, 10.29, 18.43, 69.71};
    for (int c = 0; c < 7; ++c) {
        const QString col(QChar('A' + c));
        EXPECT_EQ(headers[c], s.text(col + QStringLiteral("1")));
        EXPECT_NEAR(widths[c], s.width(col), 0.15);
    }
    // Seven columns, so the band spans A to G.
    expectBand(s, QStringLiteral("G"));
    // A Null deadline sorts before dates, and the two tasks due on 2020-01-01 keep the order in
    // which they were added. Every task repeats its kvarel's fields.
    const QStringList rows[] = {
        {"S2", "C2", "K2", "2021-06-30", "2020-02-01", "Jan", "únor\nřádek"},
        {"S2", "C2", "K2", "2021-06-30", "2020-03-03", "Eva", "březen"},
        {"S2", "C2", "K2", "2021-06-30", "2020-05-10", "Eva", "květen"},
        {" ", " ", "K3", " ", " ", " ", "bez termínu"},
        {" ", " ", "K3", " ", "2020-01-01", "B", "druhý"},
        {" ", " ", "K3", " ", "2020-01-01", "C", "třetí"},
    };
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 7; ++c) {
            const QString ref = QStringLiteral("%1%2").arg(QChar('A' + c)).arg(r + 2);
            EXPECT_EQ(rows[r][c], s.text(ref)) << ref.toStdString();
        }
    // Both the deadline and the completion date are written as date cells.
    EXPECT_EQ(QStringLiteral("d"), s.type(QStringLiteral("E2")));
    EXPECT_EQ(QStringLiteral("d"), s.type(QStringLiteral("D2")));
    // Header plus six task rows.
    EXPECT_EQ(7, s.maxRow());
    expectClosingFormat(s, {QStringLiteral("G1"), QStringLiteral("G7"), QStringLiteral("A5")});
}

// Entries come out grouped by kvarel and, within a kvarel, in the order they were added: B, then
// A, then Vyhláška.
TEST_F(DataSheetsTest, EntriesInStoredOrderAndEmptySheetsKeepTheirHeader) {
    addKvarel(1, {{"stredisko", QStringLiteral("S1")}});
    addKvarel(2);
    addEntry(1, QStringLiteral("Zákon B"), QStringLiteral("5"), QVariant(), QStringLiteral("a\r\nb"));
    addEntry(2, QStringLiteral("Vyhláška"), QVariant(), QStringLiteral("2"), QStringLiteral("c"));
    addEntry(1, QStringLiteral("Zákon A"), QStringLiteral("1"), QStringLiteral("3"), QVariant());
    const WorkbookDump book = exportData(false, true, true);
    // The legislation sheet comes before the task sheet and is the active one.
    EXPECT_EQ((QStringList{QStringLiteral("data_legislativa"), QStringLiteral("data_dílčí úkoly")}), book.sheets);
    EXPECT_EQ(QStringLiteral("data_legislativa"), book.active);

    const SheetDump e = book.sheet(QStringLiteral("data_legislativa"));
    const QStringList headers = {"Středisko", "Činnost",  "Kvarel",   "Splněno",
                                 "předpis",   "paragraf", "odstavec", "pozadavek"};
    const double widths[] = {14, 19.14, 36, 10.14, 18.43, 7, 7.86, 98.29};
    for (int c = 0; c < 8; ++c) {
        const QString col(QChar('A' + c));
        EXPECT_EQ(headers[c], e.text(col + QStringLiteral("1")));
        EXPECT_NEAR(widths[c], e.width(col), 0.15);
    }
    // Eight columns, so the band spans A to H.
    expectBand(e, QStringLiteral("H"));
    const QStringList rows[] = {
        {"S1", " ", " ", " ", "Zákon B", "5", " ", "a\nb"},
        {"S1", " ", " ", " ", "Zákon A", "1", "3", " "},
        {" ", " ", " ", " ", "Vyhláška", " ", "2", "c"},
    };
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 8; ++c) {
            const QString ref = QStringLiteral("%1%2").arg(QChar('A' + c)).arg(r + 2);
            EXPECT_EQ(rows[r][c], e.text(ref)) << ref.toStdString();
        }
    expectClosingFormat(e, {QStringLiteral("H2")});

    // No task at all: the header row alone.
    const SheetDump t = book.sheet(QStringLiteral("data_dílčí úkoly"));
    // With no tasks, the sheet still has its header row and band.
    EXPECT_EQ(1, t.maxRow());
    EXPECT_EQ(QStringLiteral("Úkol"), t.text(QStringLiteral("G1")));
    expectBand(t, QStringLiteral("G"));
}

}  // namespace
}  // namespace zrv::test
