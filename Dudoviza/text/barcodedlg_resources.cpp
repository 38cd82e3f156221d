/*
 * Holds the layout and texts of the barcode dialog and its advanced options as constant tables,
 * and hands them to the platform layer. The item tables hang from the template table, which
 * RegisterBarcodeDialogs registers together with the message table. BarcodeDialogText reads
 * messages through the same module handle, so it also works when it is called before
 * RegisterBarcodeDialogs. The only state is two function-local statics, which make each
 * registration happen once. Controls that belong to particular symbologies start hidden and
 * overlap one another, so the dialog has to show the group its current kind needs.
 */
#include "Dudoviza/text/barcodedlg_resources.h"

#include "platform/core/stringtable.h"
#include "platform/ui/ctldefs.h"
#include "platform/ui/dlgtemplate.h"
#include "platform/ui/scrollbar.h"

#include <iterator>

namespace {

// The name the message table is registered under; BarcodeStringModule is the one place that passes
// it.
constexpr const char* kBarcodeStringModule = "barcode dialogs";

// The twelve symbologies, the same in both languages.
constexpr const char* kTypeItems =
    "UPC_A \nUPC_E\nEAN_13\nEAN_8\n交叉25码(ITF)\nITF-14\n39码\n库德巴码\n128码\n93码\n标准书号ISBN\n标准刊号ISSN";
// One entry per line break, seven in all: the three start codes in set order, then the three code
// changes and the shift. The box that uses the list has no CBS_SORT, so this order is the one to
// keep when an entry is added.
constexpr const char* kStartCodeItems = "STARTA\nSTARTB\nSTARTC\nCODEA\nCODEB\nCODEC\nSHIFT";
// The control characters by name in code order, the function codes, then the digit pairs; the
// list sorts them.
constexpr const char* kDataCodeItems =
    "NUL\nSOH\nSTX\nETX\nEOT\nENQ\nACK\nBEL\nBS\nHT\nLF\nVT\nFF\nCR\nSO\nSI\nDLE\nDC1\nDC2\nDC3\n"
    "DC4\nNAK\nSYN\nETB\nCAN\nEM\nSUB\nESC\nFS\nGS\nRS\nUS\nFNC3\nFNC2\nFNC4\nFNC1\nDEL\n00\n01\n02\n"
    "03\n04\n05\n06\n07\n08\n09\n10\n11\n12\n13\n14\n15\n16\n17\n18\n19\n20\n21\n22\n23\n24\n25\n26\n"
    "27\n28\n29\n30\n31\n32\n33\n34\n35\n36\n37\n38\n39\n40\n41\n42\n43\n44\n45\n46\n47\n48\n49\n50\n"
    "51\n52\n53\n54\n55\n56\n57\n58\n59\n60\n61\n62\n63\n64\n65\n66\n67\n68\n69\n70\n71\n72\n73\n74\n"
    "75\n76\n77\n78\n79\n80\n81\n82\n83\n84\n85\n86\n87\n88\n89\n90\n91\n92\n93\n94\n95\n96\n97\n98\n"
    "99";
// Shared by the start box and the stop box. The order matches the way EncodeCodabar counts the
// letters: it adds the number to 'a', so 2 gives 'c', the third entry here, and it picks the
// pattern row by the same number.
constexpr const char* kCodabarItems = "a\nb\nc\nd";
// The styles the combo boxes have in common: reachable with the Tab key, and a scroll bar for a
// list longer than its drop-down. CBS_SORT is left out because sorting would break the order of
// the type, start code and Codabar lists; the data code box adds it for itself.
constexpr DWORD kListStyle = WS_TABSTOP | WS_VSCROLL;

// Controls that share a place are the alternatives shown per symbology.
const DLGITEMDEF kBarcodeItems[] = {
    {.nID = IDC_BARCODE_TYPELABEL, .pszEnglish = "the Type of Barcodes", .pszChinese = "条码类型:", .x = 7, .y = 9,
     .cx = 72, .cy = 9},
    {.nID = IDC_BARCODE_TYPE, .kind = DlgItemKind::ComboBox, .dwStyle = kListStyle, .x = 82, .y = 7, .cx = 96,
     .cy = 160, .pszItemsEnglish = kTypeItems},
    {.nID = IDC_BARCODE_DATALABEL, .pszEnglish = "Data of Barcodes", .pszChinese = "请输入条码数据,条码长度:", .x = 7,
     .y = 27, .cx = 110, .cy = 9},
    {.nID = IDC_BARCODE_DATALENGTH, .pszEnglish = "", .x = 120, .y = 27, .cx = 24, .cy = 9},
    {.nID = IDC_BARCODE_DATA, .kind = DlgItemKind::Edit, .x = 7, .y = 38, .cx = 250, .cy = 12},
    {.nID = IDC_BARCODE_CHECKLABEL, .pszEnglish = "Parity", .pszChinese = "校验", .x = 264, .y = 40, .cx = 24,
     .cy = 9},
    {.nID = IDC_BARCODE_CHECKDIGIT, .kind = DlgItemKind::Edit, .dwStyle = WS_DISABLED, .x = 290, .y = 38, .cx = 64,
     .cy = 12},
    {.nID = IDC_BARCODE_PREVIEW, .dwStyle = SS_OWNERDRAW, .x = 7, .y = 56, .cx = 347, .cy = 96},
    {.nID = IDC_BARCODE_PREVIEWSCROLL, .kind = DlgItemKind::ScrollBar, .dwStyle = SBS_HORZ, .x = 7, .y = 153,
     .cx = 347, .cy = 9, .nLayout = DLI_HIDDEN},

    {.nID = IDC_BARCODE_BACKGROUND, .kind = DlgItemKind::CheckBox, .pszEnglish = "Background",
     .pszChinese = "设置背景色", .dwStyle = WS_TABSTOP, .x = 7, .y = 168, .cx = 62, .cy = 10},
    {.nID = IDC_BARCODE_FORELABEL, .pszEnglish = "Foreground", .pszChinese = "前景色:", .x = 74, .y = 169, .cx = 40,
     .cy = 9},
    {.nID = IDC_BARCODE_FORECOLOR, .kind = DlgItemKind::OwnerDrawButton, .x = 116, .y = 167, .cx = 28, .cy = 12},
    {.nID = IDC_BARCODE_BACKLABEL, .pszEnglish = "Background", .pszChinese = "背景色:", .x = 152, .y = 169, .cx = 40,
     .cy = 9},
    {.nID = IDC_BARCODE_BACKCOLOR, .kind = DlgItemKind::OwnerDrawButton, .dwStyle = WS_DISABLED, .x = 194, .y = 167,
     .cx = 28, .cy = 12},
    {.nID = IDC_BARCODE_READABLE, .kind = DlgItemKind::CheckBox, .pszEnglish = "Readable Characters",
     .pszChinese = "生成可识别字符", .dwStyle = WS_TABSTOP, .x = 234, .y = 168, .cx = 100, .cy = 10},

    {.nID = IDC_STATIC, .pszEnglish = "Left", .pszChinese = "左框:", .x = 7, .y = 188, .cx = 24, .cy = 9},
    {.nID = IDC_BARCODE_MARGINLEFT, .kind = DlgItemKind::Edit, .x = 32, .y = 186, .cx = 40, .cy = 12},
    {.nID = IDC_STATIC, .pszEnglish = "Right", .pszChinese = "右框:", .x = 80, .y = 188, .cx = 24, .cy = 9},
    {.nID = IDC_BARCODE_MARGINRIGHT, .kind = DlgItemKind::Edit, .x = 105, .y = 186, .cx = 40, .cy = 12},
    {.nID = IDC_STATIC, .pszEnglish = "Top", .pszChinese = "上框:", .x = 153, .y = 188, .cx = 24, .cy = 9},
    {.nID = IDC_BARCODE_MARGINTOP, .kind = DlgItemKind::Edit, .x = 178, .y = 186, .cx = 40, .cy = 12},
    {.nID = IDC_STATIC, .pszEnglish = "Bottom", .pszChinese = "下框:", .x = 226, .y = 188, .cx = 26, .cy = 9},
    {.nID = IDC_BARCODE_MARGINBOTTOM, .kind = DlgItemKind::Edit, .x = 253, .y = 186, .cx = 40, .cy = 12},

    {.nID = IDC_BARCODE_SCALELABEL, .pszEnglish = "Scale", .pszChinese = "放大倍率:", .x = 7, .y = 206, .cx = 40,
     .cy = 9},
    {.nID = IDC_BARCODE_SCALE, .kind = DlgItemKind::Edit, .x = 48, .y = 204, .cx = 40, .cy = 12},
    {.nID = IDC_BARCODE_SCALESPIN, .kind = DlgItemKind::UpDown, .dwStyle = UDS_ARROWKEYS, .x = 88, .y = 204,
     .cx = 10, .cy = 12},
    {.nID = IDC_BARCODE_REDUCELABEL, .pszEnglish = "Width Increment", .pszChinese = "条宽增量:", .x = 106, .y = 206,
     .cx = 58, .cy = 9},
    {.nID = IDC_BARCODE_REDUCE, .kind = DlgItemKind::Edit, .dwStyle = ES_NUMBER, .x = 166, .y = 204, .cx = 24,
     .cy = 12},
    {.nID = IDC_BARCODE_REDUCESPIN, .kind = DlgItemKind::UpDown,
     .dwStyle = UDS_ARROWKEYS | UDS_SETBUDDYINT | UDS_AUTOBUDDY, .x = 190, .y = 204, .cx = 10, .cy = 12},
    {.nID = IDC_BARCODE_REDUCEUNIT, .pszEnglish = "micrometres", .pszChinese = "微米", .x = 204, .y = 206, .cx = 50,
     .cy = 9},

    {.nID = IDC_BARCODE_FONTLABEL, .pszEnglish = "Font", .pszChinese = "可识别字符字体:", .x = 7, .y = 222, .cx = 80,
     .cy = 9},
    {.nID = IDC_BARCODE_FONT, .kind = DlgItemKind::ListBox, .dwStyle = LBS_NOTIFY, .x = 7, .y = 232, .cx = 150,
     .cy = 56},

    // The check-digit option, the ISBN and the ISSN lines.
    {.nID = IDC_BARCODE_CHECKOPTION, .kind = DlgItemKind::CheckBox, .pszEnglish = "Parity", .pszChinese = "加校验",
     .dwStyle = WS_TABSTOP, .x = 166, .y = 224, .cx = 60, .cy = 10, .nLayout = DLI_HIDDEN},
    {.nID = IDC_BARCODE_ISBNLINE, .kind = DlgItemKind::CheckBox, .pszEnglish = "ISBN line", .pszChinese = "生成ISBN",
     .dwStyle = WS_TABSTOP, .x = 166, .y = 224, .cx = 60, .cy = 10, .nLayout = DLI_HIDDEN},
    {.nID = IDC_BARCODE_ISSNLINE, .kind = DlgItemKind::CheckBox, .pszEnglish = "ISSN line", .pszChinese = "生成ISSN",
     .dwStyle = WS_TABSTOP, .x = 166, .y = 224, .cx = 60, .cy = 10, .nLayout = DLI_HIDDEN},
    {.nID = IDC_BARCODE_RATIOLABEL, .pszEnglish = "Thick/thin", .pszChinese = "宽条/窄条:", .x = 232, .y = 225,
     .cx = 46, .cy = 9, .nLayout = DLI_HIDDEN},
    {.nID = IDC_BARCODE_RATIO, .kind = DlgItemKind::Edit, .x = 280, .y = 223, .cx = 36, .cy = 12,
     .nLayout = DLI_HIDDEN},

    // Codabar's start and stop letters, the ISBN text and the ISSN text.
    {.nID = IDC_BARCODE_CODABARSTARTLABEL, .pszEnglish = "Beginning", .pszChinese = "起始", .x = 166, .y = 244,
     .cx = 34, .cy = 9, .nLayout = DLI_HIDDEN},
    {.nID = IDC_BARCODE_CODABARSTART, .kind = DlgItemKind::ComboBox, .dwStyle = kListStyle, .x = 202, .y = 242,
     .cx = 28, .cy = 60, .pszItemsEnglish = kCodabarItems, .nLayout = DLI_HIDDEN},
    {.nID = IDC_BARCODE_CODABARSTOPLABEL, .pszEnglish = "End", .pszChinese = "终止", .x = 236, .y = 244, .cx = 22,
     .cy = 9, .nLayout = DLI_HIDDEN},
    {.nID = IDC_BARCODE_CODABARSTOP, .kind = DlgItemKind::ComboBox, .dwStyle = kListStyle, .x = 260, .y = 242,
     .cx = 28, .cy = 60, .pszItemsEnglish = kCodabarItems, .nLayout = DLI_HIDDEN},
    {.nID = IDC_BARCODE_ISBNLABEL, .pszEnglish = "ISBN", .x = 166, .y = 244, .cx = 34, .cy = 9,
     .nLayout = DLI_HIDDEN},
    {.nID = IDC_BARCODE_ISBN, .kind = DlgItemKind::Edit, .x = 202, .y = 242, .cx = 70, .cy = 12,
     .nLayout = DLI_HIDDEN},
    {.nID = IDC_BARCODE_ISBNCHECK, .pszEnglish = "-", .x = 274, .y = 244, .cx = 20, .cy = 9, .nLayout = DLI_HIDDEN},
    {.nID = IDC_BARCODE_ISSNLABEL, .pszEnglish = "ISSN", .x = 166, .y = 244, .cx = 34, .cy = 9,
     .nLayout = DLI_HIDDEN},
    {.nID = IDC_BARCODE_ISSN, .kind = DlgItemKind::Edit, .dwStyle = ES_READONLY, .x = 202, .y = 242, .cx = 70,
     .cy = 12, .nLayout = DLI_HIDDEN},

    // Code 128's start and code list and its data list.
    {.nID = IDC_BARCODE_STARTLABEL, .pszEnglish = "Init Code:", .pszChinese = "起始码和变换码:", .x = 166, .y = 225,
     .cx = 70, .cy = 9, .nLayout = DLI_HIDDEN},
    {.nID = IDC_BARCODE_STARTCODES, .kind = DlgItemKind::ComboBox, .dwStyle = kListStyle, .x = 240, .y = 223,
     .cx = 70, .cy = 100, .pszItemsEnglish = kStartCodeItems, .nLayout = DLI_HIDDEN},
    {.nID = IDC_BARCODE_DATACODESLABEL, .pszEnglish = "Data codes:", .pszChinese = "128码的数据码:", .x = 166,
     .y = 244, .cx = 70, .cy = 9, .nLayout = DLI_HIDDEN},
    {.nID = IDC_BARCODE_DATACODES, .kind = DlgItemKind::ComboBox, .dwStyle = kListStyle | CBS_SORT, .x = 240,
     .y = 242, .cx = 70, .cy = 150, .pszItemsEnglish = kDataCodeItems, .nLayout = DLI_HIDDEN},

    // The ISSN add-on and the ">" mark of the book numbers.
    {.nID = IDC_BARCODE_ADDONLABEL, .pszEnglish = "Appendix", .pszChinese = "附加码:", .x = 166, .y = 262, .cx = 36,
     .cy = 9, .nLayout = DLI_HIDDEN},
    {.nID = IDC_BARCODE_ADDON, .kind = DlgItemKind::Edit, .dwStyle = ES_NUMBER, .x = 202, .y = 260, .cx = 28,
     .cy = 12, .nLayout = DLI_HIDDEN},
    {.nID = IDC_BARCODE_ADDMARK, .kind = DlgItemKind::CheckBox, .pszEnglish = "Add \">\"",
     .pszChinese = "增加 \">\"", .dwStyle = WS_TABSTOP, .x = 240, .y = 261, .cx = 60, .cy = 10,
     .nLayout = DLI_HIDDEN},

    {.nID = IDOK, .kind = DlgItemKind::DefPushButton, .pszEnglish = "OK", .pszChinese = "确认", .x = 362, .y = 7,
     .cx = 56, .cy = 14},
    {.nID = IDCANCEL, .kind = DlgItemKind::PushButton, .pszEnglish = "Cancel", .pszChinese = "取消", .x = 362,
     .y = 25, .cx = 56, .cy = 14},
    {.nID = IDC_BARCODE_ADVANCE, .kind = DlgItemKind::PushButton, .pszEnglish = "Advance",
     .pszChinese = "高级选项...", .x = 362, .y = 43, .cx = 56, .cy = 14},
};

// Labels stand at x 7 and their fields at x 72, two units higher so that the texts line up. The cy
// of a combo box includes its dropped list, which is why the last one reaches 87 + 50 = 137 in a
// dialog only 108 high. The resolution box adds CBS_DROPDOWN, the style with an edit field, so a
// value beside the six listed can be typed. IDOK and IDCANCEL occur in the other table too, as ids
// need to be unique only within one dialog.
const DLGITEMDEF kAdvanceItems[] = {
    {.nID = IDC_BARCODEADV_NEGATIVE, .kind = DlgItemKind::CheckBox, .pszEnglish = "negative",
     .pszChinese = "生成负片", .dwStyle = WS_TABSTOP, .x = 7, .y = 7, .cx = 120, .cy = 10},
    {.nID = IDC_BARCODEADV_SUPERSCRIPT, .kind = DlgItemKind::CheckBox, .pszEnglish = "Superscript",
     .pszChinese = "生成角标", .dwStyle = WS_TABSTOP, .x = 7, .y = 21, .cx = 120, .cy = 10},
    {.nID = IDC_BARCODEADV_TITLE, .kind = DlgItemKind::CheckBox, .pszEnglish = "Title",
     .pszChinese = "生成倍率增量标题", .dwStyle = WS_TABSTOP, .x = 7, .y = 35, .cx = 120, .cy = 10},
    {.nID = IDC_BARCODEADV_LABELLABEL, .pszEnglish = "Label(11 bits)", .pszChinese = "标签(11位):", .x = 7, .y = 53,
     .cx = 62, .cy = 9},
    {.nID = IDC_BARCODEADV_LABEL, .kind = DlgItemKind::Edit, .x = 72, .y = 51, .cx = 66, .cy = 12},
    {.nID = IDC_BARCODEADV_RESOLUTIONLABEL, .pszEnglish = "Resolution(DPI):", .pszChinese = "分辨率(DPI):", .x = 7,
     .y = 71, .cx = 62, .cy = 9},
    {.nID = IDC_BARCODEADV_RESOLUTION, .kind = DlgItemKind::ComboBox, .dwStyle = kListStyle | CBS_DROPDOWN, .x = 72,
     .y = 69, .cx = 66, .cy = 90, .pszItemsEnglish = "1200\n1270\n2400\n2540\n3000\n3600"},
    {.nID = IDC_BARCODEADV_REDUCELINESLABEL, .pszEnglish = "Reduce lines:", .pszChinese = "减少线数:", .x = 7, .y = 89,
     .cx = 62, .cy = 9},
    {.nID = IDC_BARCODEADV_REDUCELINES, .kind = DlgItemKind::ComboBox, .dwStyle = kListStyle, .x = 72, .y = 87,
     .cx = 66, .cy = 50, .pszItemsEnglish = "0\n1"},
    {.nID = IDOK, .kind = DlgItemKind::DefPushButton, .pszEnglish = "&OK", .pszChinese = "确认", .x = 148, .y = 7,
     .cx = 50, .cy = 14},
    {.nID = IDCANCEL, .kind = DlgItemKind::PushButton, .pszEnglish = "&Cancel", .pszChinese = "取消", .x = 148,
     .y = 25, .cx = 50, .cy = 14},
};

// The item counts come from std::size, so a control added to either table is counted without a
// change here; this needs the real arrays, not pointers to them. The sizes must be kept by hand.
// In the barcode dialog the buttons end at 362 + 56 = 418 of 426 and the font list at 232 + 56 =
// 288 of 294. In the advanced dialog the buttons end at 148 + 50 = 198 of 206. Moving a control
// past these edges means enlarging cx or cy.
const DLGTEMPLATEDEF kBarcodeTemplates[] = {
    {.nID = IDD_BARCODE, .pszEnglish = "Barcodes(unit:mm)", .pszChinese = "条形码(单位:毫米)", .pItems = kBarcodeItems,
     .nItems = std::size(kBarcodeItems), .cx = 426, .cy = 294},
    {.nID = IDD_BARCODEADVANCE, .pszEnglish = "Advanced barcode options", .pszChinese = "条码高级选项",
     .pItems = kAdvanceItems, .nItems = std::size(kAdvanceItems), .cx = 206, .cy = 108},
};

// The messages are the program's own, in Chinese in both languages.
const platform::StringTableEntry kBarcodeStrings[] = {
    {IDS_BARCODE_BADOPTION, nullptr, "选项无效!"},
    {IDS_BARCODE_BADLENGTH, nullptr, "条形码长度无效!"},
    {IDS_BARCODE_BADCHARS, nullptr, "条形码无效字符!"},
    {IDS_BARCODE_MISMATCH, nullptr, "条形码不匹配!"},
};

// Gives the handle the messages are loaded through, registering their table on the way if that has
// not happened yet. Registration and text lookup both come through here, so it does not matter
// which runs first, and both use the same handle.
HINSTANCE BarcodeStringModule()
{
    // Initialised when control first gets here, not at program start, so the registration does not
    // depend on the order in which other source files set up their globals. The language
    // guarantees a single run even if two threads arrive together.
    static const HINSTANCE s_hModule = platform::RegisterStringTable(kBarcodeStringModule, kBarcodeStrings);
    return s_hModule;
}

} // namespace

// Has to run before either dialog is created from its template id. Repeated calls are harmless:
// after the first one only the static's guard is tested, so each dialog can call it without
// knowing about the other.
void RegisterBarcodeDialogs()
{
    // The lambda is the initialiser of a static, which is what limits its body to one run. The
    // value true carries no result; it only gives the static something to hold, and the cast to
    // void below keeps the compiler from warning that it is unused.
    static const bool s_bRegistered = [] {
        // The whole table goes in one call, so a further dialog needs only a new row in
        // kBarcodeTemplates.
        platform::ui::RegisterDialogTemplates(kBarcodeTemplates);
        // Called for its effect alone, the handle being dropped: the messages are registered along
        // with the templates instead of at the first message shown.
        BarcodeStringModule();
        return true;
    }();
    (void)s_bRegistered;
}

// Meant for the four IDS_BARCODE_ ids, 61479 to 61482, which are the rows of kBarcodeStrings. The
// string is returned by value, so the caller owns it.
CString BarcodeDialogText(UINT nID)
{
    CString str;
    // The handle is an argument, so it is worked out before the call and the table is registered
    // by the time the id is looked up. The string starts empty and is returned as this call leaves
    // it.
    platform::LoadStringFrom(BarcodeStringModule(), nID, str);
    return str;
}
