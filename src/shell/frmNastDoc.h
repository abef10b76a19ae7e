// The documents folder window: a drive list (the mounted volumes) and a
// folder list; OK takes the folder the list has open into Dokumenty and
// stores it only when the stored value differs. Storno and the close box
// change nothing.
#pragma once

#include "common/Controls.h"
#include "common/Form.h"
#include "shell/FolderList.h"

namespace zrv {

struct Context;

class frmNastDoc : public Form {
    Q_OBJECT
public:
    static inline const QString kName = QStringLiteral("frmNastDoc");
    explicit frmNastDoc(Context& ctx);

    void load() override;
    // The folder list moves to the root of the drive chosen; false when that
    // drive cannot be read (the lists then stay as they were).
    bool drvDoc_Change();
    void cmdOK_Click();

    // Root paths of the mounted volumes that can be read, sorted.
    static QStringList mountedDrives();
    // The drive of `drives` that holds the path (the longest root that the
    // path begins with); empty when none does.
    static QString driveOf(const QStringList& drives, const QString& path);

    Label fraDokumenty{this, QStringLiteral("fraDokumenty")};
    ComboBox drvDoc{this, QStringLiteral("drvDoc")};
    FolderList dirDoc{this, QStringLiteral("dirDoc")};
    Button cmdOK{this, QStringLiteral("cmdOK")};
    Button cmdStorno{this, QStringLiteral("cmdStorno")};

private:
    // Selects the drive; runs the change of drive when it is another one.
    void selectDrive(const QString& drive);
    void refuse(const QString& text);

    Context& ctx_;
};

}  // namespace zrv
