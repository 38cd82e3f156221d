/*
 * Lets the user edit a two-colour gradient and see it as a preview line. DlgGetLineGrad unpacks
 * the caller's value into the dialog's members, runs it and packs the members again on OK. In
 * between, the handlers change those members at once and invalidate what shows them, and painting
 * computes the steps afresh from the members, so no separate preview state has to be kept in step.
 * The template has to be registered before the dialog runs, which the constructor sees to.
 */
#include "textengine/display/linegraddlg.h"

#include "outside/quillan2/cmykcolordlg.h"
#include "outside/quillan2/ownerbutton.h"
#include "outside/quillan2/tarvooutput.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/pen.h"
#include "platform/ui/ctldefs.h"
#include "platform/ui/dlgtemplate.h"
#include "platform/ui/windc.h"
#include "textengine/display/dialogglobals.h"
#include "textengine/display/enginetexts.h"
#include "textengine/display/linecolorbutton.h"
#include "textengine/display/textenginestate.h"
#include "textengine/include/decorationdialogs.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

namespace {

constexpr UINT IDS_STARTCOLOR = 201;
constexpr UINT IDS_ENDCOLOR = 202;

// The preview: a logical space of 140 x 80 over the client area, the line at y 64 from x 40
// over 85 units. A change of mode or start repaints the band around the line, a unit of margin
// for the pen, wherever the client area puts it.
constexpr int kGradPreviewWidth = 140;
constexpr int kGradPreviewHeight = 80;
constexpr int kLineY = 64;
constexpr int kLineLeft = 40;
constexpr int kLineLength = 85;
constexpr int kBandMargin = 1;
// In logical units this is 39, 63 to 126, 65; RepaintBand scales it to pixels.
constexpr RECT kPreviewBand = {kLineLeft - kBandMargin, kLineY - kBandMargin, kLineLeft + kLineLength + kBandMargin,
                               kLineY + kBandMargin};
constexpr int kLineStep = 1;
constexpr int kPageStep = 10;

// The order of the radio buttons is the mode number: DDX_Radio counts from the first one, and
// OnMode subtracts its id. WS_GROUP on the first radio button opens their group and on the scroll
// bar ends it, so a new radio button belongs between them with the next id.
const DLGITEMDEF kLineGradItems[] = {
    {.nID = IDC_LINEGRAD_START, .kind = DlgItemKind::OwnerDrawButton, .pszEnglish = "&Start colour",
     .pszChinese = "&S起始颜色", .dwStyle = WS_TABSTOP, .x = 6, .y = 6, .cx = 62, .cy = 14},
    {.nID = IDC_LINEGRAD_END, .kind = DlgItemKind::OwnerDrawButton, .pszEnglish = "&End colour",
     .pszChinese = "&E终止颜色", .dwStyle = WS_TABSTOP, .x = 72, .y = 6, .cx = 62, .cy = 14},
    {.nID = IDC_LINEGRAD_ONEWAY, .kind = DlgItemKind::RadioButton, .pszEnglish = "One w&ay",
     .pszChinese = "&A单向渐变", .dwStyle = WS_GROUP | WS_TABSTOP, .x = 8, .y = 25, .cx = 60, .cy = 10},
    {.nID = IDC_LINEGRAD_CYCLIC, .kind = DlgItemKind::RadioButton, .pszEnglish = "Cyc&lic",
     .pszChinese = "&D循环渐变", .x = 72, .y = 25, .cx = 60, .cy = 10},
    {.kind = DlgItemKind::Static, .pszEnglish = "Start", .pszChinese = "起点", .x = 8, .y = 41, .cx = 20, .cy = 9},
    {.nID = IDC_LINEGRAD_PERCENTBAR, .kind = DlgItemKind::ScrollBar, .dwStyle = SBS_HORZ | WS_GROUP,
     .x = 30, .y = 40, .cx = 72, .cy = 10},
    {.nID = IDC_LINEGRAD_PERCENT, .kind = DlgItemKind::Static, .dwStyle = SS_RIGHT, .x = 104, .y = 41, .cx = 16,
     .cy = 9},
    {.kind = DlgItemKind::Static, .pszEnglish = "%", .x = 122, .y = 41, .cx = 8, .cy = 9},
    {.nID = IDOK, .kind = DlgItemKind::DefPushButton, .pszEnglish = "&OK", .dwStyle = WS_TABSTOP, .x = 22, .y = 62,
     .cx = 44, .cy = 14},
    {.nID = IDCANCEL, .kind = DlgItemKind::PushButton, .pszEnglish = "Cancel", .pszChinese = "取消",
     .dwStyle = WS_TABSTOP, .x = 74, .y = 62, .cx = 44, .cy = 14},
};

const DLGTEMPLATEDEF kLineGradTemplates[] = {
    {.nID = IDD_LINEGRAD, .pszEnglish = "Gradient Colours", .pszChinese = "渐变颜色", .pItems = kLineGradItems,
     .nItems = std::size(kLineGradItems), .cx = 140, .cy = 80},
};

// The number of steps at which the fastest channel moves by one unit a step: C from 10 to 30 with
// K from 0 to 5 gives 20.
int LargestDifference(COLOR_ITEM a, COLOR_ITEM b)
{
    return std::max({std::abs(a.C - b.C), std::abs(a.M - b.M), std::abs(a.Y - b.Y), std::abs(a.K - b.K)});
}

// The colour t steps of d on the way from start to end, cut to a whole number: from 0 to 100 with
// d 40 and t 10 it is 25. It needs d above 0 and t within 0 to d, or the result leaves the range
// of a byte.
BYTE Mix(BYTE start, BYTE end, int d, int t)
{
    return BYTE(double(start) / d * (d - t) + double(end) / d * t);
}

} // namespace

void RegisterLineGradTemplate()
{
    // The static is initialised on the first call only, so later calls register nothing.
    static const bool s_bRegistered = [] {
        platform::ui::RegisterDialogTemplates(kLineGradTemplates);
        return true;
    }();
    (void)s_bRegistered;
}

std::vector<COLOR_ITEM> LineGradPreviewColors(COLOR_ITEM start, COLOR_ITEM end, int nMode, int nPercent)
{
    int n = LargestDifference(start, end);
    // Equal colours must leave here, as n is a divisor below.
    if (n == 0)
        return {start};
    const bool bCyclic = nMode == LINEGRADMODE_CYCLIC;
    // A start outside the bar's range would step t below 0 and mix colours past their ends.
    nPercent = std::clamp(nPercent, 0, LINEGRAD_PERCENTMAX);
    // A cycle runs there and back, so it takes twice the steps: a difference of 15 gives 30 steps
    // with the turn at h = 15, and one of 30 is capped at 42 with the turn at 21. Both the doubled
    // count and the cap are even, so the halves match.
    n = std::min(bCyclic ? 2 * n : n, LINEGRAD_MAXSTEPS);
    const int h = n / 2;
    const int d = bCyclic ? h : n;
    std::vector<COLOR_ITEM> colors;
    for (int i = 0; i < n; ++i) {
        // The percentage is where along the line the start colour falls. One-way with n 20 and 25
        // percent, step 0 has t = 75 * 20 / 100 = 15 and step 5 wraps to t = 0, a quarter of the
        // way along. 0 and 100 percent give the same picture.
        int t = ((LINEGRAD_PERCENTMAX - nPercent) * n / LINEGRAD_PERCENTMAX + i) % n;
        // Past the turn the ramp runs back: with n 42 and h 21, t 30 becomes 12.
        if (bCyclic && t > h)
            t = n - t;
        colors.push_back(COLOR_ITEM{Mix(start.C, end.C, d, t), Mix(start.M, end.M, d, t), Mix(start.Y, end.Y, d, t),
                                    Mix(start.K, end.K, d, t)});
    }
    return colors;
}

BEGIN_MESSAGE_MAP(CLineGradDlg, CDialog)
    ON_CONTROL(BN_CLICKED, IDC_LINEGRAD_START, OnStartColor)
    ON_CONTROL(BN_CLICKED, IDC_LINEGRAD_END, OnEndColor)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_LINEGRAD_ONEWAY, IDC_LINEGRAD_CYCLIC, OnMode)
END_MESSAGE_MAP()

CLineGradDlg::CLineGradDlg(CWnd* pParent) : CDialog(IDD_LINEGRAD, pParent)
{
    RegisterLineGradTemplate();
}

void CLineGradDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_LINEGRAD_PERCENTBAR, m_PercentBar);
    DDX_Radio(pDX, IDC_LINEGRAD_ONEWAY, m_nMode);
}

BOOL CLineGradDlg::OnInitDialog()
{
    // The base call runs the data exchange that attaches m_PercentBar, so it must come before the
    // bar is used.
    CDialog::OnInitDialog();
    // The start is what the bar can show: a stored value beyond 0..100 opens at the bar's end,
    // so the label, the preview and the value written on OK are the thumb's.
    m_nPercent = std::clamp(m_nPercent, 0, LINEGRAD_PERCENTMAX);
    m_PercentBar.SetScrollRange(0, LINEGRAD_PERCENTMAX, FALSE);
    m_PercentBar.SetScrollPos(m_nPercent);
    ShowPercent();
    return TRUE;
}

void CLineGradDlg::ShowPercent()
{
    SetDlgItemInt(IDC_LINEGRAD_PERCENT, UINT(m_nPercent), FALSE);
}

void CLineGradDlg::RepaintBand()
{
    CRect client;
    GetClientRect(&client);
    // Outward to whole pixels.
    const auto down = [](int n, int nExtent, int nUnits) { return n * nExtent / nUnits; };
    const auto up = [](int n, int nExtent, int nUnits) { return (n * nExtent + nUnits - 1) / nUnits; };
    // Left and top round down, right and bottom up, so no partly covered pixel is missed: in a
    // client area 120 high, top 63 becomes 94 and bottom 65 becomes 98.
    const CRect band(down(kPreviewBand.left, client.Width(), kGradPreviewWidth),
                     down(kPreviewBand.top, client.Height(), kGradPreviewHeight),
                     up(kPreviewBand.right, client.Width(), kGradPreviewWidth),
                     up(kPreviewBand.bottom, client.Height(), kGradPreviewHeight));
    InvalidateRect(&band, TRUE);
}

void CLineGradDlg::ChooseColor(COLOR_ITEM& color)
{
    // The picker works on a copy, so a cancelled choice leaves the member as it was.
    COLOR_ITEM chosen = color;
    if (!DlgGetColor(&chosen, this, DialogGlobals().m_pCustomColors))
        return;
    color = chosen;
    Invalidate();
}

void CLineGradDlg::OnStartColor()
{
    ChooseColor(m_Start);
}

void CLineGradDlg::OnEndColor()
{
    ChooseColor(m_End);
}

void CLineGradDlg::OnMode(UINT nID)
{
    const int nMode = int(nID) - IDC_LINEGRAD_ONEWAY;
    // A click on the mode already set changes nothing and needs no repaint.
    if (nMode == m_nMode)
        return;
    m_nMode = nMode;
    RepaintBand();
}

void CLineGradDlg::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    if (pScrollBar != &m_PercentBar) {
        CDialog::OnHScroll(nSBCode, nPos, pScrollBar);
        return;
    }
    // The bar does not move by itself: the new position is worked out from the old one, kept in
    // range and set back. From 95 a page right stops at 100. Codes not listed, such as the end of
    // scrolling, change nothing.
    int nNew = m_PercentBar.GetScrollPos();
    switch (nSBCode) {
    case SB_LINELEFT: nNew -= kLineStep; break;
    case SB_LINERIGHT: nNew += kLineStep; break;
    case SB_PAGELEFT: nNew -= kPageStep; break;
    case SB_PAGERIGHT: nNew += kPageStep; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: nNew = int(nPos); break;
    default: return;
    }
    int nMin = 0;
    int nMax = 0;
    m_PercentBar.GetScrollRange(&nMin, &nMax);
    m_nPercent = std::clamp(nNew, nMin, nMax);
    m_PercentBar.SetScrollPos(m_nPercent);
    ShowPercent();
    RepaintBand();
}

void CLineGradDlg::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    if ((nIDCtl != IDC_LINEGRAD_START && nIDCtl != IDC_LINEGRAD_END) || lpDrawItemStruct == nullptr) {
        CDialog::OnDrawItem(nIDCtl, lpDrawItemStruct);
        return;
    }
    const bool bStart = nIDCtl == IDC_LINEGRAD_START;
    const UINT nAction = lpDrawItemStruct->itemAction;
    // Raised on a full draw and when the button is let go; a selection draw with the button held
    // down leaves this false.
    const BOOL bRaised = (nAction & ODA_DRAWENTIRE) != 0
        || ((nAction & ODA_SELECT) != 0 && (lpDrawItemStruct->itemState & ODS_SELECTED) == 0);
    const CUSTOM_COLOR* pColors = DialogGlobals().m_pCustomColors;
    DrawOwnerButton(this, nIDCtl,
                    DialogGlobals().m_ColorCorrector.CMYKtoRGB(bStart ? m_Start : m_End),
                    EngineText(bStart ? IDS_STARTCOLOR : IDS_ENDCOLOR), bRaised,
                    pColors != nullptr ? pColors->hPalette : nullptr);
}

void CLineGradDlg::OnPaint()
{
    CPaintDC dc(this);
    PaintPreview(&dc);
}

void CLineGradDlg::PaintPreview(CDC* pDC)
{
    CRect client;
    GetClientRect(&client);
    const int nSaved = pDC->SaveDC();
    // The mode must be set first, because the extents are ignored in the fixed mapping modes.
    // RestoreDC undoes all of it at the end.
    pDC->SetMapMode(MM_ANISOTROPIC);
    pDC->SetWindowExt(kGradPreviewWidth, kGradPreviewHeight);
    pDC->SetViewportExt(client.Width(), client.Height());
    const std::vector<COLOR_ITEM> colors = LineGradPreviewColors(m_Start, m_End, m_nMode, m_nPercent);
    const int n = int(colors.size());
    for (int i = 0; i < n; ++i) {
        CPen pen(PS_SOLID, 1, CMYKtoRGB(colors[size_t(i)]));
        CPen* pOld = pDC->SelectObject(&pen);
        // One colour is the whole line; steps share it out.
        const int x1 = n == 1 ? kLineLeft : i * kLineLength / n + kLineLeft;
        // Each step ends where the next begins, so rounding leaves no gaps: with 42 steps the
        // first runs from 40 to 42, the second from 42 to 44 and the last ends at 125.
        const int x2 = n == 1 ? kLineLeft + kLineLength : (i * kLineLength + kLineLength) / n + kLineLeft;
        pDC->MoveTo(x1, kLineY);
        pDC->LineTo(x2, kLineY);
        // The pen is destroyed at the end of each pass and must be out of the DC by then.
        pDC->SelectObject(pOld);
    }
    pDC->RestoreDC(nSaved);
}

int DlgGetLineGrad(HWND hParent, COLOR_ITEM* pStart, COLOR_ITEM* pEnd, int* pGradient)
{
    // All three pointers are needed; if one is null the dialog is not opened and the caller sees a
    // cancel.
    if (pStart == nullptr || pEnd == nullptr || pGradient == nullptr)
        return IDCANCEL;
    CLineGradDlg dialog(CWnd::FromHandle(hParent));
    dialog.m_Start = *pStart;
    dialog.m_End = *pEnd;
    // A value without a mode, or with one the radios do not offer, counts as one-way, as the
    // preview draws it.
    dialog.m_nMode = LOBYTE(*pGradient) == LINEGRAD_CYCLIC ? LINEGRADMODE_CYCLIC : LINEGRADMODE_ONEWAY;
    // May lie outside 0 to 100 here; OnInitDialog brings it into range.
    dialog.m_nPercent = *pGradient >> LINEGRAD_PERCENTSHIFT;
    const int nResult = int(dialog.DoModal());
    // The caller's values change on OK only. The mode is stored plus one, one-way as 1 and cyclic
    // as 2, which keeps 0 for a value without a mode.
    if (nResult == IDOK) {
        *pStart = dialog.m_Start;
        *pEnd = dialog.m_End;
        *pGradient = (dialog.m_nPercent << LINEGRAD_PERCENTSHIFT) | (dialog.m_nMode + 1);
    }
    // The corrector's table serves one dialog at a time.
    DialogGlobals().m_ColorCorrector.Release();
    return nResult;
}
