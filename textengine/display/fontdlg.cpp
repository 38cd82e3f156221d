/*
 * Runs the font dialog in its full, size-only and style-only forms on the font held in m_Font.
 * List, radio and spin actions write the size fields as text, and that text is the only place a
 * size choice lives until OnAccept reads it back; library and style choices go into m_Font at once
 * and redraw the sample. A typed font number takes precedence over the size fields. DlgGetFont
 * must fill the dialog globals before the dialog runs, since the style table and the custom
 * colours are read from there. Size conversions depend on m_nUnit, so it has to match the unit in
 * which the fields are written.
 */
#include "textengine/display/fontdlg.h"

#include "outside/quillan2/dlgcontrols.h"
#include "outside/quillan2/fontstyles.h"
#include "outside/quillan2/lineunits.h"
#include "outside/quillan2/measuretext.h"
#include "outside/quillan2/tarvooutput.h"
#include "platform/core/stringtable.h"
#include "platform/core/textcodec.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/font.h"
#include "platform/gdi/textmetrics.h"
#include "platform/ui/combobox.h"
#include "platform/ui/listbox.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/scrollbar.h"
#include "platform/ui/syscolor.h"
#include "platform/ui/windc.h"
#include "textengine/display/dialogglobals.h"
#include "textengine/display/enginetexts.h"
#include "textengine/display/fontdlgresources.h"
#include "textengine/display/fontnumber.h"
#include "textengine/display/textengineapp.h"
#include "textengine/display/textenginestate.h"
#include "textengine/include/fontdialogs.h"
#include "textengine/include/globalenv.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

// The order of the captions is the row order that FontUnitFromIndex and FontIndexFromUnit count
// on; a new unit needs all three changed together.
constexpr int kUnitCount = 6;
// The caption of each entry of the unit list.
constexpr UINT kUnitCaptions[kUnitCount] = {IDS_UNIT_POINT, IDS_UNIT_MM, IDS_UNIT_INCH,
                                            IDS_UNIT_CM,    IDS_UNIT_Q,  IDS_UNIT_PICA};
// Texts read from the fields, in characters.
constexpr int kSizeTextMax = 30;
// Both fields are cut to this length before they are compared and copied in OnSizeEdit.
constexpr int kMirrorTextMax = 16;
// Sizes are typed in thousandths and kept to quarter points.
constexpr int kThousandths = 3;
constexpr long kQuarterThousandths = 250;
// The smallest size shown after a unit change that keeps the entry.
constexpr double kSmallestUnitChangeSize = 1.0;
// The font record holds sizes in quarter points, so 10.5 points is stored as 42.
constexpr int kQuartersPerPoint = 4;
// The sample frame's font: TrueType output precision.
constexpr BYTE kTrueTypePrecision = 4;
// The spin bars' range: a thumb in the middle leaves both arrows room.
constexpr int kSpinBarRange = 2;
// This library has its own sample texts but is drawn a whole line at a time, as the Latin one is.
constexpr int kSampleLib6 = 6;

// Null when the host passed no style table, so callers test the result before using it.
const FONTSTYLES* Styles()
{
    return DialogGlobals().m_pFontStyles;
}

// The first nMax characters of a text (whole UTF-8 characters).
CString FirstChars(const CString& text, int nMax)
{
    const std::string& s = text.str();
    size_t i = 0;
    // Each round takes one lead byte and then its continuation bytes (10xxxxxx), so a three-byte
    // character counts once and is never split.
    for (int n = 0; i < s.size() && n < nMax; ++n)
        do
            ++i;
        while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80);
    return CString(s.substr(0, i).c_str());
}

// Thousandths of a point rounded to quarter points, at least one quarter.
double QuarterPoints(long lThousandths)
{
    // Adding half a quarter rounds to the nearest one: 10300 gives 41 quarters or 10.25 points,
    // and 10380 gives 42 or 10.5.
    long q = (lThousandths + kQuarterThousandths / 2) / kQuarterThousandths;
    if (q < 1)
        q = 1;
    return double(q * kQuarterThousandths) / 1000.0;
}

} // namespace

int FontUnitFromIndex(int nIndex)
{
    // Rows 0 to 2 give units 2 to 4 and rows 3 to 5 give units 6 to 8, so number 5 is skipped.
    return nIndex < 3 ? nIndex + 2 : nIndex + 3;
}

int FontIndexFromUnit(int nUnit)
{
    // The inverse of FontUnitFromIndex for units the list offers: 4 gives row 2 and 6 gives row 3.
    // InitSizes filters the host's unit first, because other values would not name a row.
    return nUnit < LINEUNIT_UNUSED ? nUnit - 2 : nUnit - 3;
}

double FontUnitStep(int nUnit)
{
    // The steps are in points whatever the unit, because OnVScroll adds them to a size in points.
    // None is below a quarter point, the grain to which ReadSizePoints rounds, so a click is not
    // rounded away.
    switch (nUnit) {
    case LINEUNIT_MM:
        return 0.28334;
    case LINEUNIT_INCH:
        return 0.72;
    case LINEUNIT_CM:
        return 2.83342;
    case LINEUNIT_Q:
    case LINEUNIT_PICA:
        return 1.0;
    default:
        return 0.25;
    }
}

CFontDlg::CFontDlg(UINT nIDTemplate, CWnd* pParentWnd) : CDialog(nIDTemplate, pParentWnd), m_nUnit(LINEUNIT_POINT)
{
}

CFontDlg::~CFontDlg() = default;

int CFontDlg::ListedLibrary() const
{
    return ListedLib(m_Font.m_SimpleFont.GetFontLib());
}

BOOL CFontDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The style form works without size fields and the size form without font lists, so each part
    // is set up only for the forms that use it.
    if (m_nType != FONTDLG_STYLE) {
        InitSizes();
        InitSpinBars();
    }
    if (m_nType != FONTDLG_SIZE)
        InitFonts();
    if (m_nType == FONTDLG_FULL && m_pEnv == nullptr)
        EnableCtr(this, IDC_FONT_ATTRIB, FALSE);
    RefreshSample();
    return TRUE;
}

void CFontDlg::InitSizes()
{
    const CFONTSIZE& sizes = GetTextEngineState().FontSize();
    const SIMPLEFONT& font = m_Font.m_SimpleFont;
    if (auto* pList = static_cast<CListBox*>(GetDlgItem(IDC_FONT_SIZELIST))) {
        // Redrawing is off while the rows are added, so the list does not repaint for each one.
        pList->SendMessage(WM_SETREDRAW, FALSE);
        for (int i = 0; i < CFONTSIZE::SIZETABLE_COUNT; ++i) {
            CString caption;
            sizes.GetSizeIdString(i, caption);
            pList->AddString(caption);
        }
        pList->SendMessage(WM_SETREDRAW, TRUE);
        // One row stands for one size in both directions, so a font with different X and Y sizes
        // selects nothing.
        if (font.GetXSize() == font.GetYSize())
            for (int i = 0; i < CFONTSIZE::SIZETABLE_COUNT; ++i)
                if (sizes.IndexToDegree(i) == font.GetXSize()) {
                    pList->SetCurSel(i);
                    break;
                }
    }
    // This comes before the fields are filled: while both sizes are linked, a change in one field
    // is copied to the other by OnSizeEdit, which would lose an unequal pair.
    CheckRadioButton(IDC_FONT_BOTHSIZES, IDC_FONT_YSIZEONLY,
                     font.GetXSize() == font.GetYSize() ? IDC_FONT_BOTHSIZES : IDC_FONT_XSIZEONLY);
    // The host's font-size unit when it registered one that the list offers.
    m_nUnit = LINEUNIT_POINT;
    if (const GLOBALENV* pHost = DialogGlobals().m_pHostEnv) {
        const int nUnit = pHost->GetUnit(MSR_FONTSIZE);
        if (nUnit >= LINEUNIT_POINT && nUnit <= LINEUNIT_PICA && nUnit != LINEUNIT_UNUSED)
            m_nUnit = nUnit;
    }
    // ShowSize converts into m_nUnit, so the unit has to be settled by now.
    ShowSize(IDC_FONT_XSIZE, font.GetXSize() / double(kQuartersPerPoint));
    ShowSize(IDC_FONT_YSIZE, font.GetYSize() / double(kQuartersPerPoint));
    if (auto* pUnits = static_cast<CComboBox*>(GetDlgItem(IDC_FONT_UNIT))) {
        for (UINT nCaption : kUnitCaptions)
            pUnits->AddString(EngineText(nCaption));
        pUnits->SetCurSel(FontIndexFromUnit(m_nUnit));
    }
}

void CFontDlg::InitSpinBars()
{
    // A bar without a range takes no clicks; the thumb rests in the middle of a short one so
    // that both arrows step the size (the bar itself never moves).
    for (int nID : {IDC_FONT_XSPIN, IDC_FONT_YSPIN})
        if (auto* pBar = dynamic_cast<CScrollBar*>(GetDlgItem(nID))) {
            pBar->SetScrollRange(0, kSpinBarRange, FALSE);
            pBar->SetScrollPos(kSpinBarRange / 2);
        }
}

void CFontDlg::InitFonts()
{
    for (int nID : {IDC_FONT_TRADITIONAL, IDC_FONT_MATCH, IDC_FONT_MATCHLABEL})
        if (CWnd* pItem = GetDlgItem(nID))
            pItem->ShowWindow(SW_HIDE);
    SIMPLEFONT& font = m_Font.m_SimpleFont;
    // This changes m_Font itself, not only what the list shows, so the library is replaced even if
    // the user touches no list.
    if (IsChineseGroup(font.GetFontLib()))
        font.SetFontLib(STYLELIB_CHINESE);
    if (const FONTSTYLES* pStyles = Styles()) {
        pStyles->ListType(this, IDC_FONT_TYPELIST, font.GetFontLib());
        pStyles->ListStyle(this, IDC_FONT_STYLELIST, font.GetFontLib(), 1);
    }
    SelectCurrentStyle();
}

void CFontDlg::SelectCurrentStyle()
{
    const FONTSTYLES* pStyles = Styles();
    auto* pList = static_cast<CListBox*>(GetDlgItem(IDC_FONT_STYLELIST));
    if (pStyles == nullptr || pList == nullptr)
        return;
    const int nLib = ListedLibrary();
    CString name;
    pStyles->StyleToName(nLib, m_Font.m_SimpleFont.GetLibFont(nLib), name);
    // An index of -1 clears the selection, which covers both a style without a name and a name
    // that is not in the list.
    pList->SetCurSel(name.IsEmpty() ? -1 : pList->FindStringExact(-1, name));
}

double CFontDlg::ReadSizePoints(int nID) const
{
    CString text;
    GetDlgItemText(nID, text);
    text = FirstChars(text, kSizeTextMax);
    DotMoveRight(text, kThousandths);
    const long n = std::strtol(text, nullptr, 10);
    const LONG lLines = StdUnit2Line(double(n) / 1000.0, m_nUnit);
    // Zero and negative line counts skip the conversion and are raised to one quarter by
    // QuarterPoints.
    const long t = lLines > 0 ? long(StdLine2Unit(lLines, LINEUNIT_POINT) * 1000.0) : long(lLines);
    return QuarterPoints(t);
}

void CFontDlg::ShowSize(int nID, double dPoints)
{
    SetFontSize(GetSafeHwnd(), nID, m_nUnit, dPoints);
}

BOOL CFontDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int nID = LOWORD(wParam);
    const UINT nCode = HIWORD(wParam);
    switch (nID) {
    case IDOK:
        OnAccept();
        return TRUE;
    case IDCANCEL:
        EndDialog(IDCANCEL);
        return TRUE;
    case IDC_FONT_BOTHSIZES:
    case IDC_FONT_XSIZEONLY:
    case IDC_FONT_YSIZEONLY:
        CheckRadioButton(IDC_FONT_BOTHSIZES, IDC_FONT_YSIZEONLY, nID);
        return TRUE;
    case IDC_FONT_VARIANT:
        OnVariant();
        return TRUE;
    case IDC_FONT_ATTRIB:
        OnAttributes();
        return TRUE;
    case IDC_FONT_SIZELIST:
        OnSizeList(nCode);
        return TRUE;
    case IDC_FONT_STYLELIST:
        OnStyleList(nCode);
        return TRUE;
    case IDC_FONT_TYPELIST:
        OnTypeList(nCode);
        return TRUE;
    case IDC_FONT_XSIZE:
        // Edit fields send other notifications too, such as focus changes; only a change of text
        // may be mirrored.
        if (nCode == EN_CHANGE)
            OnSizeEdit(IDC_FONT_XSIZE, IDC_FONT_YSIZE);
        return TRUE;
    case IDC_FONT_YSIZE:
        if (nCode == EN_CHANGE)
            OnSizeEdit(IDC_FONT_YSIZE, IDC_FONT_XSIZE);
        return TRUE;
    case IDC_FONT_UNIT:
        if (nCode == CBN_SELCHANGE)
            OnUnitChange();
        return TRUE;
    default:
        return CDialog::OnCommand(wParam, lParam);
    }
}

void CFontDlg::OnVariant()
{
    // The variant dialog works on a copy, so anything but IDOK leaves m_Font as it was.
    FONT font = m_Font;
    if (DlgGetFontVar(GetSafeHwnd(), &font, DialogGlobals().m_pCustomColors) == IDOK)
        m_Font = font;
}

void CFontDlg::OnAttributes()
{
    FONT font = m_Font;
    // The custom colours passed on are the ones already in the globals, since DlgGetFontAttr
    // stores its argument there again.
    if (DlgGetFontAttr(GetSafeHwnd(), &font, m_pEnv, DialogGlobals().m_pCustomColors, m_nReserved) == IDOK)
        m_Font = font;
}

void CFontDlg::OnSizeList(UINT nCode)
{
    auto* pList = static_cast<CListBox*>(GetDlgItem(IDC_FONT_SIZELIST));
    const int nSel = pList != nullptr ? pList->GetCurSel() : -1;
    if (nSel < 0)
        return;
    const double dPoints = GetTextEngineState().FontSize().IndexToDegree(nSel) / double(kQuartersPerPoint);
    // The radio buttons decide which fields the chosen size goes to; the other field keeps its
    // text.
    if (IsDlgButtonChecked(IDC_FONT_BOTHSIZES)) {
        ShowSize(IDC_FONT_XSIZE, dPoints);
        ShowSize(IDC_FONT_YSIZE, dPoints);
    } else {
        ShowSize(IsDlgButtonChecked(IDC_FONT_XSIZEONLY) ? IDC_FONT_XSIZE : IDC_FONT_YSIZE, dPoints);
    }
    // Accepting reads the size back from the fields, so the double-clicked size has to be shown
    // before IDOK is sent.
    if (nCode == LBN_DBLCLK)
        SendMessage(WM_COMMAND, IDOK);
}

void CFontDlg::OnStyleList(UINT nCode)
{
    auto* pList = static_cast<CListBox*>(GetDlgItem(IDC_FONT_STYLELIST));
    const FONTSTYLES* pStyles = Styles();
    const int nSel = pList != nullptr ? pList->GetCurSel() : -1;
    if (nSel < 0 || pStyles == nullptr)
        return;
    CString name;
    pList->GetText(nSel, name);
    const int nLib = ListedLibrary();
    const int nId = pStyles->NameToStyle(name, nLib, 0);
    // An unknown name gives a negative id and leaves the library's present style in place.
    if (nId >= 0)
        m_Font.m_SimpleFont.SetLibFont(nLib, WORD(nId));
    RefreshSample();
    if (nCode == LBN_SELCHANGE) {
        // The mapping gets the id array after the new id is stored. Each row of the type list also
        // shows the style of its library, so that list and the sample are refreshed once the
        // mapping has run.
        pStyles->FontMapping(m_Font.m_SimpleFont.GetFontIds(), nLib);
        pStyles->ListType(this, IDC_FONT_TYPELIST, nLib);
        RefreshSample();
    } else if (nCode == LBN_DBLCLK) {
        SendMessage(WM_COMMAND, IDOK);
    }
}

void CFontDlg::OnTypeList(UINT nCode)
{
    auto* pList = static_cast<CListBox*>(GetDlgItem(IDC_FONT_TYPELIST));
    const FONTSTYLES* pStyles = Styles();
    const int nSel = pList != nullptr ? pList->GetCurSel() : -1;
    if (nCode != LBN_SELCHANGE || nSel < 0 || pStyles == nullptr)
        return;
    // The library is stored first, because ListedLibrary, the style selection and the sample all
    // read it from m_Font.
    m_Font.m_SimpleFont.SetFontLib(pStyles->IndexToType(nSel));
    pStyles->ListStyle(this, IDC_FONT_STYLELIST, ListedLibrary(), 1);
    SelectCurrentStyle();
    RefreshSample();
}

void CFontDlg::OnSizeEdit(int nFrom, int nTo)
{
    if (!IsDlgButtonChecked(IDC_FONT_BOTHSIZES))
        return;
    CString from, to;
    GetDlgItemText(nFrom, from);
    GetDlgItemText(nTo, to);
    from = FirstChars(from, kMirrorTextMax);
    // Writing the other field raises its own EN_CHANGE, which comes back here with the fields
    // swapped; the equal texts then end the exchange. Cutting both sides to 16 characters keeps a
    // longer entry from being shortened while the user types it.
    if (from != FirstChars(to, kMirrorTextMax))
        SetDlgItemText(nTo, from);
}

BOOL CFontDlg::CheckUnitChangeSize(int nID)
{
    // The size must be above one point, so an entry of exactly 1 point is refused as well.
    if (ReadSizePoints(nID) > kSmallestUnitChangeSize)
        return TRUE;
    MessageBeep(0);
    SendErrorMessage(this, nID);
    return FALSE;
}

void CFontDlg::OnUnitChange()
{
    auto* pUnits = static_cast<CComboBox*>(GetDlgItem(IDC_FONT_UNIT));
    const int nSel = pUnits != nullptr ? pUnits->GetCurSel() : -1;
    if (nSel < 0 || nSel >= kUnitCount)
        return;
    const int nNewUnit = FontUnitFromIndex(nSel);
    // Read under the old unit; a size too small to carry over keeps its text.
    if (!CheckUnitChangeSize(IDC_FONT_XSIZE) || !CheckUnitChangeSize(IDC_FONT_YSIZE)) {
        // The unit still changes, so that it agrees with the row selected in the list; the
        // unchanged text is from now on read in the new unit.
        m_nUnit = nNewUnit;
        return;
    }
    // Both sizes are read before the unit changes and before either field is written, since
    // writing X can overwrite the Y text while the sizes are linked.
    const double dX = ReadSizePoints(IDC_FONT_XSIZE);
    const double dY = ReadSizePoints(IDC_FONT_YSIZE);
    m_nUnit = nNewUnit;
    ShowSize(IDC_FONT_XSIZE, dX);
    ShowSize(IDC_FONT_YSIZE, dY);
}

void CFontDlg::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    // A null bar means the window's own scroll bar, which is left to the base class.
    if (pScrollBar == nullptr) {
        CDialog::OnVScroll(nSBCode, nPos, pScrollBar);
        return;
    }
    const int nBar = pScrollBar->GetDlgCtrlID();
    if (nBar != IDC_FONT_XSPIN && nBar != IDC_FONT_YSPIN)
        return;
    const int nEdit = nBar == IDC_FONT_XSPIN ? IDC_FONT_XSIZE : IDC_FONT_YSIZE;
    const double dStep = FontUnitStep(m_nUnit);
    double dPoints = ReadSizePoints(nEdit);
    // The up arrow enlarges the size and the down arrow stops at one step: in points 10.5 goes up
    // to 10.75, and 0.25 stays at 0.25. Other scroll codes change nothing but still rewrite the
    // field with the rounded size.
    if (nSBCode == SB_LINEUP)
        dPoints = std::max(dPoints + dStep, dStep);
    else if (nSBCode == SB_LINEDOWN)
        dPoints = std::max(dPoints - dStep, dStep);
    if (IsDlgButtonChecked(IDC_FONT_BOTHSIZES)) {
        ShowSize(IDC_FONT_XSIZE, dPoints);
        ShowSize(IDC_FONT_YSIZE, dPoints);
    } else {
        ShowSize(nEdit, dPoints);
    }
}

void CFontDlg::OnAccept()
{
    CString text;
    GetDlgItemText(IDC_FONT_NUMBER, text);
    text = FirstChars(text, kSizeTextMax);
    // With a font number given, the size fields are not read at all. If either check fails, the
    // dialog stays open with the focus set to the field concerned.
    if (text.IsEmpty() ? AcceptSizes() : AcceptFontNumber(text))
        EndDialog(IDOK);
}

BOOL CFontDlg::AcceptSizes()
{
    // The style form never fills the size fields, so the font keeps the sizes it came with.
    if (m_nType == FONTDLG_STYLE)
        return TRUE;
    for (int nID : {IDC_FONT_XSIZE, IDC_FONT_YSIZE}) {
        // ReadSizePoints returns whole quarters, so the product is a whole number and the cast
        // drops nothing: 10.5 points gives 42.
        const int nSize = int(ReadSizePoints(nID) * kQuartersPerPoint);
        if (nSize < FONTSIZE_MIN || nSize > FONTSIZE_MAX) {
            MessageBeep(0);
            if (CWnd* pEdit = GetDlgItem(nID))
                pEdit->SetFocus();
            return FALSE;
        }
        // X is stored before Y is checked, so m_Font can hold a new X when Y is refused; the next
        // acceptance writes both again.
        if (nID == IDC_FONT_XSIZE)
            m_Font.m_SimpleFont.SetXSize(WORD(nSize));
        else
            m_Font.m_SimpleFont.SetYSize(WORD(nSize));
    }
    return TRUE;
}

BOOL CFontDlg::AcceptFontNumber(const CString& text)
{
    // ParseFontNumber takes the table by reference, so an empty one stands in when the host gave
    // none.
    static const FONTSTYLES noStyles;
    SIMPLEFONT& font = m_Font.m_SimpleFont;
    int nLib = font.GetFontLib();
    // Parsing works on local copies, so a number that is refused leaves m_Font untouched. The
    // starting sizes come from m_Font and not from the size fields.
    WORD wXSize = font.GetXSize();
    WORD wYSize = font.GetYSize();
    WORD ids[FONTLIB_COUNT];
    std::copy(font.GetFontIds(), font.GetFontIds() + FONTLIB_COUNT, ids);
    const BOOL bTraditional = IsDlgButtonChecked(IDC_FONT_TRADITIONAL) != 0;
    const FONTSTYLES& styles = Styles() != nullptr ? *Styles() : noStyles;
    if (!ParseFontNumber(nLib, wXSize, wYSize, ids, text, bTraditional, styles)) {
        MessageBeep(0);
        if (CWnd* pEdit = GetDlgItem(IDC_FONT_NUMBER))
            pEdit->SetFocus();
        return FALSE;
    }
    font.SetFontLib(nLib);
    font.SetXSize(wXSize);
    font.SetYSize(wYSize);
    std::copy(ids, ids + FONTLIB_COUNT, font.GetFontIds());
    return TRUE;
}

void CFontDlg::OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct)
{
    if (nIDCtl != IDC_FONT_TYPELIST) {
        CDialog::OnMeasureItem(nIDCtl, lpMeasureItemStruct);
        return;
    }
    CClientDC dc(this);
    TEXTMETRIC tm;
    GetTextMetrics(dc.GetSafeHdc(), &tm);
    lpMeasureItemStruct->itemWidth = UINT(tm.tmHeight * 10);
    // A row holds the two text lines of OnDrawItem: at a text height of 16 it is 40 high, and the
    // second line runs from 20 to 36. A change to the spacing there has to fit in here.
    lpMeasureItemStruct->itemHeight = UINT(tm.tmHeight * 5 / 2);
}

void CFontDlg::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    if (nIDCtl != IDC_FONT_TYPELIST) {
        CDialog::OnDrawItem(nIDCtl, lpDrawItemStruct);
        return;
    }
    CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
    const bool bSelected = (lpDrawItemStruct->itemState & ODS_SELECTED) != 0;
    const COLORREF crBack = GetSysColor(bSelected ? COLOR_HIGHLIGHT : COLOR_WINDOW);
    const COLORREF crText = GetSysColor(bSelected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
    TEXTMETRIC tm;
    GetTextMetrics(pDC->GetSafeHdc(), &tm);
    const RECT& rc = lpDrawItemStruct->rcItem;
    CBrush brush(crBack);
    pDC->FillRect(&rc, &brush);
    // The item data of a row carries its library number, so drawing does not depend on the row's
    // position.
    const int nLib = ListedLib(int(lpDrawItemStruct->itemData));
    CString caption, name;
    StyleToName(caption, nLib);
    // The second line is the style m_Font holds for this row's library, whether or not that
    // library is the current one.
    if (const FONTSTYLES* pStyles = Styles())
        pStyles->StyleToName(nLib, m_Font.m_SimpleFont.GetLibFont(nLib), name);
    pDC->SetBkColor(crBack);
    pDC->SetTextColor(crText);
    pDC->TextOut(rc.left + 2, rc.top + 2, caption);
    pDC->TextOut(rc.left + 2, rc.top + tm.tmHeight + 4, name);
}

void CFontDlg::OnPaint()
{
    CDialog::OnPaint();
    if (m_nType == FONTDLG_SIZE)
        return;
    // The sample is painted straight onto the dialog, not by a control, so it must be drawn again
    // after the base class has painted.
    RefreshSample();
}

void CFontDlg::RefreshSample()
{
    CWnd* pFrame = GetDlgItem(IDC_FONT_SAMPLE);
    if (pFrame == nullptr)
        return;
    CRect rect;
    pFrame->GetWindowRect(&rect);
    // The frame's rectangle arrives in screen coordinates, while the drawing uses the dialog's own
    // client area.
    ScreenToClient(&rect);
    CClientDC dc(this);
    DrawSample(dc, rect);
}

void CFontDlg::DrawSample(CDC& dc, const CRect& rect)
{
    const int h = rect.Height();
    CBrush white(RGB(255, 255, 255));
    CBrush black(RGB(0, 0, 0));
    dc.FillRect(&rect, &white);
    dc.FrameRect(&rect, &black);
    const int nLib = m_Font.m_SimpleFont.GetFontLib();
    CString face;
    if (const FONTSTYLES* pStyles = Styles())
        pStyles->GetDispName(nLib, m_Font.m_SimpleFont.GetLibFont(nLib), face, 0);
    CFont font;
    font.CreateFont(h * 2 / 9, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, kTrueTypePrecision, 0, DRAFT_QUALITY,
                    0, face);
    // The saved state brings back the old font and clip region at the end. The restore must run
    // before the local font is destroyed, because GDI cannot delete a font that is still selected.
    const int nSaved = dc.SaveDC();
    dc.IntersectClipRect(&rect);
    dc.SelectObject(&font);
    dc.SetBkMode(TRANSPARENT);
    // The second line is fetched as this id plus one, so the two texts of each sample need
    // consecutive ids.
    const UINT nFirst = nLib == STYLELIB_LATIN  ? IDS_SAMPLE_LATIN1
                        : nLib == kSampleLib6 ? IDS_SAMPLE_LIB6_1
                                              : IDS_SAMPLE_CHINESE1;
    // Everything scales with the frame: a height of 90 gives a 20-high font and lines at 20 and 50
    // below the top.
    const int lineY[2] = {rect.top + 2 * h / 9, rect.top + 5 * h / 9};
    for (int nLine = 0; nLine < 2; ++nLine) {
        const CString line = EngineText(nFirst + UINT(nLine));
        if (nLib == STYLELIB_LATIN || nLib == kSampleLib6) {
            dc.TextOut(rect.left + 5, lineY[nLine], line);
            continue;
        }
        // One character at a time, in the code page's double-byte codes.
        const std::string bytes = platform::Gb18030FromUtf8(line.str());
        int x = rect.left + 5;
        // The advance equals the font height, so characters stand in equal cells whether their
        // code has one byte or two.
        for (size_t i = 0; i < bytes.size(); ++i, x += 2 * h / 9) {
            WORD wCode = static_cast<unsigned char>(bytes[i]);
            // A byte with the high bit set takes the next byte as its second half, so B0 A1
            // becomes 0xB0A1; such a byte at the very end is sent alone.
            if ((wCode & 0x80) != 0 && i + 1 < bytes.size())
                wCode = WORD((wCode << 8) | static_cast<unsigned char>(bytes[++i]));
            TarvoTextOut(dc.GetSafeHdc(), x, lineY[nLine], wCode, nullptr);
        }
        TarvoDisplayText(dc.GetSafeHdc());
    }
    dc.RestoreDC(nSaved);
}

int DlgGetFont(HWND hParent, FONT* pFont, FONTSTYLES* pStyles, GLOBALENV* pEnv, CUSTOM_COLOR* pColors, int nType,
               int nReserved)
{
    CDialogGlobals& globals = DialogGlobals();
    // The attribute dialog can be opened from this one and sets the flag while its fancy-border
    // dialog runs; a font dialog asked for in that time reports a cancel.
    if (globals.m_bFancyFromAttr)
        return IDCANCEL;
    RegisterFontDialogTemplates();
    // An unknown type falls back to the full form. Template and m_nType both follow from this one
    // value, so the set-up code always matches the controls on the template.
    const int nKind = nType == FONTDLG_SIZE || nType == FONTDLG_STYLE ? nType : FONTDLG_FULL;
    const UINT nTemplate = nKind == FONTDLG_SIZE ? IDD_FONTSIZE : nKind == FONTDLG_STYLE ? IDD_FONTSTYLE : IDD_FONT;
    CFontDlg dlg(nTemplate, CWnd::FromHandle(hParent));
    globals.m_pCustomColors = pColors;
    globals.m_pFontStyles = pStyles;
    dlg.m_pEnv = pEnv;
    dlg.m_nType = nKind;
    dlg.m_nReserved = nReserved;
    return RunOnFontCopy(dlg, pFont);
}

void SetFontSize(HWND hDialog, int nControlId, int nUnit, double dPoints)
{
    CWnd* pDialog = CWnd::FromHandle(hDialog);
    if (pDialog == nullptr)
        return;
    // The size passes through line units on its way from points to the target unit, the same units
    // ReadSizePoints uses on the way back.
    double dValue = StdLine2Unit(StdUnit2Line(dPoints, LINEUNIT_POINT), nUnit);
    // Rounding clears what the conversion leaves over, so 10.498 is shown as 10.5; other units
    // show the converted value as it is.
    if (nUnit == LINEUNIT_POINT)
        dValue = QuarterPoints(long(dValue * 1000.0));
    CString text;
    // This format drops trailing zeros, so 12 points appears as 12, and it keeps at most six
    // significant digits.
    text.Format("%g", dValue);
    pDialog->SetDlgItemText(nControlId, text);
}
