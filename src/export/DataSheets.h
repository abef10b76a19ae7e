// The three plain data sheets: "data_kvarely" (one row per kvarel),
// "data_dílčí úkoly" (one row per partial task) and "data_legislativa" (one
// row per regulation entry), each with a framed header band and every cell
// aligned left and top with wrapping. Each is added in front of the active
// sheet and left active with A1 selected.
#pragma once

namespace zrv {

class Workbook;
class ExportSource;
class ExportProgress;

void writeKvarelyData(Workbook& book, ExportSource& source, ExportProgress& progress);
void writeTasksData(Workbook& book, ExportSource& source, ExportProgress& progress);
void writeEntriesData(Workbook& book, ExportSource& source, ExportProgress& progress);

}  // namespace zrv
