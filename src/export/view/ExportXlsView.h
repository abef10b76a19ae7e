// The export window's drawing: the frames "Třídění/Filtr", "Export
// formátovaných dat (formulář)" and "Export neformátovaných dat", then
// Export and Storno. It lets pending input through during a run and opens
// the written workbook with the desktop's program.
#pragma once

#include <QWidget>

namespace zrv {

struct Context;
class frmExportXls;

class ExportXlsView : public QWidget {
    Q_OBJECT
public:
    ExportXlsView(frmExportXls& form, Context& ctx);
};

}  // namespace zrv
