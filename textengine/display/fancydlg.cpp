/*
 * Runs the dialog that sets a frame line, either a fancy border chosen by number from a scrolling
 * preview or a line built on a character. DlgGetFancy hands the dialog a copy of the style, the
 * handlers change that copy, and it is written back only on IDOK. The style's kind is the current
 * mode: the two radio handlers switch it and OnAccept reads it to choose how the code field is
 * parsed. While a fancy line is edited its pattern is a plain number from 0; OpenFancyLine takes
 * the file offset off and OnAccept adds it again. The scroll bar, the cell buttons and the preview
 * all follow m_nFirstShown.
 */
#include "textengine/display/fancydlg.h"

#include "outside/quillan2/cmykcolordlg.h"
#include "outside/quillan2/dlgcontrols.h"
#include "outside/quillan2/fancyborder.h"
#include "outside/quillan2/fontstyles.h"
#include "platform/core/textcodec.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/dc.h"
#include "platform/ui/ctldefs.h"
#include "platform/ui/dlgtemplate.h"
#include "platform/ui/scrollbar.h"
#include "platform/ui/windc.h"
#include "textengine/display/dialogglobals.h"
#include "textengine/display/enginetexts.h"
#include "textengine/display/linecolorbutton.h"
#include "textengine/display/textenginestate.h"
#include "textengine/include/decorationdialogs.h"
#include "textengine/include/fontdialogs.h"
#include "textengine/include/fontlibtype.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <iterator>

namespace {

constexpr UINT IDS_WIDTHUNIT = 145;
constexpr UINT IDS_CHARACTERLABEL = 700;
constexpr UINT IDS_NUMBERLABEL = 701;

// The preview's logical space and cells: six a row, 40 apart, rows 45 apart from y 55; a
// cell is a 3 x 3 grid of pieces of 8 units, drawn from pieces of 16 x 16 pixels.
constexpr int kFancyPreviewWidth = 240;
constexpr int kFancyPreviewHeight = 160;
constexpr int kCellsPerRow = 6;
constexpr int kCellPitchX = 40;
constexpr int kCellPitchY = 45;
constexpr int kCellLeft = 4;
constexpr int kCellTop = 55;
constexpr int kPieceUnits = 8;
constexpr int kPiecePixels = FANCY_PIECESIDE;
constexpr COLORREF kPieceWhite = RGB(255, 255, 255);
constexpr COLORREF kPieceBlack = RGB(0, 0, 0);
// Scrolling: a page is a screen of cells.
constexpr int kScrollLine = 1;
constexpr int kScrollPage = FANCY_CELLS;
// The texts read: 20 characters of the width, the character line's three bytes.
constexpr int kWidthChars = 20;
// ReadCharacter keeps one byte fewer, 2, which is as much as the pattern word can hold.
constexpr int kCharacterBytes = 3;
// Widths are stored in quarter points: 1.5 points is kept as 6.
constexpr int kWidthQuartersPerPoint = 4;
// Bit 15 of a character line's pattern marks a double-byte character; bits 12-15 set in a
// fancy pattern number mean it came below the file offset.
constexpr WORD kDoubleByteBit = 0x8000;
constexpr WORD kUnderflowBits = 0xF000;
// The eighth parameter word of a character line: the font library type in bits 11-15, the
// font id in bits 0-10.
constexpr int kFontLibShift = 11;
constexpr WORD kFontIdMask = 0x07FF;

// The pieces' offsets in the 3 x 3 grid of a cell, in FancyPiece order (the centre stays empty).
const POINT kPieceOffsets[] = {
    {kPieceUnits, 0},                   // top edge
    {2 * kPieceUnits, kPieceUnits},     // right edge
    {kPieceUnits, 2 * kPieceUnits},     // bottom edge
    {0, kPieceUnits},                   // left edge
    {2 * kPieceUnits, 0},               // top-right corner
    {2 * kPieceUnits, 2 * kPieceUnits}, // bottom-right corner
    {0, 2 * kPieceUnits},               // bottom-left corner
    {0, 0},                             // top-left corner
};

// These buttons check themselves and clear the others of their group. The two line-kind buttons
// are plain BS_RADIOBUTTON, so the code has to set them with CheckRadioButton.
constexpr DWORD kCellStyle = BS_AUTORADIOBUTTON;

// The cell buttons 360 to 371 must stay consecutive and in order, because handlers reach them as
// IDC_FANCY_FIRSTCELL + i. WS_GROUP stands on the first of them and on the scroll bar after them,
// which makes the twelve one radio group. They have no captions here since PaintPreview writes
// their numbers.
const DLGITEMDEF kFancyItems[] = {
    {.nID = IDC_FANCY_CODELABEL, .kind = DlgItemKind::Static, .x = 62, .y = 7, .cx = 40, .cy = 9},
    {.nID = IDC_FANCY_CODE, .kind = DlgItemKind::Edit, .dwStyle = WS_TABSTOP | ES_AUTOHSCROLL, .x = 104, .y = 5,
     .cx = 44, .cy = 12},
    {.nID = IDC_FANCY_FANCYLINE, .kind = DlgItemKind::RadioButton, .pszEnglish = "&Fancy line",
     .pszChinese = "&F花边线", .dwStyle = BS_RADIOBUTTON | WS_GROUP | WS_TABSTOP, .x = 6, .y = 6, .cx = 52,
     .cy = 10},
    {.nID = IDC_FANCY_CHARLINE, .kind = DlgItemKind::RadioButton, .pszEnglish = "&Character line",
     .pszChinese = "&C字符线", .dwStyle = BS_RADIOBUTTON, .x = 6, .y = 20, .cx = 52, .cy = 10},
    {.nID = IDC_FANCY_WIDTHLABEL, .kind = DlgItemKind::Static, .pszEnglish = "&Width:", .pszChinese = "&W粗细:",
     .x = 62, .y = 21, .cx = 40, .cy = 9},
    {.nID = IDC_FANCY_WIDTH, .kind = DlgItemKind::Edit, .dwStyle = WS_TABSTOP | WS_GROUP | ES_AUTOHSCROLL, .x = 104,
     .y = 19, .cx = 44, .cy = 12},
    {.nID = IDC_FANCY_UNIT, .kind = DlgItemKind::Static, .x = 150, .y = 21, .cx = 20, .cy = 9},
    {.nID = IDC_FANCY_GRADIENT, .kind = DlgItemKind::CheckBox, .pszEnglish = "&Blend", .pszChinese = "&B渐变",
     .dwStyle = BS_CHECKBOX | WS_TABSTOP, .x = 6, .y = 37, .cx = 40, .cy = 10},
    {.nID = IDC_FANCY_GRADCOLORS, .kind = DlgItemKind::PushButton, .pszEnglish = "&Gradient colours...",
     .pszChinese = "&G渐变颜色", .dwStyle = WS_TABSTOP, .x = 48, .y = 35, .cx = 58, .cy = 14},
    {.nID = IDC_FANCY_COLOR, .kind = DlgItemKind::PushButton, .pszEnglish = "Colour...", .pszChinese = "&N颜色",
     .dwStyle = WS_TABSTOP, .x = 110, .y = 35, .cx = 42, .cy = 14},
    {.nID = IDC_FANCY_FONT, .kind = DlgItemKind::PushButton, .pszEnglish = "F&ont...", .pszChinese = "&F字体",
     .dwStyle = WS_TABSTOP, .x = 156, .y = 35, .cx = 42, .cy = 14},
    {.nID = IDOK, .kind = DlgItemKind::DefPushButton, .pszEnglish = "&Ok", .dwStyle = WS_TABSTOP, .x = 212, .y = 5,
     .cx = 44, .cy = 14},
    {.nID = IDCANCEL, .kind = DlgItemKind::PushButton, .pszEnglish = "Cancel", .pszChinese = "取消",
     .dwStyle = WS_TABSTOP, .x = 212, .y = 21, .cx = 44, .cy = 14},
    {.nID = IDC_FANCY_REMOVE, .kind = DlgItemKind::PushButton, .pszEnglish = "Remove &all",
     .pszChinese = "&A取消花边", .dwStyle = WS_TABSTOP, .x = 212, .y = 37, .cx = 44, .cy = 14},
    {.nID = 360, .kind = DlgItemKind::RadioButton, .dwStyle = kCellStyle | WS_GROUP, .x = 8, .y = 87, .cx = 38, .cy = 10},
    {.nID = 361, .kind = DlgItemKind::RadioButton, .dwStyle = kCellStyle, .x = 52, .y = 87, .cx = 38, .cy = 10},
    {.nID = 362, .kind = DlgItemKind::RadioButton, .dwStyle = kCellStyle, .x = 96, .y = 87, .cx = 38, .cy = 10},
    {.nID = 363, .kind = DlgItemKind::RadioButton, .dwStyle = kCellStyle, .x = 139, .y = 87, .cx = 38, .cy = 10},
    {.nID = 364, .kind = DlgItemKind::RadioButton, .dwStyle = kCellStyle, .x = 183, .y = 87, .cx = 38, .cy = 10},
    {.nID = 365, .kind = DlgItemKind::RadioButton, .dwStyle = kCellStyle, .x = 227, .y = 87, .cx = 34, .cy = 10},
    {.nID = 366, .kind = DlgItemKind::RadioButton, .dwStyle = kCellStyle, .x = 8, .y = 136, .cx = 38, .cy = 10},
    {.nID = 367, .kind = DlgItemKind::RadioButton, .dwStyle = kCellStyle, .x = 52, .y = 136, .cx = 38, .cy = 10},
    {.nID = 368, .kind = DlgItemKind::RadioButton, .dwStyle = kCellStyle, .x = 96, .y = 136, .cx = 38, .cy = 10},
    {.nID = 369, .kind = DlgItemKind::RadioButton, .dwStyle = kCellStyle, .x = 139, .y = 136, .cx = 38, .cy = 10},
    {.nID = 370, .kind = DlgItemKind::RadioButton, .dwStyle = kCellStyle, .x = 183, .y = 136, .cx = 38, .cy = 10},
    {.nID = 371, .kind = DlgItemKind::RadioButton, .dwStyle = kCellStyle, .x = 227, .y = 136, .cx = 34, .cy = 10},
    {.nID = IDC_FANCY_SCROLL, .kind = DlgItemKind::ScrollBar, .dwStyle = SBS_HORZ | WS_GROUP, .x = 4, .y = 148,
     .cx = 254, .cy = 10},
};

const DLGTEMPLATEDEF kFancyTemplates[] = {
    {.nID = IDD_FANCY, .pszEnglish = "Fancy Border", .pszChinese = "花边", .pItems = kFancyItems,
     .nItems = std::size(kFancyItems), .dwStyle = WS_POPUP | WS_DLGFRAME | DS_MODALFRAME, .cx = 262, .cy = 160},
};

// The character of a character line's pattern as text: a double-byte code high byte first.
CString CharacterText(WORD wPattern)
{
    // 0xB0A1 has bit 15 set and gives the bytes B0 A1; 0x0041 gives the single byte 41. The bytes
    // are GB18030 and are converted because the controls take UTF-8.
    std::string bytes;
    if (wPattern & kDoubleByteBit)
        bytes.push_back(char(HIBYTE(wPattern)));
    bytes.push_back(char(LOBYTE(wPattern)));
    return CString(platform::Utf8FromGb18030(bytes));
}

} // namespace

void RegisterFancyTemplate()
{
    // The initialiser of a local static runs once, so the templates are registered a single time
    // however many dialogs are constructed.
    static const bool s_bRegistered = [] {
        platform::ui::RegisterDialogTemplates(kFancyTemplates);
        return true;
    }();
    (void)s_bRegistered;
}

// Cell 7 is column 1 of row 1, which gives x = 1 * 40 + 4 = 44 and y = 1 * 45 + 55 = 100.
POINT FancyCellOrigin(int nCell)
{
    return {(nCell % kCellsPerRow) * kCellPitchX + kCellLeft, (nCell / kCellsPerRow) * kCellPitchY + kCellTop};
}

// An index outside the table gives 0, 0, the same place as the top-left corner.
POINT FancyPieceOffset(int nPiece)
{
    return nPiece >= 0 && nPiece < int(std::size(kPieceOffsets)) ? kPieceOffsets[nPiece] : POINT{0, 0};
}

// The pointers are kept, not what they point to, so the style and the colours must outlive the
// dialog. The template has to be registered before DoModal looks for it.
CFancyDlg::CFancyDlg(LINESTYLE* pStyle, COLOR_ITEM* pColor, COLOR_ITEM* pColor2, int nGradientOn, int nEnable,
                     CWnd* pParent)
    : CDialog(IDD_FANCY, pParent), m_pStyle(pStyle), m_pColor(pColor), m_pColor2(pColor2), m_nGradientOn(nGradientOn),
      m_nEnable(nEnable)
{
    RegisterFancyTemplate();
}

// A control that does not exist is passed over, so callers need no check.
void CFancyDlg::EnableItem(int nID, BOOL bEnable)
{
    if (CWnd* p = GetDlgItem(nID))
        p->EnableWindow(bEnable);
}

void CFancyDlg::EnableCells(BOOL bEnable)
{
    for (int nID = IDC_FANCY_FIRSTCELL; nID <= IDC_FANCY_LASTCELL; ++nID)
        EnableItem(nID, bEnable);
}

// Expects the pattern without the file offset. With 5 as the first number shown, pattern 7 checks
// cell 2; a pattern scrolled out of view matches no cell and leaves them all unchecked.
void CFancyDlg::CheckPatternCell()
{
    const int nCell = int(m_pStyle->GetPattern()) - m_nFirstShown;
    for (int i = 0; i < FANCY_CELLS; ++i)
        CheckDlgButton(IDC_FANCY_FIRSTCELL + i, i == nCell ? BST_CHECKED : BST_UNCHECKED);
}

BOOL CFancyDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    FONT& charFont = DialogGlobals().m_FancyCharFont;
    CheckValidFont(&charFont);
    // Zero is taken as "not set yet" and is filled with the character font's id for library 0.
    if (m_pStyle->GetParam8() == 0)
        m_pStyle->SetParam8(charFont.m_SimpleFont.GetLibFont(0));
    // The kind is read before one of the Open methods runs, since OpenFancyLine sets it to
    // FRAMEKIND_FANCY. For any other kind than these two the width field stays empty.
    const BYTE byKind = m_pStyle->GetKind();
    if (byKind == FRAMEKIND_FANCY || byKind == FRAMEKIND_CHARACTER) {
        CString strWidth;
        CFONTSIZE::FormPoint(m_pStyle->GetWidth(), strWidth);
        SetDlgItemText(IDC_FANCY_WIDTH, strWidth);
    }
    EnableItem(IDC_FANCY_WIDTH, m_nEnable);
    // A negative value means that the caller has no gradient to edit. The box is disabled and the
    // value becomes 0, so that the code below treats it as off.
    if (m_nGradientOn < 0) {
        EnableItem(IDC_FANCY_GRADIENT, FALSE);
        m_nGradientOn = 0;
    }
    CheckDlgButton(IDC_FANCY_GRADIENT, m_nGradientOn > 0 ? BST_CHECKED : BST_UNCHECKED);
    EnableItem(IDC_FANCY_GRADCOLORS, m_nGradientOn);
    if (DialogGlobals().m_bFancyFromAttr)
        EnableItem(IDC_FANCY_CHARLINE, FALSE);
    // A plain line also opens as a fancy line, and so does a character line when the dialog was
    // started from the attributes, where that choice is disabled.
    if (byKind == FRAMEKIND_CHARACTER && !DialogGlobals().m_bFancyFromAttr)
        OpenCharacterLine();
    else
        OpenFancyLine();
    SetDlgItemText(IDC_FANCY_UNIT, EngineText(IDS_WIDTHUNIT));
    if (CScrollBar* pBar = Bar())
        pBar->SetScrollRange(0, FANCY_LASTFIRSTSHOWN, FALSE);
    // The thumb can only be placed now: the Open method has chosen m_nFirstShown and the range has
    // just been set.
    MoveThumb();
    // The colour button serves a single colour, not a gradient's two.
    const BOOL bColor = m_pColor != nullptr && m_pColor2 == nullptr;
    if (CWnd* pButton = GetDlgItem(IDC_FANCY_COLOR)) {
        pButton->ShowWindow(bColor ? SW_SHOW : SW_HIDE);
        pButton->EnableWindow(bColor);
    }
    SetSelFocus(this, IDC_FANCY_CODE);
    return TRUE;
}

// Unlike OnCharacterLine, this keeps the stored pattern and shows its character. The kind is
// already FRAMEKIND_CHARACTER, so it is not set again.
void CFancyDlg::OpenCharacterLine()
{
    CheckRadioButton(IDC_FANCY_FANCYLINE, IDC_FANCY_CHARLINE, IDC_FANCY_CHARLINE);
    EnableItem(IDC_FANCY_FONT, m_nEnable);
    SetDlgItemText(IDC_FANCY_CODELABEL, EngineText(IDS_CHARACTERLABEL));
    m_nFirstShown = 0;
    EnableCells(FALSE);
    SetDlgItemText(IDC_FANCY_CODE, CharacterText(m_pStyle->GetPattern()));
}

void CFancyDlg::OpenFancyLine()
{
    CheckRadioButton(IDC_FANCY_FANCYLINE, IDC_FANCY_CHARLINE, IDC_FANCY_FANCYLINE);
    EnableItem(IDC_FANCY_FONT, FALSE);
    SetDlgItemText(IDC_FANCY_CODELABEL, EngineText(IDS_NUMBERLABEL));
    // The pattern word less the file offset; a word below the offset wraps into bits 12-15.
    WORD wPattern = WORD(m_pStyle->GetPattern() - FANCY_PATTERNOFFSET);
    // A pattern one below the offset wraps to 0xFFFF; its top bits are set, so the dialog starts
    // at number 0.
    if (wPattern & kUnderflowBits)
        wPattern = 0;
    m_pStyle->SetPattern(wPattern);
    // Leaves three cells before the chosen one where it can: pattern 10 shows from 7 and checks
    // cell 3, while pattern 2 would start at -1, is held at 0 and checks cell 2.
    m_nFirstShown = std::clamp(int(wPattern) - 3, 0, FANCY_LASTFIRSTSHOWN);
    EnableCells(TRUE);
    CheckPatternCell();
    m_pStyle->SetKind(FRAMEKIND_FANCY);
    SetDlgItemInt(IDC_FANCY_CODE, wPattern, FALSE);
}

BOOL CFancyDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int nID = LOWORD(wParam);
    // Edit and other notifications go to the base class. BN_CLICKED is 0, so Enter and Esc, which
    // arrive as IDOK and IDCANCEL, pass this test too.
    if (HIWORD(wParam) != BN_CLICKED)
        return CDialog::OnCommand(wParam, lParam);
    if (nID >= IDC_FANCY_FIRSTCELL && nID <= IDC_FANCY_LASTCELL) {
        OnCell(nID);
        return TRUE;
    }
    switch (nID) {
    case IDC_FANCY_FANCYLINE: OnFancyLine(); return TRUE;
    case IDC_FANCY_CHARLINE: OnCharacterLine(); return TRUE;
    case IDC_FANCY_GRADIENT: OnGradientBox(); return TRUE;
    case IDC_FANCY_GRADCOLORS:
        DlgGetLineGrad(GetSafeHwnd(), m_pColor, m_pColor2, &m_nGradient);
        return TRUE;
    case IDC_FANCY_COLOR: OnColor(); return TRUE;
    case IDC_FANCY_FONT: OnFont(); return TRUE;
    case IDC_FANCY_REMOVE: OnRemove(); return TRUE;
    // Handled here so that the base class does not close the dialog before OnAccept has checked
    // the fields.
    case IDOK: OnAccept(); return TRUE;
    case IDCANCEL: EndDialog(IDCANCEL); return TRUE;
    default: return CDialog::OnCommand(wParam, lParam);
    }
}

void CFancyDlg::OnCell(int nID)
{
    const WORD wPattern = WORD(m_nFirstShown + (nID - IDC_FANCY_FIRSTCELL));
    m_pStyle->SetPattern(wPattern);
    // The field has to follow the cell, because OnAccept takes the number from the field and not
    // from the style.
    SetDlgItemInt(IDC_FANCY_CODE, wPattern, FALSE);
    CheckPatternCell();
}

void CFancyDlg::OnFancyLine()
{
    CheckRadioButton(IDC_FANCY_FANCYLINE, IDC_FANCY_CHARLINE, IDC_FANCY_FANCYLINE);
    SetDlgItemText(IDC_FANCY_CODELABEL, EngineText(IDS_NUMBERLABEL));
    EnableCells(TRUE);
    EnableItem(IDC_FANCY_FONT, FALSE);
    // Coming from a character line, the pattern holds a character code, which means nothing as a
    // border number. It is replaced by the number of the checked cell, or of the first cell shown
    // if none is checked. The kind must still be the old one here, so it is set after this block.
    if (m_pStyle->GetKind() == FRAMEKIND_CHARACTER) {
        int nCell = 0;
        for (int i = 0; i < FANCY_CELLS; ++i) {
            if (IsDlgButtonChecked(IDC_FANCY_FIRSTCELL + i)) {
                nCell = i;
                break;
            }
        }
        CheckDlgButton(IDC_FANCY_FIRSTCELL + nCell, BST_CHECKED);
        m_pStyle->SetPattern(WORD(m_nFirstShown + nCell));
        SetDlgItemInt(IDC_FANCY_CODE, m_pStyle->GetPattern(), FALSE);
    }
    m_pStyle->SetKind(FRAMEKIND_FANCY);
    GotoDlgCtrl(GetDlgItem(IDC_FANCY_CODE));
}

void CFancyDlg::OnCharacterLine()
{
    CheckRadioButton(IDC_FANCY_FANCYLINE, IDC_FANCY_CHARLINE, IDC_FANCY_CHARLINE);
    SetDlgItemText(IDC_FANCY_CODELABEL, EngineText(IDS_CHARACTERLABEL));
    EnableItem(IDC_FANCY_FONT, m_nEnable);
    EnableCells(FALSE);
    // A border number is no character code, so pattern and field go back to 0. Pressing the button
    // again when the kind is already character keeps what was typed.
    if (m_pStyle->GetKind() == FRAMEKIND_FANCY) {
        m_pStyle->SetPattern(0);
        SetDlgItemInt(IDC_FANCY_CODE, 0, FALSE);
    }
    m_pStyle->SetKind(FRAMEKIND_CHARACTER);
    GotoDlgCtrl(GetDlgItem(IDC_FANCY_CODE));
}

void CFancyDlg::OnGradientBox()
{
    // BS_CHECKBOX does not toggle itself, so the state is flipped here and then shown. The whole
    // gradient value is replaced by 0 or 1.
    m_nGradientOn = !m_nGradientOn;
    m_nGradient = m_nGradientOn;
    CheckDlgButton(IDC_FANCY_GRADIENT, m_nGradientOn ? BST_CHECKED : BST_UNCHECKED);
    EnableItem(IDC_FANCY_GRADCOLORS, m_nGradientOn);
}

void CFancyDlg::OnColor()
{
    if (m_pColor == nullptr)
        return;
    // The colour dialog works on a copy, so cancelling it changes nothing. A new colour needs a
    // repaint because the preview is drawn in it.
    COLOR_ITEM color = *m_pColor;
    if (!DlgGetColor(&color, this, DialogGlobals().m_pCustomColors))
        return;
    *m_pColor = color;
    Invalidate();
}

void CFancyDlg::OnFont()
{
    FONT& charFont = DialogGlobals().m_FancyCharFont;
    // Unpacks library and font id: 0x2005 gives library 0x2005 >> 11 = 4 and id 5. The choice made
    // in the font dialog stays in the shared font; ReadCharacter packs it into the style on OK.
    const WORD wParam8 = m_pStyle->GetParam8();
    const int nLib = wParam8 >> kFontLibShift;
    charFont.m_SimpleFont.SetFontLib(nLib);
    charFont.m_SimpleFont.SetLibFont(nLib, WORD(wParam8 & kFontIdMask));
    DlgGetFont(GetSafeHwnd(), &charFont, DialogGlobals().m_pFontStyles, nullptr, DialogGlobals().m_pCustomColors,
               FONTDLG_STYLE, 0);
}

// Closes with IDOK so that DlgGetFancy copies the reset style back, and skips the field checks of
// OnAccept. The plain line left behind has width 2, half a point.
void CFancyDlg::OnRemove()
{
    if (DialogGlobals().m_bFancyFromAttr) {
        m_pStyle->SetPattern(0);
        m_pStyle->SetKind(FRAMEKIND_FANCY);
    } else {
        m_pStyle->SetKind(FRAMEKIND_PLAIN);
        m_pStyle->SetPattern(1);
        m_pStyle->SetWidth(2);
    }
    EndDialog(IDOK);
}

BOOL CFancyDlg::ReadWidth()
{
    char szText[kWidthChars + 1] = {};
    GetDlgItemText(IDC_FANCY_WIDTH, szText, kWidthChars + 1);
    double dPoints = 0.0;
    const char* pEnd = szText + std::strlen(szText);
    // Only the leading number counts: "1.3" becomes 5.2 and is cut to 5, and "2pt" gives 8.
    // from_chars ignores the locale and does not skip leading spaces. Text it cannot read counts
    // as 0 and goes through the same range test.
    const auto result = std::from_chars(szText, pEnd, dPoints, std::chars_format::fixed);
    const int nWidth = result.ec == std::errc() ? int(dPoints * kWidthQuartersPerPoint) : 0;
    if (nWidth < FANCY_WIDTHMIN || nWidth > FANCY_WIDTHMAX) {
        SendErrorMessage(this, IDC_FANCY_WIDTH);
        return FALSE;
    }
    m_pStyle->SetWidth(BYTE(nWidth));
    return TRUE;
}

// Stores the typed character as the pattern and works out the eighth parameter word from it. What
// follows the first character is ignored.
BOOL CFancyDlg::ReadCharacter()
{
    CString text;
    GetDlgItemText(IDC_FANCY_CODE, text);
    const std::string bytes = platform::Gb18030FromUtf8(text.str()).substr(0, kCharacterBytes - 1);
    if (bytes.empty()) {
        SendErrorMessage(this, IDC_FANCY_CODE);
        return FALSE;
    }
    FONT& charFont = DialogGlobals().m_FancyCharFont;
    const BYTE byLead = BYTE(bytes[0]);
    const BYTE byTrail = bytes.size() > 1 ? BYTE(bytes[1]) : 0;
    const WORD wLanguage = charFont.m_SimpleFont.GetLanguage();
    // The font's language decides whether the two bytes belong together. B0 A1 as a pair becomes
    // 0xB0A1; otherwise just the first byte is kept, so "A" gives 0x0041.
    const bool bDouble = bytes.size() > 1 && GetTextEngineState().Languages().IsDBChar(byLead, byTrail, wLanguage);
    const WORD wCode = bDouble ? MAKEWORD(byTrail, byLead) : WORD(byLead);
    m_pStyle->SetPattern(wCode);
    LINEENV env;
    // The character's class leads to the font library that draws it, and the font's id for that
    // library is packed with it: library 4 and id 5 give 0x2005.
    const WORD wClass = WORD(GetTextEngineState().FontSize().GetType(0, &wCode, &env, 0, 0));
    const WORD wLibType = GetFontLibType(wClass);
    m_pStyle->SetParam8(WORD((wLibType << kFontLibShift) | (charFont.m_SimpleFont.GetLibFont(wLibType) & kFontIdMask)));
    return TRUE;
}

// The width is checked first, then the code field according to the kind. Any failure returns with
// the dialog still open; what was already stored is only in the working copy.
void CFancyDlg::OnAccept()
{
    if (!ReadWidth())
        return;
    if (m_pStyle->GetKind() == FRAMEKIND_FANCY) {
        BOOL bRead = FALSE;
        // Read as signed so that "-1" comes through as a negative number and is refused by the
        // range test.
        const int nNumber = int(GetDlgItemInt(IDC_FANCY_CODE, &bRead, TRUE));
        if (!bRead || nNumber < 0 || nNumber >= FANCY_PATTERNCOUNT) {
            SendErrorMessage(this, IDC_FANCY_CODE);
            return;
        }
        m_pStyle->SetPattern(WORD(nNumber + FANCY_PATTERNOFFSET));
    } else if (m_pStyle->GetKind() == FRAMEKIND_CHARACTER && !ReadCharacter()) {
        return;
    }
    m_pStyle->SetParam7(0);
    EndDialog(IDOK);
}

void CFancyDlg::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    // While a character line is edited the pattern is no cell number, so the bar is left to the
    // base class.
    if (pScrollBar == nullptr || pScrollBar->GetDlgCtrlID() != IDC_FANCY_SCROLL
        || !IsDlgButtonChecked(IDC_FANCY_FANCYLINE)) {
        CDialog::OnHScroll(nSBCode, nPos, pScrollBar);
        return;
    }
    // Each case holds the first number within 0 and FANCY_LASTFIRSTSHOWN, the range given to the
    // bar. Thumb tracking falls under default, so the cells move when the thumb is released and
    // not while it is dragged.
    switch (nSBCode) {
    case SB_LINELEFT: m_nFirstShown = std::max(m_nFirstShown - kScrollLine, 0); break;
    case SB_LINERIGHT: m_nFirstShown = std::min(m_nFirstShown + kScrollLine, FANCY_LASTFIRSTSHOWN); break;
    case SB_PAGELEFT: m_nFirstShown = std::max(m_nFirstShown - kScrollPage, 0); break;
    case SB_PAGERIGHT: m_nFirstShown = std::min(m_nFirstShown + kScrollPage, FANCY_LASTFIRSTSHOWN); break;
    case SB_THUMBPOSITION: m_nFirstShown = std::min(int(nPos), FANCY_LASTFIRSTSHOWN); break;
    default: return;
    }
    // Scrolling leaves the chosen pattern alone; just its check mark moves or disappears. The
    // repaint then renews the numbers and the pieces.
    CheckPatternCell();
    MoveThumb();
    Invalidate();
}

CScrollBar* CFancyDlg::Bar()
{
    return dynamic_cast<CScrollBar*>(GetDlgItem(IDC_FANCY_SCROLL));
}

void CFancyDlg::MoveThumb()
{
    if (CScrollBar* pBar = Bar())
        pBar->SetScrollPos(m_nFirstShown);
}

void CFancyDlg::OnPaint()
{
    CPaintDC dc(this);
    PaintPreview(&dc);
}

// Draws the cells in a logical space stretched over the client area, so the preview grows with the
// dialog. SaveDC and RestoreDC put the mapping and the colours back afterwards.
void CFancyDlg::PaintPreview(CDC* pDC)
{
    CRect client;
    GetClientRect(&client);
    const int nSaved = pDC->SaveDC();
    pDC->SetMapMode(MM_ANISOTROPIC);
    pDC->SetWindowExt(kFancyPreviewWidth, kFancyPreviewHeight);
    pDC->SetViewportExt(client.Width(), client.Height());
    const bool bOneColor = m_pColor != nullptr && m_pColor2 == nullptr;
    // Copying a one-bit bitmap to a colour device turns 1 bits into the background colour and 0
    // bits into the text colour. The pieces thus appear in the line's colour on white, or in black
    // when there is no single colour.
    pDC->SetBkColor(bOneColor ? DialogGlobals().m_ColorCorrector.CMYKtoRGB(*m_pColor) : kPieceBlack);
    pDC->SetTextColor(kPieceWhite);
    CDC memDC;
    memDC.CreateCompatibleDC(pDC);
    // A piece's 16 x 16 pixels stand for 8 x 8 units of the preview.
    memDC.SetMapMode(MM_ANISOTROPIC);
    memDC.SetWindowExt(kPieceUnits, kPieceUnits);
    memDC.SetViewportExt(kPiecePixels, kPiecePixels);
    for (int i = 0; i < FANCY_CELLS; ++i) {
        // The numbers are the captions of the cell buttons, rewritten at each paint, which is why
        // scrolling needs no more than an Invalidate for them.
        SetDlgItemInt(IDC_FANCY_FIRSTCELL + i, UINT(m_nFirstShown + i), FALSE);
        const POINT origin = FancyCellOrigin(i);
        // Pieces are looked up by the number with the file offset, while the caption shows it
        // without.
        const int nPattern = m_nFirstShown + i + FANCY_PATTERNOFFSET;
        for (int nPiece = FANCY_TOP; nPiece <= FANCY_TOPLEFT; ++nPiece) {
            const BYTE* pBits = GetFancyPiece(nPattern, nPiece);
            // A border may lack a piece; its place in the cell then stays empty.
            if (pBits == nullptr)
                continue;
            CBitmap piece;
            piece.CreateBitmap(kPiecePixels, kPiecePixels, 1, 1, pBits);
            CBitmap* pOld = memDC.SelectObject(&piece);
            const POINT offset = FancyPieceOffset(nPiece);
            pDC->BitBlt(origin.x + offset.x, origin.y + offset.y, kPieceUnits, kPieceUnits, &memDC, 0, 0, SRCCOPY);
            // The old bitmap must be selected back before piece is destroyed at the end of this
            // pass, as GDI does not delete a bitmap that is still selected.
            memDC.SelectObject(pOld);
        }
    }
    pDC->RestoreDC(nSaved);
}

int DlgGetFancy(LINESTYLE* pStyle, HWND hParent, COLOR_ITEM* pColor, COLOR_ITEM* pColor2, int* pGradient, int nEnable)
{
    if (pStyle == nullptr)
        return IDCANCEL;
    // The dialog works on a copy: the caller's style changes only when the user accepts.
    LINESTYLE work = *pStyle;
    // The low byte of the gradient value is the on/off state: 0x0301 counts as 1. With no gradient
    // pointer, -1 makes OnInitDialog disable the box.
    const int nGradientOn = pGradient != nullptr ? LOBYTE(*pGradient) : -1;
    CFancyDlg dialog(&work, pColor, pColor2, nGradientOn, nEnable, CWnd::FromHandle(hParent));
    // The constructor received only the low byte, so the full value is handed over separately;
    // without this the upper bytes would not come back to the caller.
    if (pGradient != nullptr)
        dialog.m_nGradient = *pGradient;
    const int nResult = int(dialog.DoModal());
    if (nResult == IDOK)
        *pStyle = work;
    if (pGradient != nullptr)
        *pGradient = dialog.m_nGradient;
    // The corrector's table serves one dialog at a time.
    DialogGlobals().m_ColorCorrector.Release();
    return nResult;
}

// Just the pointer is kept, and both the colour and the font dialog receive it, so the table must
// stay alive as long as these dialogs can be opened.
void SetpColor(CUSTOM_COLOR* pColors)
{
    DialogGlobals().m_pCustomColors = pColors;
}
