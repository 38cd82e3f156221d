/*
 * Shows a library of envelope frames in a popup grid, from which one can be applied to the owner
 * dialog or deleted. m_nTop is the first frame on view and m_nSel a cell of the visible page, so
 * their sum names the selected frame for drawing, applying and deleting. Deletions change only
 * m_Frames until the destructor rewrites the library file. Closing runs from Close through
 * DestroyWindow and PostNcDestroy to delete this, so the object must be created with new and not
 * be touched afterwards. m_bClosing keeps the loss of activation from starting a second close.
 */
#include "Dudoviza/dialogs/envelopboxlistdlg.h"

#include "Dudoviza/dialogs/envtransdlg.h"
#include "Dudoviza/geometry/pathedgecursor.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/pen.h"
#include "platform/ui/ctldefs.h"
#include "platform/ui/dlgtemplate.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/sysmetrics.h"
#include "platform/ui/windc.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

namespace {

// Cells of 25 by 25 dialog units, three to a row.
constexpr short kCellSize = 25;
constexpr short kCellGap = 2;
constexpr int kRowsPerPage = 3;
// The frame fits its cell with this margin, in pixels.
constexpr int kCellMargin = 9;
// The etched edge of a cell, which the drawing leaves alone.
constexpr int kCellEdge = 2;
// Bezier segments are drawn as this many lines.
constexpr int kCurveSteps = 16;
constexpr COLORREF kCellBackground = RGB(255, 255, 255);
constexpr COLORREF kFrameColour = RGB(0, 0, 0);
// The selected cell's frame: the colour text "1,0,0,255,0,", model 1 (RGB) blue.
constexpr COLORREF kSelectedColour = RGB(0, 0, 255);

// Cells are numbered row by row. With three columns, cell 4 is column 1 of row 1, so CellX and
// CellY both give 2 + 1 * 27 = 29.
constexpr short CellX(int nCell)
{
    return static_cast<short>(kCellGap + (nCell % kEnvelopeListColumns) * (kCellSize + kCellGap));
}
constexpr short CellY(int nCell)
{
    return static_cast<short>(kCellGap + (nCell / kEnvelopeListColumns) * (kCellSize + kCellGap));
}

// Control IDs run on from IDC_ENVLIST_FIRSTCELL without gaps, because the painting code finds a
// cell's window by adding its index to that ID.
#define ENVLIST_CELL(n)                                                                                               \
    DLGITEMDEF                                                                                                        \
    {                                                                                                                 \
        .nID = IDC_ENVLIST_FIRSTCELL + (n), .kind = DlgItemKind::Static, .dwStyle = SS_ETCHEDFRAME, .x = CellX(n),     \
        .y = CellY(n), .cx = kCellSize, .cy = kCellSize                                                               \
    }

const DLGITEMDEF kListItems[] = {ENVLIST_CELL(0), ENVLIST_CELL(1), ENVLIST_CELL(2), ENVLIST_CELL(3), ENVLIST_CELL(4),
                                 ENVLIST_CELL(5), ENVLIST_CELL(6), ENVLIST_CELL(7), ENVLIST_CELL(8)};

#undef ENVLIST_CELL

// One gap before the first cell and one after each: 2 + 3 * 27 = 83. The template uses it for the
// height too, which holds while the grid has as many rows as columns.
constexpr short kListExtent = static_cast<short>(kCellGap + kEnvelopeListColumns * (kCellSize + kCellGap));

const DLGTEMPLATEDEF kListTemplates[] = {
    {.nID = kIdEnvelopeList, .pItems = kListItems, .nItems = std::size(kListItems),
     .dwStyle = WS_POPUP | WS_BORDER | WS_VSCROLL, .cx = kListExtent, .cy = kListExtent},
};

void RegisterListTemplate()
{
    static const bool s_bRegistered = [] {
        platform::ui::RegisterDialogTemplates(kListTemplates);
        return true;
    }();
    (void)s_bRegistered;
}

// Weights the four control points by the Bernstein polynomials, which sum to 1. At t = 0.5 they
// are 1/8, 3/8, 3/8 and 1/8; at t = 1 the result is exactly p3, so flattened pieces join without a
// gap.
CFPoint CubicPoint(const CPathEdge& e, double t)
{
    const double s = 1.0 - t;
    const double w0 = s * s * s, w1 = 3 * s * s * t, w2 = 3 * s * t * t, w3 = t * t * t;
    return CFPoint(w0 * e.p0.x + w1 * e.p1.x + w2 * e.p2.x + w3 * e.p3.x,
                   w0 * e.p0.y + w1 * e.p1.y + w2 * e.p2.y + w3 * e.p3.y);
}

// The frame's outline in points, Beziers flattened, one run per figure.
std::vector<std::vector<CFPoint>> FlattenFrame(const CPLPointList& points)
{
    std::vector<std::vector<CFPoint>> runs;
    CPointListEdgeCursor cursor(points);
    CPathEdge edge;
    for (int nStep; (nStep = cursor.Next(edge)) != CPathEdgeGrammar::kStepEnd;) {
        if (nStep != CPathEdgeGrammar::kStepEdge)
            continue;
        // A move opens a new run with its point. An edge that comes before any move also opens
        // one, from its own start, so runs.back() below always exists.
        if (edge.kind == CPathEdge::kMove || runs.empty()) {
            runs.emplace_back();
            runs.back().push_back(edge.p0);
            if (edge.kind == CPathEdge::kMove)
                continue;
        }
        if (edge.kind == CPathEdge::kLine || edge.kind == CPathEdge::kClosingLine) {
            runs.back().push_back(edge.p1);
            continue;
        }
        // Counting starts at 1 because the curve's start is already the run's last point.
        for (int i = 1; i <= kCurveSteps; ++i)
            runs.back().push_back(CubicPoint(edge, static_cast<double>(i) / kCurveSteps));
    }
    return runs;
}

} // namespace

CEnvelopBoxListDlg::CEnvelopBoxListDlg(CEnvTransDlg* pOwner) : m_pOwner(pOwner)
{
    RegisterListTemplate();
}

// Saves pending deletions, and only then, so a list that was merely looked at leaves the file
// alone. The owner's pointer is cleared only if it still refers to this object, which spares a
// newer list.
CEnvelopBoxListDlg::~CEnvelopBoxListDlg()
{
    if (m_bModified) {
        const EnvelopeFileResult result = RewriteEnvelopeLibrary(m_strPath, m_Frames);
        if (result != EnvelopeFileResult::Ok)
            AfxMessageBox(EnvelopeFileMessage(result, m_strPath), MB_OK);
    }
    if (m_pOwner != nullptr && m_pOwner->m_pListDlg == this)
        m_pOwner->m_pListDlg = nullptr;
}

BOOL CEnvelopBoxListDlg::Create(CWnd* pParent)
{
    return CDialog::Create(static_cast<UINT>(m_nIDD), pParent);
}

BOOL CEnvelopBoxListDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CRect rc;
    GetWindowRect(&rc);
    ResetScrollRange();
    const int w = rc.Width() + ScrollBarShortfall();
    const int h = rc.Height();
    const int W = GetSystemMetrics(SM_CXSCREEN);
    const int H = GetSystemMetrics(SM_CYSCREEN);
    // Below the Load button, or above it where the screen ends first.
    int y = m_rcButton.bottom;
    if (h + y >= H)
        y = m_rcButton.top - h;
    int x = 0;
    // m_rcButton has to be in screen coordinates. The list lines up with the button's left edge,
    // or with its right edge where it would run off the screen: with W = 1920, w = 200 and a
    // button from 1800 to 1880, x becomes 1880 - 200 = 1680.
    if (w + m_rcButton.left < W)
        x = m_rcButton.left < 1 ? 0 : m_rcButton.left;
    else
        x = std::min(static_cast<int>(m_rcButton.right), W) - w;
    MoveWindow(x, y, w, h, FALSE);
    return TRUE;
}

int CEnvelopBoxListDlg::ScrollBarShortfall()
{
    // The scroll bar takes its width from the client area: the window grows by what the bar
    // would hide of the last column and its margin (as wide as the first column's).
    CWnd* pFirst = GetDlgItem(IDC_ENVLIST_FIRSTCELL);
    CWnd* pLast = GetDlgItem(IDC_ENVLIST_FIRSTCELL + kEnvelopeListColumns - 1);
    if (pFirst == nullptr || pLast == nullptr)
        return 0;
    CRect rcFirst, rcLast, rcClient;
    pFirst->GetWindowRect(&rcFirst);
    pLast->GetWindowRect(&rcLast);
    ScreenToClient(&rcFirst);
    ScreenToClient(&rcLast);
    GetClientRect(&rcClient);
    // With the first cell at 4, the last ending at 160 and a client width of 147, the window must
    // grow by 160 + 4 - 147 = 17 pixels. A client area that is already wide enough gives 0.
    return std::max(0, static_cast<int>(rcLast.right + rcFirst.left - rcClient.right));
}

void CEnvelopBoxListDlg::ResetScrollRange()
{
    if (GetSafeHwnd() == nullptr)
        return;
    SCROLLINFO info;
    info.fMask = SIF_RANGE | SIF_PAGE;
    info.nMin = 0;
    // The range counts rows, not frames. Ten frames give (10 + 9) / 3 = 6, and even an empty list
    // gives 3, one more than a page of three rows covers, so the bar stays usable.
    info.nMax = static_cast<int>((m_Frames.GetCount() + kEnvelopeListCells) / kEnvelopeListColumns);
    info.nPage = kRowsPerPage;
    SetScrollInfo(SB_VERT, &info, TRUE);
}

// Returns -1 without a selection and for a blank cell past the last frame: with m_nTop 6, cell 4
// means frame 10, which a library of ten frames does not have.
INT_PTR CEnvelopBoxListDlg::SelectedFrame() const
{
    if (m_nSel < 0 || m_nSel >= kEnvelopeListCells)
        return -1;
    const INT_PTR nFrame = m_nSel + m_nTop;
    return nFrame < m_Frames.GetCount() ? nFrame : -1;
}

void CEnvelopBoxListDlg::DrawCell(CDC* pDC, int nCell)
{
    CWnd* pCell = GetDlgItem(IDC_ENVLIST_FIRSTCELL + nCell);
    if (pCell == nullptr)
        return;
    CRect rc;
    pCell->GetClientRect(&rc);
    rc.DeflateRect(kCellEdge, kCellEdge);
    CBrush white(kCellBackground);
    // Filling comes before the check for a frame, so a cell that scrolling or deleting has emptied
    // loses its old drawing.
    pDC->FillRect(&rc, &white);
    const INT_PTR nFrame = m_nTop + nCell;
    if (nFrame >= m_Frames.GetCount())
        return;
    const auto runs = FlattenFrame(*m_Frames.m_Frames[static_cast<size_t>(nFrame)]);
    CFRect bounds;
    bool bFirst = true;
    for (const auto& run : runs) {
        for (const CFPoint& p : run) {
            if (bFirst)
                bounds.SetRect(p.x, p.y, p.x, p.y);
            else
                bounds.IncludePoint(p.x, p.y);
            bFirst = false;
        }
    }
    const double extent = std::max(bounds.Width(), bounds.Height());
    // No points, or all points in one place, would make the division below meaningless. The
    // negated comparison also catches a NaN extent.
    if (bFirst || !(extent > 0.0))
        return;
    // One scale for both axes, y upwards, the frame's centre on the cell's.
    const double zoom = (rc.Width() - kCellMargin) / extent;
    const CFPoint centre = bounds.CenterPoint();
    const CPoint mid = rc.CenterPoint();
    CPen pen(PS_SOLID, 1, nCell == m_nSel ? kSelectedColour : kFrameColour);
    CPen* pOld = pDC->SelectObject(&pen);
    for (const auto& run : runs) {
        std::vector<POINT> pixels;
        for (const CFPoint& p : run) {
            POINT q;
            q.x = mid.x + static_cast<int>(std::lround((p.x - centre.x) * zoom));
            // Pixel rows grow downwards while the frame's y grows upwards, hence the minus.
            q.y = mid.y - static_cast<int>(std::lround((p.y - centre.y) * zoom));
            pixels.push_back(q);
        }
        if (pixels.size() > 1)
            pDC->Polyline(pixels.data(), static_cast<int>(pixels.size()));
    }
    // The pen must be out of the DC before its destructor deletes it.
    pDC->SelectObject(pOld);
}

void CEnvelopBoxListDlg::OnPaint()
{
    // Nothing is drawn through dc, but constructing it validates the window; without it WM_PAINT
    // would keep coming.
    CPaintDC dc(this);
    // Each cell is drawn in the cell's own window: the etched frame paints only its edges and
    // keeps the drawing inside them.
    for (int nCell = 0; nCell < kEnvelopeListCells; ++nCell) {
        CWnd* pCell = GetDlgItem(IDC_ENVLIST_FIRSTCELL + nCell);
        if (pCell == nullptr)
            continue;
        CClientDC dcCell(pCell);
        DrawCell(&dcCell, nCell);
    }
}

void CEnvelopBoxListDlg::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* /*pScrollBar*/)
{
    const int nCount = static_cast<int>(m_Frames.GetCount());
    const int nLast = (nCount / kEnvelopeListColumns) * kEnvelopeListColumns;
    switch (nSBCode) {
    case SB_LINEUP:
        m_nTop -= kEnvelopeListColumns;
        break;
    case SB_LINEDOWN:
        m_nTop += kEnvelopeListColumns;
        break;
    case SB_PAGEUP:
        m_nTop -= kEnvelopeListCells;
        break;
    case SB_PAGEDOWN:
        m_nTop += kEnvelopeListCells;
        break;
    case SB_TOP:
        m_nTop = 0;
        break;
    case SB_BOTTOM:
        m_nTop = nLast;
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        // The thumb reports a row, while m_nTop counts frames: position 2 makes frame 6 the first
        // on view.
        m_nTop = static_cast<int>(nPos) * kEnvelopeListColumns;
        break;
    default:
        return;
    }
    if (m_nTop > nCount - 1)
        m_nTop = nLast;
    // Checked last, so stepping up from the first row, which gives a negative value, ends at 0.
    if (m_nTop < 0)
        m_nTop = 0;
    Invalidate(FALSE);
    SetScrollPos(SB_VERT, m_nTop / kEnvelopeListColumns, TRUE);
}

void CEnvelopBoxListDlg::OnLButtonDown(UINT nFlags, CPoint point)
{
    CDialog::OnLButtonDown(nFlags, point);
    CRect rc;
    GetClientRect(&rc);
    const int cw = rc.Width() / kEnvelopeListColumns;
    const int ch = rc.Height() / kRowsPerPage;
    if (cw <= 0 || ch <= 0)
        return;
    // The client area is split into equal parts, so a click in a gap still picks a cell. The clamp
    // takes up the division's remainder: at width 182, cw is 60 and x = 181 would give column 3.
    const int col = std::clamp((point.x - rc.left) / cw, 0, kEnvelopeListColumns - 1);
    const int row = std::clamp((point.y - rc.top) / ch, 0, kRowsPerPage - 1);
    m_nSel = col + kEnvelopeListColumns * row;
    Invalidate(FALSE);
}

// The first click of the pair has already set m_nSel through OnLButtonDown, so the point is not
// needed.
void CEnvelopBoxListDlg::OnLButtonDblClk(UINT /*nFlags*/, CPoint /*point*/)
{
    ApplySelectedFrame();
}

BOOL CEnvelopBoxListDlg::ApplySelectedFrame()
{
    const INT_PTR nFrame = SelectedFrame();
    if (nFrame < 0)
        return FALSE;
    CPLPointList marked;
    m_Frames.GetMarkedFrame(nFrame, marked);
    // Closing first: applying moves the activation away, and the list ends only once.
    m_bClosing = TRUE;
    if (m_pOwner != nullptr)
        m_pOwner->ApplyLibraryFrame(&marked);
    // The object is deleted inside this call, so nothing after it may use a member.
    Close();
    return TRUE;
}

BOOL CEnvelopBoxListDlg::DeleteSelectedFrame()
{
    const INT_PTR nFrame = SelectedFrame();
    if (nFrame < 0)
        return FALSE;
    m_Frames.RemoveAt(nFrame);
    m_bModified = TRUE;
    ResetScrollRange();
    if (GetSafeHwnd() != nullptr)
        Invalidate(FALSE);
    return TRUE;
}

BOOL CEnvelopBoxListDlg::PreTranslateMessage(MSG* pMsg)
{
    // Acting on the key's release deletes one frame per press, however long the key is held and
    // repeats.
    if (pMsg->message == WM_KEYUP && pMsg->wParam == VK_DELETE)
        DeleteSelectedFrame();
    return CDialog::PreTranslateMessage(pMsg);
}

LRESULT CEnvelopBoxListDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_ACTIVATE && LOWORD(wParam) == WA_INACTIVE) {
        // Clicking anywhere else closes the list, unless a double-click is closing it already
        // (applying its frame takes the activation away).
        if (!m_bClosing) {
            // Set before Close, because destroying the active window sends WM_ACTIVATE here again.
            m_bClosing = TRUE;
            Close();
        }
        // Returns without the base class, since Close has deleted the object by now.
        return 1;
    }
    return CDialog::WindowProc(message, wParam, lParam);
}

// Leaves out the base class, whose EndDialog would only hide a modeless dialog and never destroy
// it.
void CEnvelopBoxListDlg::OnCancel()
{
    m_bClosing = TRUE;
    Close();
}

void CEnvelopBoxListDlg::Close()
{
    // The window's end deletes the object (PostNcDestroy); a second request finds no window.
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
}

void CEnvelopBoxListDlg::PostNcDestroy()
{
    CDialog::PostNcDestroy();
    // Must stay the last statement; it runs the destructor, which writes the file.
    delete this;
}
