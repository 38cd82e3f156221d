// Dialog templates as data: for each dialog id its title and its controls, with English and
// Chinese texts, styles and, where the program gives it, the geometry in dialog units.
//
// Each module registers its templates from its start-up code (RegisterDialogTemplates),
// never from static initialisers. A template with a size (cx, cy) is placed as given, in
// dialog units of the dialog font. A template without one is laid out by this layer: one row
// per control, a field's caption as a label before it, fields aligned in a column, up-down
// controls beside their buddy, controls between a group box and DLG_GROUPEND inside that
// box, and the OK, Cancel and Help buttons in a row at the bottom right. The texts follow the
// string table's language when the dialog is made.
//
//     const DLGITEMDEF kItems[] = {
//         {.nID = 1106, .kind = DlgItemKind::Edit, .pszEnglish = "Num:", .pszChinese = "复制个数:"},
//         {.nID = 1124, .kind = DlgItemKind::UpDown},
//         {.nID = IDOK, .kind = DlgItemKind::DefPushButton, .pszEnglish = "OK", .pszChinese = "确定"},
//     };
//     const DLGTEMPLATEDEF kDialogs[] = {
//         {.nID = 135, .pszEnglish = "Array Circularly", .pszChinese = "绕园排列", .pItems = kItems, .nItems = 3}};
//     platform::ui::RegisterDialogTemplates(kDialogs);
#pragma once

#include "platform/core/cstring.h"
#include "platform/core/pointrect.h"
#include "platform/ui/ctldefs.h"

#include <cstddef>
#include <vector>

class CWnd;

enum class DlgItemKind {
    Static,        // a label (SS_LEFT), or a frame or picture by its SS_ style
    Edit,          // caption: the label before it
    PushButton,
    DefPushButton,
    CheckBox,      // automatic unless the style says BS_CHECKBOX
    RadioButton,   // automatic unless the style says BS_RADIOBUTTON
    GroupBox,      // laid out: holds the items up to the next GroupEnd
    GroupEnd,      // not a control: closes the group box above it
    OwnerDrawButton,
    ComboBox,      // CBS_DROPDOWNLIST unless the style names another kind; caption: its label
    ListBox,       // caption: its label
    UpDown,        // laid out beside the control before it, which becomes its buddy
    Slider,
    ScrollBar,     // SBS_HORZ unless the style says SBS_VERT
    Progress,
    ListView,
    Custom,        // a drawn window of this layer (a preview area)
};

// Layout hints (DLGITEMDEF::nLayout) for templates laid out by this layer.
constexpr UINT DLI_SAMEROW = 0x0001; // on the row of the control before it
constexpr UINT DLI_NOLABEL = 0x0002; // the caption is not shown as a label
// Any template: the control starts hidden (a template's control is otherwise WS_VISIBLE).
constexpr UINT DLI_HIDDEN = 0x0004;

struct DLGITEMDEF {
    int nID = IDC_STATIC;
    DlgItemKind kind = DlgItemKind::Static;
    const char* pszEnglish = nullptr; // null: the Chinese text serves both
    const char* pszChinese = nullptr; // null: the English text serves both
    DWORD dwStyle = 0;                // added to the kind's own styles (WS_, BS_, ES_, CBS_, UDS_, ...)
    // Dialog units. In a laid-out template only cx and cy count, as the size wanted.
    short x = 0, y = 0, cx = 0, cy = 0;
    // Initial items of a combo box or list box, separated by '\n'.
    const char* pszItemsEnglish = nullptr;
    const char* pszItemsChinese = nullptr;
    UINT nLayout = 0;
};

struct DLGTEMPLATEDEF {
    UINT nID = 0;
    const char* pszEnglish = nullptr;
    const char* pszChinese = nullptr;
    const DLGITEMDEF* pItems = nullptr;
    size_t nItems = 0;
    // 0: a modal frame with a caption and a system menu.
    DWORD dwStyle = 0;
    // Dialog units; 0, 0 lets this layer lay the template out.
    short cx = 0, cy = 0;
    // A template may also be found by name (CDialog's template-name constructors).
    const char* pszName = nullptr;
};

namespace platform::ui {

// Registers templates; the definitions must live as long as the program (they are not
// copied). An id registered again with another definition keeps the first (and asserts).
void RegisterDialogTemplates(const DLGTEMPLATEDEF* pTemplates, size_t nCount);
template <size_t N>
void RegisterDialogTemplates(const DLGTEMPLATEDEF (&templates)[N])
{
    RegisterDialogTemplates(templates, N);
}
// The template of an id or a name (MAKEINTRESOURCE ids too); null when none is registered.
const DLGTEMPLATEDEF* FindDialogTemplate(UINT nID);
const DLGTEMPLATEDEF* FindDialogTemplate(LPCTSTR lpszName);

// The text of a template or an item in the current language.
CString TemplateText(const char* pszEnglish, const char* pszChinese);

// One control as it will be made: its definition and its place in dialog pixels.
struct DlgItemPlacement {
    const DLGITEMDEF* pItem = nullptr;
    CRect rect;
    // A label the layout adds for a field's caption (pItem is the field then).
    bool bLabel = false;
};
struct DlgLayout {
    CSize sizeClient;
    std::vector<DlgItemPlacement> items; // in creation (tab) order
};
// Places the controls of a template: as given (mapped from dialog units) or laid out.
DlgLayout LayoutDialogTemplate(const DLGTEMPLATEDEF& tmpl);
// Dialog units to pixels of the dialog font, and the font's base units.
CSize DialogBaseUnits();
void MapDialogUnits(LPRECT lpRect);

// Makes the controls of a layout as children of pDialog, offset by ptOrigin (a panel's own
// caption strip lies above them). The objects made are returned; their windows are the
// dialog's children and die with it.
std::vector<CWnd*> CreateDialogControls(CWnd* pDialog, const DlgLayout& layout, CPoint ptOrigin);

} // namespace platform::ui
