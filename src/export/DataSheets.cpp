/*
 * Writes the three plain data sheets from an ExportSource. bindColumns resolves each column's
 * field once, into an index in the rows and a FieldKind. valueOf then turns each cell into a
 * CellValue through fieldCell. Each writer steps i from 0 to source.count(): step 0 writes the
 * header, and step i writes kvarel i-1. letEventsThrough is called before every step, so an abort
 * can throw out partway through a sheet.
 */
#include "export/DataSheets.h"

#include "export/ExportProgress.h"
#include "export/ExportSource.h"
#include "export/FieldText.h"
#include "export/Workbook.h"

#include <vector>

namespace zrv {

namespace {

struct Column {
    const char* header;
    const char* field;  // of kvarely, or of the task or entry
    double width;
};

// Row 0 from column 0 to lastCol: thin edges and inside verticals, filled.
void headerBand(Sheet& sheet, int lastCol) {
    sheet.restyle(0, 0, 0, lastCol, [](CellStyle& s) {
        s.borders = BorderLeft | BorderTop | BorderBottom | BorderRight;
        s.fill = kPaleBlue;
    });
}

void closingFormat(Sheet& sheet) {
    sheet.alignAllCells(HAlign::Left, VAlign::Top, true);
    sheet.select(0, 0);
}

struct Bound {
    int column;
    FieldKind kind;
};

// A field the rows lack gets the column -1, and valueOf gives that column an empty QVariant in
// every row, not an error.
std::vector<Bound> bindColumns(const Rows& rows, const std::vector<Column>& columns) {
    std::vector<Bound> out;
    for (const Column& c : columns) {
        const QString f = QString::fromLatin1(c.field);
        out.push_back({rows.columnIndex(f), fieldKind(f)});
    }
    return out;
}

CellValue valueOf(const Rows& rows, int r, const Bound& b) {
    // The empty value is static, so the reference fieldCell receives stays valid for the call.
    static const QVariant none;
    return fieldCell(b.column < 0 ? none : rows.row(r).at(b.column), b.kind);
}

void writeHeader(Sheet& sheet, const std::vector<Column>& columns, int firstCol = 0) {
    for (size_t c = 0; c < columns.size(); ++c) {
        sheet.setText(0, firstCol + int(c), QString::fromUtf8(columns[c].header));
        sheet.setColumnWidth(firstCol + int(c), columns[c].width);
    }
}

// Tasks and entries: four columns of the kvarel, then the row's own.
const std::vector<Column> kKvarelPart = {
    {"Středisko", "stredisko", 14},
    {"Činnost", "cinnost", 19.14},
    {"Kvarel", "kvarel", 36},
    {"Splněno", "splneno", 0},  // width per sheet
};

void writeNested(Workbook& book, ExportSource& source, ExportProgress& progress, const QString& name,
                 const QString& label, double splnenoWidth, const std::vector<Column>& own, bool tasks) {
    Sheet& sheet = book.addSheetBeforeActive(name);
    progress.setLabel(label);
    // The sheet works on a copy, so the shared table's Splněno width stays 0. Each sheet sets its
    // own: 10.29 for tasks and 10.14 for entries.
    std::vector<Column> kvarelPart = kKvarelPart;
    kvarelPart[3].width = splnenoWidth;
    const Rows& rows = tasks ? source.tasks() : source.entries();
    // The kvarel columns are bound to the kvarely rows, and the sheet's own columns to the task or
    // entry rows.
    const std::vector<Bound> kvarelCols = bindColumns(source.kvarely(), kvarelPart);
    const std::vector<Bound> ownCols = bindColumns(rows, own);
    const int n = source.count();
    // r counts the child rows written over all kvarely, starting after the header at row 1. A
    // kvarel with no tasks or entries writes no row, so sheet rows do not line up with kvarely.
    int r = 0;
    for (int i = 0; i <= n; ++i) {
        progress.letEventsThrough();
        progress.setValue(i);
        if (i == 0) {
            writeHeader(sheet, kvarelPart);
            // The sheet's own columns start at E, index 4, after the four kvarel columns.
            writeHeader(sheet, own, 4);
            // The band ends at 3 plus the own column count: 6 (A to G) for tasks and 7 (A to H)
            // for entries.
            headerBand(sheet, 3 + int(own.size()));
            continue;
        }
        const int k = i - 1;
        // Each task or entry of kvarel k gets one row, repeating that kvarel's four columns in
        // front of its own.
        for (int row : tasks ? source.tasksOf(k) : source.entriesOf(k)) {
            ++r;
            for (int c = 0; c < 4; ++c)
                sheet.set(r, c, valueOf(source.kvarely(), k, kvarelCols[c]));
            for (size_t c = 0; c < ownCols.size(); ++c)
                sheet.set(r, 4 + int(c), valueOf(rows, row, ownCols[c]));
        }
    }
    closingFormat(sheet);
}

}  // namespace

void writeKvarelyData(Workbook& book, ExportSource& source, ExportProgress& progress) {
    static const std::vector<Column> columns = {
        {"Středisko", "stredisko", 14}, {"Činnost", "cinnost", 19.14},
        {"Složka", "slozka", 19.14},    {"Kvarel", "kvarel", 37},
        {"Dopad", "dopad", 30.71},      {"Monitoring", "monitoring", 21.43},
        {"Vazba", "vazba", 6.14},       {"Významnost", "klasifikace", 11.57},
        {"Cíl", "cil", 20.29},          {"Cílová hodnota", "hodnota", 25},
        {"Zdroje", "zdroje", 17.57},    {"Zodpovídá", "vlastnik", 18.71},
        {"Termín", "termin", 10.7},     {"Splněno", "splneno", 10.7},
        {"Poznámky", "poznamky", 41},
    };
    // One row per kvarel: row i holds kvarel i-1 in the fifteen columns A to O.
    Sheet& sheet = book.addSheetBeforeActive(QStringLiteral("data_kvarely"));
    progress.setLabel(QStringLiteral("Probíhá export neformátovaných dat (kvarely)"));
    const Rows& rows = source.kvarely();
    const std::vector<Bound> bound = bindColumns(rows, columns);
    // Types 1 to 7 stand in P to V, types 8 to 10 in X to Z; W stays empty.
    const QStringList& types = source.typeNames();
    std::vector<Bound> typeCols;
    std::vector<int> typeAt;
    // Type t is read as text from hodnoceni<t>. Its column is 14+t up to 7, and 15+t after that: t
    // = 1 gives 15 (P), t = 7 gives 21 (V), and t = 8 gives 23 (X), so column 22 (W) is skipped.
    for (int t = 1; t <= int(types.size()); ++t) {
        typeCols.push_back({rows.columnIndex(QStringLiteral("hodnoceni%1").arg(t)), FieldKind::Text});
        typeAt.push_back(t <= 7 ? 14 + t : 15 + t);
    }
    const int n = source.count();
    for (int i = 0; i <= n; ++i) {
        progress.letEventsThrough();
        progress.setValue(i);
        if (i == 0) {
            writeHeader(sheet, columns);
            for (size_t t = 0; t < typeAt.size(); ++t) {
                sheet.setText(0, typeAt[t], types[int(t)]);
                sheet.setColumnWidth(typeAt[t], 20);
            }
            // The band always runs to Z, index 25, even with fewer types.
            headerBand(sheet, 25);  // A1:Z1, whatever the number of types
            continue;
        }
        const int k = i - 1;
        for (size_t c = 0; c < bound.size(); ++c)
            sheet.set(i, int(c), valueOf(rows, k, bound[c]));
        for (size_t t = 0; t < typeAt.size(); ++t)
            sheet.set(i, typeAt[t], valueOf(rows, k, typeCols[t]));
    }
    closingFormat(sheet);
}

void writeTasksData(Workbook& book, ExportSource& source, ExportProgress& progress) {
    static const std::vector<Column> own = {
        {"Termín", "termin", 10.29}, {"Zodpovídá", "zodpovida", 18.43}, {"Úkol", "ukol", 69.71}};
    // true makes writeNested read source.tasks() and tasksOf.
    writeNested(book, source, progress, QStringLiteral("data_dílčí úkoly"),
                QStringLiteral("Probíhá export neformátovaných dat (dílčí úkoly)"), 10.29, own, true);
}

void writeEntriesData(Workbook& book, ExportSource& source, ExportProgress& progress) {
    static const std::vector<Column> own = {{"předpis", "predpis", 18.43},
                                            {"paragraf", "paragraf", 7},
                                            {"odstavec", "odstavec", 7.86},
                                            {"pozadavek", "pozadavek", 98.29}};
    // false makes writeNested read source.entries() and entriesOf.
    writeNested(book, source, progress, QStringLiteral("data_legislativa"),
                QStringLiteral("Probíhá export neformátovaných dat (legislativa)"), 10.14, own, false);
}

}  // namespace zrv
