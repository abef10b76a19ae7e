// The descriptor of one code list: everything in which the seven code lists
// (centres … impacts) differ, from their windows' names, captions and sizes
// to their tables, usage fields and messages. The windows hold no other data.
#pragma once

#include "common/AppState.h"
#include "security/Right.h"

#include <QString>
#include <span>

namespace zrv {

struct CodeList {
    // Order in which Tab walks the edit window's controls.
    enum class TabOrder { TextSaveCancel, TextCancelSave, CancelSaveText };

    // List window. Sizes in twips.
    QString listForm;     // frmStreGrid
    QString listCaption;  // "Střediska - přehled"
    QString grid;         // grdStre
    QString header;       // header of column 1
    QString menuItem;     // main window item that opens the list
    QString popup;        // main window popup shown over the grid
    int listWidth;
    int columnWidth;

    // Edit window. Sizes in twips.
    QString editForm;     // frmStre
    QString captionStem;  // "Střediska", followed by " (Nový záznam)" …
    QString label;        // "Středisko :"
    QString textBox;      // txtStre
    int maxLength;        // what typing accepts; a loaded text may be longer
    QString statusBar;    // stbStre
    int editWidth;
    int editHeight;
    int panel1;  // panel widths once an item has been loaded
    int panel2;
    int newPanel1;  // panel widths of a window opened for a new item
    int newPanel2;
    int frameWidth;
    int labelWidth;
    int textWidth;
    int buttonsLeft;
    TabOrder tabOrder;
    bool focusOnActivate;       // the text box takes the focus on every activation
    QString AppState::*action;  // StreAkce …

    // Data: the item field of the list, and where kvarely (or regulation
    // entries) hold a copy of an item's text.
    QString table;
    QString field;
    QString usageTable;
    QString usageField;

    // Messages of the save (text, title).
    QString duplicateText;
    QString duplicateTitle;
    QString refusalText;
    QString refusalTitle;
    QString renameText;
    QString renameTitle;

    Right viewRight;
    Right modifyRight;
};

// The seven code lists in the order of the menu "Číselníky".
std::span<const CodeList> codeLists();
// The code list whose list or edit window has that name; null for another.
const CodeList* codeListOfForm(const QString& formName);

}  // namespace zrv
