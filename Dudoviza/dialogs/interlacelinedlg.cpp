/*
 * Lets the user set up a fill of crossing lines inside two frames, then builds it from the
 * selected objects. Settings come from the profile through ExchangeSettings before the controls
 * are filled, and the line buttons and the colour combo then edit the members directly. OnOK reads
 * the fields, gathers the selected outlines, packs the members into a LineFillStyle and checks it.
 * Only an accepted style is saved to the profile and passed to BuildLineFill, whose group
 * AddResult places in the drawing with an undo record.
 */
#include "Dudoviza/dialogs/interlacelinedlg.h"

#include "Dudoviza/generators/linefill.h"
#include "Dudoviza/dialogs/poutlinedlg.h"
#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/orvantadoc.h"
#include "Dudoviza/document/undoitemparams.h"
#include "Dudoviza/document/undomanager.h"
#include "Dudoviza/geometry/path.h"
#include "Dudoviza/items/groupitem.h"
#include "Dudoviza/tools/drawingview.h"
#include "outside/generalui/colordlg.h"
#include "platform/core/numtext.h"
#include "platform/core/profile.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/dc.h"
#include "platform/ui/ctldefs.h"
#include "platform/ui/dataexchange.h"
#include "platform/ui/dlgtemplate.h"
#include "platform/ui/msgbox.h"

#include <climits>
#include <iterator>

// The section and the keys below are part of the stored format. Both directions of
// ExchangeSettings use them, so a changed text would leave earlier settings unread and bring back
// the defaults.
const char kInterlaceSection[] = "InterlaceLine Dialog";
const char kInterlaceKeyHColor[] = "水平线颜色";
const char kInterlaceKeyHWidth[] = "水平线线宽";
const char kInterlaceKeyVColor[] = "竖直线颜色";
const char kInterlaceKeyVWidth[] = "竖直线线宽";
const char kInterlaceKeyInnerColor[] = "内框线颜色";
const char kInterlaceKeyInnerWidth[] = "内框线线宽";
const char kInterlaceKeyOuterColor[] = "外框线颜色";
const char kInterlaceKeyOuterWidth[] = "外框线线宽";
const char kInterlaceKeyBackColor[] = "底色";
const char kInterlaceKeyHSpace[] = "横线间隔";
const char kInterlaceKeyVSpace[] = "竖线间隔";

namespace {

// A gap of 1.0 mm when the profile has none.
constexpr int kInterlaceDefaultSpace = 100000;
// The stored width keeps six decimals, while the text on the buttons is rounded to two.
constexpr const char* kInterlaceWidthFormat = "%f";
constexpr const char* kInterlaceButtonFormat = "%5.2f";
// The background items are drawn 2 pixels inside their rectangle.
constexpr int kInterlaceItemInset = 2;
const COLORREF kInterlaceEmptySwatch = RGB(192, 192, 192);
const COLORREF kInterlaceItemFrame = RGB(0, 0, 0);
const COLORREF kInterlaceItemText = RGB(255, 255, 255);
// What the background items show, whatever the language.
const char* const kInterlaceItemTexts[] = {"无底色", "上一次", "新颜色"};

// Each GroupBox is closed by its GroupEnd, so items must stay between the two to belong to the
// frame. The combo's three entries must keep their order: the code compares the selection with
// kInterlaceBackEmpty, kInterlaceBackPrevious and kInterlaceBackNew, and drawing uses the item
// number as an index into kInterlaceItemTexts.
const DLGITEMDEF kInterlaceItems[] = {
    {.kind = DlgItemKind::GroupBox, .pszEnglish = "Properties of lines", .pszChinese = "直线属性"},
    {.nID = IDC_INTERLACE_HLINE, .kind = DlgItemKind::OwnerDrawButton, .pszEnglish = "Horizon", .pszChinese = "横线",
     .dwStyle = WS_TABSTOP, .cx = 50, .cy = 14},
    {.nID = IDC_INTERLACE_VLINE, .kind = DlgItemKind::OwnerDrawButton, .pszEnglish = "Vertical", .pszChinese = "竖线",
     .dwStyle = WS_TABSTOP, .cx = 50, .cy = 14, .nLayout = DLI_SAMEROW},
    {.nID = IDC_INTERLACE_SAME, .kind = DlgItemKind::CheckBox, .pszEnglish = "H & V", .pszChinese = "横竖线相同"},
    {.kind = DlgItemKind::GroupEnd},
    {.kind = DlgItemKind::GroupBox, .pszEnglish = "wireframe", .pszChinese = "框线属性"},
    {.nID = IDC_INTERLACE_INNER, .kind = DlgItemKind::OwnerDrawButton, .pszEnglish = "inner", .pszChinese = "内框",
     .dwStyle = WS_TABSTOP, .cx = 50, .cy = 14},
    {.nID = IDC_INTERLACE_OUTER, .kind = DlgItemKind::OwnerDrawButton, .pszEnglish = "outside", .pszChinese = "外框",
     .dwStyle = WS_TABSTOP, .cx = 50, .cy = 14, .nLayout = DLI_SAMEROW},
    {.kind = DlgItemKind::GroupEnd},
    {.kind = DlgItemKind::GroupBox, .pszEnglish = "Line Space", .pszChinese = "线距(毫米)"},
    {.nID = IDC_INTERLACE_HSPACE, .kind = DlgItemKind::Edit, .pszEnglish = "H:", .pszChinese = "横线",
     .dwStyle = ES_AUTOHSCROLL | WS_TABSTOP, .cx = 40},
    {.nID = IDC_INTERLACE_VSPACE, .kind = DlgItemKind::Edit, .pszEnglish = "V:", .pszChinese = "竖线",
     .dwStyle = ES_AUTOHSCROLL | WS_TABSTOP, .cx = 40, .nLayout = DLI_SAMEROW},
    {.kind = DlgItemKind::Static, .pszEnglish = "Unit:mm", .pszChinese = "单位:毫米"},
    {.kind = DlgItemKind::GroupEnd},
    {.nID = IDC_INTERLACE_BACKCOLOR, .kind = DlgItemKind::ComboBox, .pszEnglish = "color:", .pszChinese = "底色:",
     .dwStyle = CBS_OWNERDRAWFIXED | CBS_HASSTRINGS | WS_VSCROLL | WS_TABSTOP, .cx = 70,
     .pszItemsEnglish = "Empty\nPrevious\nNew color...", .pszItemsChinese = "无\n上一次\n新颜色..."},
    {.nID = IDC_INTERLACE_EXCHANGE, .kind = DlgItemKind::CheckBox, .pszEnglish = "Exchange",
     .pszChinese = "横竖线互换", .dwStyle = WS_TABSTOP},
    {.nID = IDOK, .kind = DlgItemKind::DefPushButton, .pszEnglish = "OK", .pszChinese = "确定"},
    {.nID = IDCANCEL, .kind = DlgItemKind::PushButton, .pszEnglish = "Cancel", .pszChinese = "取消",
     .nLayout = DLI_SAMEROW},
};

const DLGTEMPLATEDEF kInterlaceTemplates[] = {
    {.nID = IDD_INTERLACE_LINE, .pszEnglish = "Interlacement", .pszChinese = "交错直线", .pItems = kInterlaceItems,
     .nItems = std::size(kInterlaceItems)},
};

void RegisterInterlaceTemplate()
{
    // The initialiser runs on the first call only, so opening the dialog again does not register
    // the template twice.
    static const bool s_bRegistered = [] {
        platform::ui::RegisterDialogTemplates(kInterlaceTemplates);
        return true;
    }();
    (void)s_bRegistered;
}

void WriteInterlaceColor(LPCTSTR lpszKey, const COLORSTRUCT& color)
{
    // The colour is stored as text, in the form that ReadInterlaceColor hands to ParseColorString.
    platform::AppProfile().WriteProfileString(kInterlaceSection, lpszKey, color.FormatText());
}

// A missing key gives an empty text, which the parser makes RGB with zero components.
void ReadInterlaceColor(LPCTSTR lpszKey, COLORSTRUCT& color)
{
    ParseColorString(&color, platform::AppProfile().GetProfileString(kInterlaceSection, lpszKey, ""));
    // The profile text supplies the components; the name is emptied so that none is left over from
    // what the structure held before.
    color.szName[0] = 0;
    // The cached RGB is worked out again from the components just read, because the buttons and
    // the previous-colour swatch paint from the cached value.
    color.crCached = GetColorRGB(&color);
}

void WriteInterlaceLine(LPCTSTR lpszColorKey, LPCTSTR lpszWidthKey, const CLineCharacter& line)
{
    // A line takes two keys, one for its colour and one for its width; ReadInterlaceLine must be
    // given the same pair.
    WriteInterlaceColor(lpszColorKey, line.m_Color);
    CString strWidth;
    strWidth.Format(kInterlaceWidthFormat, line.m_dWidth);
    platform::AppProfile().WriteProfileString(kInterlaceSection, lpszWidthKey, strWidth);
}

// A width never stored is a new line's width: read as 0 it would make lines that neither the
// screen nor PostScript ever strokes, hundreds of objects that show nothing.
void ReadInterlaceLine(LPCTSTR lpszColorKey, LPCTSTR lpszWidthKey, CLineCharacter& line)
{
    ReadInterlaceColor(lpszColorKey, line.m_Color);
    const CString strWidth = platform::AppProfile().GetProfileString(kInterlaceSection, lpszWidthKey, "");
    // Only an absent or empty text falls back to the default; a stored width of 0 is read as 0.
    line.m_dWidth = strWidth.IsEmpty() ? CLineCharacter().m_dWidth : platform::AtoF(strWidth);
}

// The gap truncated to whole hundred-thousandths; a gap beyond what the integer holds is kept
// at its end rather than turned into an undefined conversion.
int InterlaceSpaceValue(double dSpaceMM)
{
    // The profile holds gaps as integers: 1.25 mm is written as 125000. Truncation drops anything
    // finer, so 0.123456 mm becomes 12345.
    const double dScaled = dSpaceMM * kInterlaceSpaceScale;
    if (dScaled >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (dScaled <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(dScaled);
}

// The stored integer is taken as unsigned, as it always was.
double ReadInterlaceSpace(LPCTSTR lpszKey)
{
    // With no stored gap the default of 100000 comes back and gives 1.0 mm; a stored 250000 gives
    // 2.5 mm.
    const UINT nValue = platform::AppProfile().GetProfileInt(kInterlaceSection, lpszKey, kInterlaceDefaultSpace);
    return static_cast<double>(nValue) / kInterlaceSpaceScale;
}

bool IsDarkInterlaceColor(COLORREF color)
{
    constexpr int kHalfGrey = 128;
    // The weights add up to 1000, so the result stays within 0 to 255. Pure red gives 255 * 299 /
    // 1000 = 76 and counts as dark; pure green gives 149 and counts as light.
    return (GetRValue(color) * 299 + GetGValue(color) * 587 + GetBValue(color) * 114) / 1000 < kHalfGrey;
}

void DrawCentredText(CDC* pDC, const CRect& rect, const CString& strText)
{
    // Half the spare space goes on each side: a text 30 wide in a rectangle 50 wide starts 10 from
    // the left. A text wider than the rectangle gets a negative offset and sticks out on both
    // sides.
    const CSize size = pDC->GetTextExtent(strText);
    pDC->TextOut(rect.left + (rect.Width() - size.cx) / 2, rect.top + (rect.Height() - size.cy) / 2, strText);
}

} // namespace

BEGIN_MESSAGE_MAP(CInterlaceLineDlg, CDialog)
    ON_CONTROL(BN_CLICKED, IDC_INTERLACE_HLINE, OnHLineClicked)
    ON_CONTROL(BN_CLICKED, IDC_INTERLACE_VLINE, OnVLineClicked)
    ON_CONTROL(BN_CLICKED, IDC_INTERLACE_INNER, OnInnerClicked)
    ON_CONTROL(BN_CLICKED, IDC_INTERLACE_OUTER, OnOuterClicked)
    ON_CONTROL(CBN_SELCHANGE, IDC_INTERLACE_BACKCOLOR, OnBackColorChanged)
END_MESSAGE_MAP()

CInterlaceLineDlg::CInterlaceLineDlg(CDrawingView* pView, CWnd* pParent)
    : CDialog(IDD_INTERLACE_LINE, pParent), m_pView(pView)
{
    // The base constructor is given only the template's id; the template itself is registered
    // here, before DoModal needs it.
    RegisterInterlaceTemplate();
}

void CInterlaceLineDlg::ExchangeSettings(BOOL bSave)
{
    // TRUE writes the members to the profile, FALSE fills them from it. The four lines, the
    // background colour and the two gaps are kept; the Exchange box and the combo's selection are
    // not, so those start afresh with each dialog.
    if (bSave) {
        WriteInterlaceLine(kInterlaceKeyHColor, kInterlaceKeyHWidth, m_HLineChar);
        WriteInterlaceLine(kInterlaceKeyVColor, kInterlaceKeyVWidth, m_VLineChar);
        WriteInterlaceLine(kInterlaceKeyInnerColor, kInterlaceKeyInnerWidth, m_InnerFrameChar);
        WriteInterlaceLine(kInterlaceKeyOuterColor, kInterlaceKeyOuterWidth, m_OuterFrameChar);
        WriteInterlaceColor(kInterlaceKeyBackColor, m_BackColor);
        CProfile& profile = platform::AppProfile();
        profile.WriteProfileInt(kInterlaceSection, kInterlaceKeyHSpace, InterlaceSpaceValue(m_fHSpace));
        profile.WriteProfileInt(kInterlaceSection, kInterlaceKeyVSpace, InterlaceSpaceValue(m_fVSpace));
        return;
    }
    ReadInterlaceLine(kInterlaceKeyHColor, kInterlaceKeyHWidth, m_HLineChar);
    ReadInterlaceLine(kInterlaceKeyVColor, kInterlaceKeyVWidth, m_VLineChar);
    ReadInterlaceLine(kInterlaceKeyInnerColor, kInterlaceKeyInnerWidth, m_InnerFrameChar);
    ReadInterlaceLine(kInterlaceKeyOuterColor, kInterlaceKeyOuterWidth, m_OuterFrameChar);
    ReadInterlaceColor(kInterlaceKeyBackColor, m_BackColor);
    // The gaps are held in millimetres as floating point; only the profile sees the scaled
    // integers.
    m_fHSpace = ReadInterlaceSpace(kInterlaceKeyHSpace);
    m_fVSpace = ReadInterlaceSpace(kInterlaceKeyVSpace);
}

void CInterlaceLineDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_INTERLACE_BACKCOLOR, m_ColorCombo);
    // Only the gaps and the Exchange box pass through the exchange. The lines and the background
    // colour are changed by their handlers, so UpdateData does not touch them.
    DDX_Text(pDX, IDC_INTERLACE_HSPACE, m_fHSpace);
    DDX_Text(pDX, IDC_INTERLACE_VSPACE, m_fVSpace);
    DDX_Check(pDX, IDC_INTERLACE_EXCHANGE, m_bExchange);
}

BOOL CInterlaceLineDlg::OnInitDialog()
{
    // The profile is read first, because the base call copies the gaps from the members into the
    // fields; in the other order the fields would show the values from before the load.
    ExchangeSettings(FALSE);
    CDialog::OnInitDialog();
    // The combo can be set only after the base call has attached it. It starts without a
    // background even though a stored colour has been loaded into m_BackColor.
    m_ColorCombo.SetCurSel(kInterlaceBackEmpty);
    // The template's "same for both" box was never wired to anything.
    if (CWnd* pSame = GetDlgItem(IDC_INTERLACE_SAME))
        pSame->ShowWindow(SW_HIDE);
    return TRUE;
}

void CInterlaceLineDlg::EditLineCharacter(int nIDButton, CLineCharacter& line)
{
    // The view or its document may be missing; the outline dialog then receives no colour list.
    COrvantaDoc* pDoc = m_pView != nullptr ? m_pView->GetDrawingDocument() : nullptr;
    CPOutlineDlg dialog(pDoc != nullptr ? &pDoc->m_ColorList : nullptr, &line);
    if (dialog.DoModal() != IDOK)
        return;
    // The line is fetched back only after OK. The reference is to the dialog's own member, so the
    // change is in place for drawing and for MakeStyle at once.
    dialog.GetLineCharacter(&line);
    // The button is owner-drawn and shows the line's colour and width, so it must be repainted. No
    // erase is asked for, since DrawLineButton fills the whole rectangle.
    if (CWnd* pButton = GetDlgItem(nIDButton))
        pButton->Invalidate(FALSE);
}

void CInterlaceLineDlg::OnHLineClicked()
{
    // The button's id and the member must name the same line here and in OnDrawItem, or the edit
    // would repaint a button that shows another line.
    EditLineCharacter(IDC_INTERLACE_HLINE, m_HLineChar);
}

void CInterlaceLineDlg::OnVLineClicked()
{
    EditLineCharacter(IDC_INTERLACE_VLINE, m_VLineChar);
}

void CInterlaceLineDlg::OnInnerClicked()
{
    EditLineCharacter(IDC_INTERLACE_INNER, m_InnerFrameChar);
}

void CInterlaceLineDlg::OnOuterClicked()
{
    EditLineCharacter(IDC_INTERLACE_OUTER, m_OuterFrameChar);
}

void CInterlaceLineDlg::OnBackColorChanged()
{
    // Only the last entry opens the colour dialog; choosing one of the others changes just the
    // selection, which MakeStyle reads later.
    if (m_ColorCombo.GetCurSel() != kInterlaceBackNew)
        return;
    // The dialog works on a local list filled from the document's colours, so the document's own
    // list is not handed to it. Without a document the list is empty.
    CColorList colours;
    if (COrvantaDoc* pDoc = m_pView != nullptr ? m_pView->GetDrawingDocument() : nullptr) {
        for (const COLORSTRUCT& colour : pDoc->m_ColorList)
            colours.AddTail(colour);
    }
    CTeskColorDlg dialog(&colours, &m_BackColor);
    // After Cancel no colour is fetched, but the combo stays on the new-colour entry, so a
    // background is still drawn.
    if (dialog.DoModal() == IDOK)
        dialog.GetColor(&m_BackColor);
}

void CInterlaceLineDlg::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    // The cases below read the structure, so a null one is left to the base class.
    if (lpDrawItemStruct == nullptr) {
        CDialog::OnDrawItem(nIDCtl, lpDrawItemStruct);
        return;
    }
    // One handler serves the combo and the four buttons; each button is paired with the line that
    // its click handler edits.
    switch (nIDCtl) {
    case IDC_INTERLACE_BACKCOLOR: DrawBackgroundItem(lpDrawItemStruct); break;
    case IDC_INTERLACE_HLINE: DrawLineButton(lpDrawItemStruct, m_HLineChar); break;
    case IDC_INTERLACE_VLINE: DrawLineButton(lpDrawItemStruct, m_VLineChar); break;
    case IDC_INTERLACE_INNER: DrawLineButton(lpDrawItemStruct, m_InnerFrameChar); break;
    case IDC_INTERLACE_OUTER: DrawLineButton(lpDrawItemStruct, m_OuterFrameChar); break;
    default: CDialog::OnDrawItem(nIDCtl, lpDrawItemStruct); break;
    }
}

void CInterlaceLineDlg::DrawLineButton(LPDRAWITEMSTRUCT lpDrawItemStruct, const CLineCharacter& line)
{
    CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
    const CRect rect(lpDrawItemStruct->rcItem);
    CBrush brush(line.m_Color.GetCachedRGB());
    pDC->FillRect(&rect, &brush);
    CString strWidth;
    // Widths are held in points and shown in millimetres, hence the division.
    strWidth.Format(kInterlaceButtonFormat, line.m_dWidth / kLineFillPointsPerMM);
    pDC->SetBkMode(TRANSPARENT);
    // The width must stay readable on the line's own colour, black lines included.
    pDC->SetTextColor(IsDarkInterlaceColor(line.m_Color.GetCachedRGB()) ? kInterlaceItemText : kInterlaceItemFrame);
    DrawCentredText(pDC, rect, strWidth);
}

void CInterlaceLineDlg::DrawBackgroundItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    const int nItem = static_cast<int>(lpDrawItemStruct->itemID);
    // A combo asks for drawing with the item number -1 when it has no item to show. That is
    // refused here together with any number past the last entry, which also keeps the index into
    // the text table within bounds.
    if (nItem < kInterlaceBackEmpty || nItem > kInterlaceBackNew)
        return;
    CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
    CRect rect(lpDrawItemStruct->rcItem);
    rect.DeflateRect(kInterlaceItemInset, kInterlaceItemInset);
    // Grey stands for no background and is replaced for the two entries that carry a colour.
    COLORREF swatch = kInterlaceEmptySwatch;
    if (nItem == kInterlaceBackPrevious) {
        // The stored colour, read again at every drawing.
        COLORSTRUCT previous;
        ReadInterlaceColor(kInterlaceKeyBackColor, previous);
        swatch = previous.GetCachedRGB();
    } else if (nItem == kInterlaceBackNew) {
        // The new-colour entry follows m_BackColor, so it shows the colour picked in this dialog
        // before anything is saved. The previous entry reads the profile instead and changes only
        // after an accepted OK.
        swatch = GetColorRGB(&m_BackColor);
    }
    CBrush fill(swatch);
    pDC->FillRect(&rect, &fill);
    if (lpDrawItemStruct->itemState & ODS_SELECTED)
        pDC->DrawFocusRect(&rect);
    pDC->SetBkMode(TRANSPARENT);
    // The entry without a background keeps the text colour already set in the device context; the
    // other two use white on their swatch.
    if (nItem != kInterlaceBackEmpty)
        pDC->SetTextColor(kInterlaceItemText);
    DrawCentredText(pDC, rect, kInterlaceItemTexts[nItem]);
    CBrush frame(kInterlaceItemFrame);
    pDC->FrameRect(&rect, &frame);
}

LineFillStyle CInterlaceLineDlg::MakeStyle() const
{
    // The style is a copy of the members, so building the fill does not depend on the dialog's
    // controls any more. The gaps and the Exchange flag must have been read by UpdateData
    // beforehand.
    LineFillStyle style;
    style.inner = m_InnerFrameChar;
    style.outer = m_OuterFrameChar;
    style.vertical = m_VLineChar;
    style.horizontal = m_HLineChar;
    CopyColor(&style.background, &m_BackColor);
    // The background is wanted for any selection but the empty one. The window test comes first,
    // so without a combo window the selection is not asked for and no background is drawn.
    style.bBackground = m_ColorCombo.GetSafeHwnd() != nullptr && m_ColorCombo.GetCurSel() != kInterlaceBackEmpty;
    style.dHSpaceMM = m_fHSpace;
    style.dVSpaceMM = m_fVSpace;
    style.bExchange = m_bExchange != FALSE;
    return style;
}

void CInterlaceLineDlg::CollectOutlines(CPath& path) const
{
    CAllLayer* pDrawing = m_pView != nullptr ? m_pView->GetCurrentDrawing() : nullptr;
    if (pDrawing == nullptr)
        return;
    // The outlines of all selected objects are added to the one path, so two separate objects can
    // supply the two figures that OnOK asks for. Without a current drawing the path stays empty.
    for (const CGExtItem& link : pDrawing->m_SelectedList) {
        if (link.m_pItem != nullptr)
            link.m_pItem->GetPath(path);
    }
}

void CInterlaceLineDlg::ShowRefusal(int nRefusal)
{
    // Only the pitch refusal is named; any other value gets the message about too many lines, so a
    // new kind of refusal needs its own branch before it.
    if (nRefusal == kLineFillPitchNotPositive) {
        AfxMessageBox(platform::ui::TemplateText("The line space plus the line width must be greater than 0.",
                                                 "线距加线宽必须大于0。"),
                      MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    AfxMessageBox(platform::ui::TemplateText("The line space is too small: a family of lines would have more "
                                             "than 100000 lines.",
                                             "线距太小：一组直线将超过100000条。"),
                  MB_OK | MB_ICONEXCLAMATION);
}

void CInterlaceLineDlg::AddResult(CGroupItem* pResult)
{
    // The view is used without a test, so the caller must make sure that there is one; OnOK does
    // so through bBuild.
    COrvantaDoc* pDoc = m_pView->GetDrawingDocument();
    // Without a current layer nothing takes the result.
    if (m_pView->AddNewItem(pResult) < 0) {
        // A negative result means the drawing did not take the group, so it still belongs to this
        // method and is freed. No undo record is made for it.
        delete pResult;
        return;
    }
    auto* pRecord = new CUndoCreateParam;
    // The record lists the new group as its affected object, and the kind marks the step as a line
    // fill.
    pRecord->m_AffectedList.AddTail(pResult);
    pRecord->m_nKind = UNDO_LINEFILL;
    if (pDoc != nullptr)
        pDoc->GetUndoManager().AddUndo(pRecord);
    else
        delete pRecord;
    // Asks for a repaint of the area once the group is in the drawing, so that it appears without
    // another action.
    pResult->Invalidate(m_pView, TRUE);
}

void CInterlaceLineDlg::OnOK()
{
    // A field that cannot be read as a number ends the attempt here, with the dialog still open
    // and nothing stored.
    if (!UpdateData(TRUE))
        return;
    CPath path;
    CollectOutlines(path);
    const LineFillStyle style = MakeStyle();
    // A fill needs at least two figures and a view. With less, OK still checks the pitches, saves
    // the settings and closes, so the dialog can be used just to set the defaults.
    const bool bBuild = path.m_FigureArray.GetSize() >= 2 && m_pView != nullptr;
    // Checked before anything is written, so that a refused gap never becomes the default.
    const int nRefusal = bBuild ? CheckLineFill(ChooseLineFillFrame(path).rcUnion, style) : CheckLineFillPitches(style);
    // A refused style leaves the dialog open with its values in place, so the user can correct the
    // gap and try again.
    if (nRefusal != kLineFillAccepted) {
        ShowRefusal(nRefusal);
        return;
    }
    // Saved before the fill is built, so the settings are kept even if the drawing does not take
    // the group.
    ExchangeSettings(TRUE);
    if (bBuild)
        AddResult(BuildLineFill(path, style));
    // The dialog is closed directly; the fields were already read at the top, and the base OnOK
    // would read them a second time.
    EndDialog(IDOK);
}
