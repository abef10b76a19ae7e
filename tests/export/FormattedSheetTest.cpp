// The formatted sheet "kvarely" read back from the written file: the title
// and field rows, merges, alignment, frame and shading, fitted heights, the
// evaluation-type and regulation-entry rows, the task table, the page ends
// and the finishing.
#include "ExportFixture.h"

#include "export/RowHeight.h"
#include "export/Workbook.h"

namespace zrv::test {
namespace {

class FormattedSheetTest : public ExportTest {
protected:
    // Exports with the boxes named (field boxes by their control name).
    SheetDump exportBlocks(const QStringList& boxes, const QString& title = QString(),
                           const QString& extraMessage = QString()) {
        frmExportXls* w = openWindow();
        for (CheckBox* b : w->fieldBoxes())
            b->setChecked(boxes.contains(b->objectName()));
        w->chkDilci.setChecked(boxes.contains(QStringLiteral("chkDilci")));
        w->txtNadpis.setText(title);
        dialogs.expectMessage(QStringLiteral("Stanoveným podmínkám vyhovuje"), Answer::Yes, true);
        dialogs.expectFile(out());
        if (!extraMessage.isEmpty()) dialogs.expectMessage(extraMessage, Answer::Ok, true);
        dialogs.expectMessage(QStringLiteral("Přejete si prohlédnout vytvořený export nyní?"), Answer::No);
        w->cmdExport.userClick();
        EXPECT_TRUE(dialogs.done());
        const WorkbookDump book = readWorkbook(out());
        EXPECT_EQ(QStringList{QStringLiteral("kvarely")}, book.sheets);
        return book.sheet(QStringLiteral("kvarely"));
    }
    static QString ref(char col, int row) { return QString(QLatin1Char(col)) + QString::number(row); }
    // Labels and values of rows first..last as "label|value".
    static QStringList rows(const SheetDump& s, int first, int last) {
        QStringList out;
        for (int r = first; r <= last; ++r)
            out << s.text(ref('A', r)) + QLatin1Char('|') + s.text(ref('C', r));
        return out;
    }
    // Every side of the first cell of each merged part (the reader keeps
    // the style of a merged range in its first cell), and the right edge.
    static void expectFramed(const SheetDump& s, int first, int last, const char* firstCells = "AC") {
        for (int r = first; r <= last; ++r) {
            for (const char* c = firstCells; *c; ++c)
                for (const char* side : {"l", "r", "tp", "bt"})
                    EXPECT_EQ(QStringLiteral("thin"), s.str(ref(*c, r), side)) << *c << r << side;
            EXPECT_EQ(QStringLiteral("thin"), s.str(ref('D', r), "r")) << r;
        }
    }
};

TEST_F(FormattedSheetTest, TitleFieldRowsMergesFrameAndFinishing) {
    const QString longText = QStringLiteral("slovo ").repeated(40).trimmed();
    addKvarel(1, {{"stredisko", QStringLiteral("Dílna")}, {"kvarel", longText}, {"cil", QStringLiteral("Snížit")}});
    const SheetDump s = exportBlocks({"chkStredisko", "chkKvarel", "chkCil"}, QStringLiteral("  Registr  "));

    // Columns, and the empty merged top row.
    const double widths[] = {9.57, -1 /* the standard 8.43 */, 9.57, 51.57, 61.14};
    for (int c = 0; c < 5; ++c)
        EXPECT_NEAR(widths[c], s.width(QString(QChar('A' + c))), 0.15);
    EXPECT_TRUE(s.hidden(QStringLiteral("E")));
    EXPECT_EQ(QStringLiteral("A1"), s.selection());
    EXPECT_EQ(QStringLiteral("<none>"), s.text(QStringLiteral("A1")));

    // The title, trimmed, centred in Arial CE bold 12; a spacing row.
    EXPECT_EQ(QStringLiteral("Registr"), s.text(QStringLiteral("A2")));
    EXPECT_EQ(QStringLiteral("center"), s.str(QStringLiteral("A2"), "h"));
    EXPECT_EQ(QStringLiteral("Arial CE"), s.str(QStringLiteral("A2"), "font"));
    EXPECT_TRUE(s.flag(QStringLiteral("A2"), "bold"));
    EXPECT_EQ(12, s.cell(QStringLiteral("A2")).value(QStringLiteral("size")).toDouble());

    EXPECT_EQ((QStringList{"Středisko :|Dílna", "Kvarel :|" + longText, "Cíl :|Snížit"}), rows(s, 4, 6));
    const QStringList merges = s.merges();
    for (const char* m :
         {"A1:D1", "A2:D2", "A3:D3", "A4:B4", "C4:D4", "A5:B5", "C5:D5", "A6:B6", "C6:D6", "A7:D7", "A8:D8"})
        EXPECT_TRUE(merges.contains(QLatin1String(m))) << m;
    EXPECT_EQ(11, merges.size());

    // A4:D6: left, top, wrapped, framed; labels bold on pale blue; the
    // first label alone in size 10.
    for (int r = 4; r <= 6; ++r)
        for (char c : {'A', 'C'}) {
            EXPECT_EQ(QStringLiteral("left"), s.str(ref(c, r), "h"));
            EXPECT_EQ(QStringLiteral("top"), s.str(ref(c, r), "va"));
            EXPECT_TRUE(s.flag(ref(c, r), "wrap"));
            const bool label = c == 'A';
            EXPECT_EQ(label, s.flag(ref(c, r), "bold")) << c << r;
            EXPECT_EQ(label ? QStringLiteral("FF99CCFF") : QString(), s.str(ref(c, r), "fill")) << c << r;
        }
    expectFramed(s, 4, 6);
    EXPECT_EQ(10, s.cell(QStringLiteral("A4")).value(QStringLiteral("size")).toDouble());
    EXPECT_EQ(11, s.cell(QStringLiteral("A5")).value(QStringLiteral("size")).toDouble());
    EXPECT_EQ(QString(), s.str(QStringLiteral("A3"), "bt"));  // nothing above the block

    // Fitted rows: the copy in E and a height of whole lines; the long text
    // takes several lines of the merged C:D.
    EXPECT_EQ(longText, s.text(QStringLiteral("E5")));
    // One line is the standard height, which the file does not store.
    EXPECT_EQ(-1, s.rowHeight(4));
    EXPECT_GT(s.rowHeight(5), 30);
    EXPECT_EQ(0, int(s.rowHeight(5)) % 15);
    // Two spacing rows, the page breaking above the second.
    EXPECT_EQ((QList<int>{7}), s.breaks());
}

TEST_F(FormattedSheetTest, FieldTextsInTheirRows) {
    addKvarel(1, {{"stredisko", QVariant()},
                  {"cinnost", QString()},
                  {"slozka", QStringLiteral("  mezery  ")},
                  {"kvarel", QStringLiteral("=1+1")},
                  {"monitoring", QStringLiteral("1.5.2020")},
                  {"vazba", -1},
                  {"klasifikace", 240.0},
                  {"termin", QStringLiteral("2002-07-15")},
                  {"poznamky", QStringLiteral("a\r\nb\r\nc")}});
    const QString longNote = QStringLiteral("řádek\n").repeated(39) + QStringLiteral("řádek");
    addKvarel(2, {{"klasifikace", 2.1}, {"poznamky", longNote}});  // vazba Null reads "Ne"
    const SheetDump s = exportBlocks({"chkStredisko", "chkCinnost", "chkSlozka", "chkKvarel", "chkMonitoring",
                                      "chkVazba", "chkVyznamnost", "chkTermin", "chkSplneno", "chkPoznamky"});
    struct Expect {
        int row;
        QString label, value, type;
        double height;  // -1: the standard height (not fitted, or one line)
    } rowsExpected[] = {
        {2, "Středisko :", " ", "s", -1},     // Null: one blank, E empty, not fitted
        {3, "Činnost :", "<none>", "n", -1},  // the empty text: empty, fitted
        {4, "Složka :", "  mezery  ", "s", -1},   {5, "Kvarel :", "=1+1", "s", -1},
        {6, "Monitoring :", "1.5.2020", "s", -1}, {7, "Vazba :", "Ano", "s", -1},
        {8, "Významnost :", "240", "n", -1},      {9, "Termín :", "2002-07-15", "d", -1},
        {10, "Splněno :", " ", "s", -1},          {11, "Poznámky :", "a\nb\nc", "s", 45},
        {19, "Vazba :", "Ne", "s", -1},           {20, "Významnost :", "2.1", "n", -1},
        {23, "Poznámky :", longNote, "s", 409},  // forty lines: as high as a row can be
    };
    for (const Expect& e : rowsExpected) {
        SCOPED_TRACE(e.row);
        EXPECT_EQ(e.label, s.text(ref('A', e.row)));
        EXPECT_EQ(e.value, s.text(ref('C', e.row)));
        EXPECT_EQ(e.type, s.type(ref('C', e.row)));
        EXPECT_EQ(e.height, s.rowHeight(e.row));
    }
    EXPECT_EQ(QStringLiteral("<none>"), s.text(QStringLiteral("E2")));
    EXPECT_EQ(QStringLiteral("a\nb\nc"), s.text(QStringLiteral("E11")));
    EXPECT_EQ(QStringLiteral("  mezery  "), s.text(QStringLiteral("E4")));
    EXPECT_EQ(QStringLiteral("<none>"), s.text(QStringLiteral("E7")));
    EXPECT_EQ(QStringLiteral("dd.mm.yyyy"), s.str(QStringLiteral("C9"), "fmt"));
    EXPECT_EQ((QList<int>{12, 24}), s.breaks());
}

TEST_F(FormattedSheetTest, EvaluationAndRegulationRows) {
    setTypes({QStringLiteral(" Voda "), QStringLiteral("Ovzduší"), QStringLiteral("Hluk")});
    addKvarel(1, {{"hodnoceni1", QStringLiteral("malý")}, {"hodnoceni3", QStringLiteral("vel\r\nký")}});
    addKvarel(2);
    addKvarel(3);
    addEntry(1, QStringLiteral("Zákon"), QStringLiteral("5"), QStringLiteral("2"),
             QStringLiteral("dlouhý\r\npožadavek"));
    for (int e = 1; e <= 3; ++e)
        addEntry(2, QStringLiteral("Předpis %1").arg(e), QVariant(), QVariant(),
                 e == 2 ? QVariant() : QVariant("p\np"));
    const SheetDump s =
        exportBlocks({"chkVazba", "chkHodnoceni", "chkPredpis", "chkParagraf", "chkOdstavec", "chkPozadavek"});
    // Kvarel 1: types, then its one entry with plain labels.
    EXPECT_EQ((QStringList{"Vazba :|Ne", "Voda : |malý", "Ovzduší : | ", "Hluk : |vel\nký", "Předpis :|Zákon",
                           "Paragraf :|5", "Odstavec :|2", "Požadavek :|dlouhý\npožadavek"}),
              rows(s, 2, 9));
    EXPECT_EQ(30, s.rowHeight(9));  // the requirement is fitted
    EXPECT_EQ(-1, s.rowHeight(5));  // the evaluation rows are not
    EXPECT_EQ(QStringLiteral("<none>"), s.text(QStringLiteral("E5")));
    // Kvarel 2 (from row 12): three entries with numbered labels, entry by entry.
    const QStringList second = rows(s, 16, 27);
    EXPECT_EQ(QStringLiteral("Předpis (1) :|Předpis 1"), second[0]);
    EXPECT_EQ(QStringLiteral("Paragraf (1) :| "), second[1]);
    EXPECT_EQ(QStringLiteral("Požadavek (2) :| "), second[7]);
    EXPECT_EQ(QStringLiteral("Požadavek (3) :|p\np"), second[11]);
    EXPECT_EQ(-1, s.rowHeight(23));  // a requirement without value is not fitted
    EXPECT_EQ(30, s.rowHeight(27));
    // Kvarel 3 has no entry: only its Vazba and type rows.
    EXPECT_EQ(QStringLiteral("Hluk : | "), s.text(ref('A', 33)) + QLatin1Char('|') + s.text(ref('C', 33)));
    EXPECT_EQ(QStringLiteral("<none>"), s.text(ref('A', 34)));
}

TEST_F(FormattedSheetTest, TwoEntriesWithTwoBoxesGoEntryByEntry) {
    addKvarel(1);
    addEntry(1, QStringLiteral("A"), QVariant(), QVariant(), QStringLiteral("pa"));
    addEntry(1, QStringLiteral("B"), QVariant(), QVariant(), QStringLiteral("pb"));
    const SheetDump s = exportBlocks({"chkPredpis", "chkPozadavek"});
    EXPECT_EQ((QStringList{"Předpis (1) :|A", "Požadavek (1) :|pa", "Předpis (2) :|B", "Požadavek (2) :|pb"}),
              rows(s, 2, 5));
    expectFramed(s, 2, 5);
}

TEST_F(FormattedSheetTest, TaskTableUnderTheBlock) {
    addKvarel(1, {{"kvarel", QStringLiteral("s úkoly")}});
    addKvarel(2, {{"kvarel", QStringLiteral("bez úkolů")}});
    addTask(1, QStringLiteral("2020-05-10"), QStringLiteral("  Eva  "), QStringLiteral(" květen\r\nřádek "));
    addTask(1, QStringLiteral("2020-02-01"), QVariant(), QVariant());
    addTask(1, QVariant(), QStringLiteral("Jan"), QStringLiteral("bez termínu"));
    const SheetDump s = exportBlocks({"chkKvarel", "chkDilci"});
    // Block row 2, spacing row 3, header 4, tasks 5..7 (none first, then by date).
    EXPECT_EQ(QStringLiteral("Kvarel :"), s.text(QStringLiteral("A2")));
    EXPECT_TRUE(s.merges().contains(QStringLiteral("A3:D3")));
    EXPECT_EQ(QStringLiteral("Termín"), s.text(QStringLiteral("A4")));
    EXPECT_EQ(QStringLiteral("Odpovědnost"), s.text(QStringLiteral("B4")));
    EXPECT_EQ(QStringLiteral("<none>"), s.text(QStringLiteral("C4")));
    EXPECT_EQ(QStringLiteral("Úkol"), s.text(QStringLiteral("D4")));
    for (char c : {'A', 'B', 'D'}) {
        EXPECT_TRUE(s.flag(ref(c, 4), "bold"));
        EXPECT_EQ(QStringLiteral("FF99CCFF"), s.str(ref(c, 4), "fill"));
        EXPECT_EQ(QString(), s.str(ref(c, 5), "fill"));
        EXPECT_FALSE(s.flag(ref(c, 5), "bold"));
    }
    EXPECT_EQ(QStringLiteral("<none>"), s.text(QStringLiteral("A5")));
    EXPECT_EQ(QStringLiteral("Jan"), s.text(QStringLiteral("B5")));
    EXPECT_EQ(QStringLiteral("2020-02-01"), s.text(QStringLiteral("A6")));
    EXPECT_EQ(QStringLiteral("d"), s.type(QStringLiteral("A6")));
    EXPECT_EQ(QStringLiteral("<none>"), s.text(QStringLiteral("B6")));
    EXPECT_EQ(QStringLiteral("<none>"), s.text(QStringLiteral("D6")));
    EXPECT_EQ(QStringLiteral("2020-05-10"), s.text(QStringLiteral("A7")));
    EXPECT_EQ(QStringLiteral("Eva"), s.text(QStringLiteral("B7")));
    EXPECT_EQ(QStringLiteral("květen\nřádek"), s.text(QStringLiteral("D7")));
    for (int r = 4; r <= 7; ++r)
        EXPECT_TRUE(s.merges().contains(QStringLiteral("B%1:C%1").arg(r))) << r;
    expectFramed(s, 4, 7, "ABD");
    EXPECT_EQ(10, s.cell(QStringLiteral("A4")).value(QStringLiteral("size")).toDouble());
    EXPECT_EQ(QStringLiteral("left"), s.str(QStringLiteral("D7"), "h"));
    // Page end after the table; the kvarel without tasks goes straight on.
    EXPECT_EQ(QStringLiteral("Kvarel :"), s.text(QStringLiteral("A10")));
    EXPECT_EQ(QStringLiteral("bez úkolů"), s.text(QStringLiteral("C10")));
    EXPECT_EQ((QList<int>{8, 11}), s.breaks());
}

TEST_F(FormattedSheetTest, AnEmptyBlockReachesNoRowAbove) {
    addKvarel(1);
    addKvarel(2);
    addEntry(2, QStringLiteral("Zákon"), QVariant(), QVariant(), QVariant());
    const SheetDump s = exportBlocks({"chkPredpis"});
    // Kvarel 1 gives no row: its page end follows the top row directly.
    for (char c : {'A', 'B', 'C', 'D'}) {
        EXPECT_EQ(QString(), s.str(ref(c, 1), "bt"));
        EXPECT_EQ(QString(), s.str(ref(c, 1), "fill"));
        EXPECT_EQ(QString(), s.str(ref(c, 2), "tp"));
    }
    EXPECT_FALSE(s.merges().contains(QStringLiteral("A1:B1")));
    EXPECT_EQ(QStringLiteral("Předpis :"), s.text(QStringLiteral("A4")));
    expectFramed(s, 4, 4);
    EXPECT_EQ(QString(), s.str(QStringLiteral("A3"), "bt"));
    EXPECT_EQ((QList<int>{2, 5}), s.breaks());
}

TEST_F(FormattedSheetTest, PageBreaksStopAtTheMostASheetHolds) {
    {
        Database::Transaction t(db());
        for (int id = 1; id <= kMaxPageBreaks + 2; ++id)
            addKvarel(id);
        t.commit();
    }
    const SheetDump s = exportBlocks({"chkVazba"}, QString(), QStringLiteral("konce stránek"));
    const QList<int> breaks = s.breaks();
    EXPECT_EQ(kMaxPageBreaks, breaks.size());
    EXPECT_EQ(3, breaks.first());
    // Every block is there all the same.
    EXPECT_EQ(QStringLiteral("Vazba :"), s.text(ref('A', 2 + 3 * (kMaxPageBreaks + 1))));
}

TEST(RowHeightTest, LinesOfAWrappedText) {
    // Column E of the sheet: 61.14 characters, 428 pixels inside.
    const double width = 61.14;
    struct Case {
        QString text;
        int lines;
    } cases[] = {
        {QString(), 1},
        {QStringLiteral("krátký text"), 1},
        {QStringLiteral("a\nb\nc"), 3},
        {QStringLiteral("a\n\nb"), 3},       // an empty line counts
        {QString(61, QLatin1Char('0')), 1},  // 61 digits fit
        {QString(62, QLatin1Char('0')), 2},  // one more breaks the word
        {QStringLiteral("0").repeated(30) + QStringLiteral(" ") + QStringLiteral("0").repeated(31), 2},
        {QStringLiteral("slovo ").repeated(40).trimmed(), 4},  // 35 pixels a word
        {QStringLiteral("x\n").repeated(40), 41},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.lines, wrappedLines(c.text, width)) << c.text.left(20).toStdString();
        // A row is no higher than 409 points.
        EXPECT_EQ(std::min(c.lines * kLineHeight, 409.0), estimatedRowHeight(c.text, width));
    }
}

}  // namespace
}  // namespace zrv::test
