/*
 * Describes three dialogs as plain data and hands them to the platform layer in one call. Each
 * dialog is an array of item records, listed in the order the controls are laid out, with an
 * English text and mostly a Chinese one. One table then ties each array to the id its dialog asks
 * for, its caption and its window style. Because all of it is constant data at file scope, the
 * pointers in the records stay valid for the whole run. A new dialog needs an item array, a row in
 * the table and an id in the header.
 */
#include "Dudoviza/dialogs/dialogresources.h"

#include "Dudoviza/dialogs/exportdlg.h"
#include "Dudoviza/dialogs/imageinfodlg.h"
#include "Dudoviza/dialogs/ppagesetupdlg.h"
#include "platform/ui/dlgtemplate.h"
#include "platform/ui/listctrl.h"

namespace {

// The GroupBox entry opens the frame and the GroupEnd entry closes it, so an item moved past
// either one changes sides. WS_GROUP stands only on the Portrait radio button: it starts the group
// that Landscape belongs to, and without it the two would join whatever group came before. The
// frame and the "mm" texts give no nID, since they are fixed decoration.
const DLGITEMDEF kPageSetupItems[] = {
    {.kind = DlgItemKind::GroupBox, .pszEnglish = "Page Size", .pszChinese = "页面尺寸"},
    {.nID = IDC_PAGE_PAPER, .kind = DlgItemKind::ComboBox, .pszEnglish = "Paper:", .pszChinese = "纸张:",
     .dwStyle = WS_VSCROLL | WS_TABSTOP, .cx = 110},
    {.nID = IDC_PAGE_WIDTH, .kind = DlgItemKind::Edit, .pszEnglish = "Width:", .pszChinese = "宽度:",
     .dwStyle = WS_TABSTOP, .cx = 50},
    {.nID = IDC_PAGE_WIDTH_SPIN, .kind = DlgItemKind::UpDown},
    {.kind = DlgItemKind::Static, .pszEnglish = "mm", .pszChinese = "毫米", .nLayout = DLI_SAMEROW},
    {.nID = IDC_PAGE_HEIGHT, .kind = DlgItemKind::Edit, .pszEnglish = "Height:", .pszChinese = "高度:",
     .dwStyle = WS_TABSTOP, .cx = 50},
    {.nID = IDC_PAGE_HEIGHT_SPIN, .kind = DlgItemKind::UpDown},
    {.kind = DlgItemKind::Static, .pszEnglish = "mm", .pszChinese = "毫米", .nLayout = DLI_SAMEROW},
    {.kind = DlgItemKind::GroupEnd},
    {.nID = IDC_PAGE_PORTRAIT, .kind = DlgItemKind::RadioButton, .pszEnglish = "&Portrait", .pszChinese = "纵向",
     .dwStyle = WS_GROUP | WS_TABSTOP},
    {.nID = IDC_PAGE_LANDSCAPE, .kind = DlgItemKind::RadioButton, .pszEnglish = "&Landscape", .pszChinese = "横向",
     .nLayout = DLI_SAMEROW},
    {.nID = IDC_PAGE_PREVIEW, .kind = DlgItemKind::Static, .dwStyle = SS_WHITEFRAME | WS_BORDER, .cx = 120, .cy = 150},
    {.nID = IDC_PAGE_DEFAULT, .kind = DlgItemKind::CheckBox, .pszEnglish = "default", .pszChinese = "设为默认值",
     .dwStyle = WS_TABSTOP},
    {.nID = IDOK, .kind = DlgItemKind::DefPushButton, .pszEnglish = "&Ok", .pszChinese = "确定"},
    {.nID = IDCANCEL, .kind = DlgItemKind::PushButton, .pszEnglish = "&Cancel", .pszChinese = "取消"},
};

// The options beside the file chooser of the Export command; the chooser's own controls
// take the place of the empty static.
const DLGITEMDEF kExportItems[] = {
    {.nID = IDC_EXPORT_STANDARD, .kind = DlgItemKind::Static},
    {.nID = IDC_EXPORT_WHITEEDGE_LABEL, .kind = DlgItemKind::Static, .pszEnglish = "White edges", .pszChinese = "白边:"},
    {.nID = IDC_EXPORT_WHITEEDGE, .kind = DlgItemKind::Edit, .dwStyle = WS_TABSTOP, .cx = 50, .nLayout = DLI_SAMEROW},
    {.nID = IDC_EXPORT_UNIT, .kind = DlgItemKind::ComboBox, .dwStyle = WS_TABSTOP, .cx = 50,
     .nLayout = DLI_SAMEROW | DLI_NOLABEL},
    {.nID = IDC_EXPORT_RESOLUTION_LABEL, .kind = DlgItemKind::Static, .pszEnglish = "Resolution",
     .pszChinese = "分辨率:"},
    {.nID = IDC_EXPORT_RESOLUTION, .kind = DlgItemKind::Edit, .dwStyle = WS_TABSTOP, .cx = 50, .nLayout = DLI_SAMEROW},
    {.nID = IDC_EXPORT_PREVIEW_RESOLUTION, .kind = DlgItemKind::Edit, .dwStyle = WS_TABSTOP, .cx = 50,
     .nLayout = DLI_SAMEROW},
    {.nID = IDC_EXPORT_DPI_LABEL, .kind = DlgItemKind::Static, .pszEnglish = "dpi", .nLayout = DLI_SAMEROW},
    {.nID = IDC_EXPORT_SIZE_TEXT, .kind = DlgItemKind::Static, .pszEnglish = "Image Size:\nFile Size:",
     .pszChinese = "图象尺寸:\n文件大小:", .cx = 150, .cy = 20},
    {.nID = IDC_EXPORT_TEXT_TO_CURVES, .kind = DlgItemKind::CheckBox, .pszEnglish = "Texts to curves",
     .pszChinese = "文字转曲线", .dwStyle = WS_TABSTOP},
    {.nID = IDC_EXPORT_PREVIEW, .kind = DlgItemKind::CheckBox, .pszEnglish = "Preview", .pszChinese = "添加预显头",
     .dwStyle = WS_TABSTOP},
    {.nID = IDC_EXPORT_FULL_PATH, .kind = DlgItemKind::CheckBox, .pszChinese = "图象全路径名"},
    {.nID = IDC_EXPORT_BACKGROUND_LABEL, .kind = DlgItemKind::Static, .pszEnglish = "Background",
     .pszChinese = "底色:"},
    {.nID = IDC_EXPORT_BACKGROUND, .kind = DlgItemKind::OwnerDrawButton, .dwStyle = WS_TABSTOP, .cx = 30, .cy = 12,
     .nLayout = DLI_SAMEROW},
};

// LVS_SHAREIMAGELISTS means the list control does not destroy its image lists when it goes, so
// whoever attaches one must free it. LVS_SHOWSELALWAYS keeps the chosen row visible while a button
// has the focus. A report list shows nothing without columns, and a template cannot carry them, so
// they have to be added at run time.
const DLGITEMDEF kImageInfoItems[] = {
    {.nID = IDC_IMAGEINFO_LIST, .kind = DlgItemKind::ListView,
     .dwStyle = LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_SHAREIMAGELISTS | WS_BORDER | WS_TABSTOP,
     .cx = 280, .cy = 150},
    {.nID = IDOK, .kind = DlgItemKind::DefPushButton, .pszEnglish = "OK", .pszChinese = "确定(&O)"},
    {.nID = IDCANCEL, .kind = DlgItemKind::PushButton, .pszEnglish = "Cancel", .pszChinese = "取消(&C)"},
};

// The item counts come from std::size, so an entry added to an array above is picked up without a
// change here. The export options are a WS_CHILD window with an empty caption because they sit
// inside another window instead of standing alone.
const DLGTEMPLATEDEF kDialogTemplates[] = {
    {.nID = kIdPageSetupDialog, .pszEnglish = "Page Setup", .pszChinese = "页面设置", .pItems = kPageSetupItems,
     .nItems = std::size(kPageSetupItems)},
    {.nID = kIdExportOptions, .pszEnglish = "", .pItems = kExportItems, .nItems = std::size(kExportItems),
     .dwStyle = WS_CHILD},
    {.nID = kIdImageInfoDialog, .pszEnglish = "Images' Infomation", .pszChinese = "版面图象信息",
     .pItems = kImageInfoItems, .nItems = std::size(kImageInfoItems)},
};

} // namespace

void RegisterDialogTemplatesOfDialogs()
{
    // The initialiser of a function-local static runs once, at the first call, and the language
    // guards it against two threads arriving together. The value itself is of no interest, hence
    // the cast to void.
    static const bool s_bRegistered = [] {
        platform::ui::RegisterDialogTemplates(kDialogTemplates);
        return true;
    }();
    (void)s_bRegistered;
}
