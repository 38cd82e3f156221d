#include "platform/ui/dockbar.h"

#include "platform/ui/framebars.h"

#include <algorithm>
#include <climits>

IMPLEMENT_DYNAMIC(CDockBar, CControlBar)

namespace {

// A room so long that every bar of a row fits.
constexpr int kUnbounded = 32767;

// Along and across the rows of a dock bar: horizontal bars have rows along x.
int Along(CPoint pt, bool bHorz) { return bHorz ? pt.x : pt.y; }
int Across(CPoint pt, bool bHorz) { return bHorz ? pt.y : pt.x; }
int Along(CSize size, bool bHorz) { return bHorz ? size.cx : size.cy; }
int Across(CSize size, bool bHorz) { return bHorz ? size.cy : size.cx; }
CPoint MakePoint(int nAlong, int nAcross, bool bHorz)
{
    return bHorz ? CPoint(nAlong, nAcross) : CPoint(nAcross, nAlong);
}

bool IsShown(const CControlBar* pBar)
{
    return pBar->m_hWnd != nullptr && pBar->IsVisible();
}

// A docked bar's size in a row nRoom long; a dynamic bar lays itself out for the side (and
// keeps that layout when bCommit), a floating one or a fixed one has its fixed size.
CSize DockedSize(CControlBar* pBar, int nRoom, bool bHorz, bool bFloating, bool bCommit)
{
    if (bFloating || !(pBar->GetBarStyle() & CBRS_SIZE_DYNAMIC))
        return pBar->CalcFixedLayout(FALSE, bHorz);
    DWORD nMode = bHorz ? (LM_HORZ | LM_HORZDOCK) : LM_VERTDOCK;
    if (bCommit)
        nMode |= LM_COMMIT;
    return pBar->CalcDynamicLayout(nRoom, nMode);
}

} // namespace

CDockBar::CDockBar(BOOL bFloating) : m_bFloating(bFloating)
{
    m_cxLeftBorder = m_cxRightBorder = 0;
    m_cyTopBorder = m_cyBottomBorder = 0;
}

CDockBar::~CDockBar()
{
    // Bars still docked here lose their dock bar with it.
    for (CControlBar* pBar : m_arrBars) {
        if (pBar != nullptr && pBar->m_pDockBar == this)
            pBar->m_pDockBar = nullptr;
    }
}

BOOL CDockBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    return CreateBarWindow(nullptr, dwStyle | WS_CHILD | WS_VISIBLE, pParentWnd, nID);
}

int CDockBar::RowAt(int nAcross) const
{
    const bool bHorz = IsHorz() || m_bFloating;
    // The rows where their bars were last placed, so that a place taken from the screen
    // finds its row even after a bar left another row.
    int nRow = 0;
    int nStart = INT_MAX;
    int nEnd = INT_MIN;
    for (size_t i = 0; i < m_arrBars.size(); ++i) {
        CControlBar* pBar = m_arrBars[i];
        if (pBar == nullptr) {
            if (nStart <= nAcross && nAcross < nEnd)
                return nRow;
            ++nRow;
            nStart = INT_MAX;
            nEnd = INT_MIN;
            continue;
        }
        if (!IsShown(pBar))
            continue;
        const int nAt = Across(m_arrPositions[i], bHorz);
        nStart = std::min(nStart, nAt);
        nEnd = std::max(nEnd, nAt + Across(pBar->CalcFixedLayout(FALSE, bHorz), bHorz));
    }
    return -1;
}

void CDockBar::DockControlBar(CControlBar* pBar, LPCRECT lpRect)
{
    if (pBar == nullptr || pBar == this)
        return;
    if (pBar->m_pDockBar != nullptr)
        pBar->m_pDockBar->RemoveControlBar(pBar);
    const bool bHorz = IsHorz() || m_bFloating;
    // The bar takes this side's orientation.
    DWORD dwStyle = pBar->GetBarStyle() & ~(CBRS_ALIGN_ANY | CBRS_FLOATING);
    dwStyle |= m_bFloating ? (CBRS_ALIGN_TOP | CBRS_FLOATING) : (m_dwStyle & CBRS_ALIGN_ANY);
    pBar->SetBarStyle(dwStyle);
    pBar->m_pDockBar = this;
    if (pBar->GetParent() != this)
        pBar->SetParent(this);

    CPoint ptPos(0, 0);
    size_t nInsertAt = m_arrBars.size();
    bool bNewRow = true;
    if (lpRect != nullptr && !m_bFloating) {
        CRect rect(*lpRect);
        ScreenToClient(&rect);
        ptPos = rect.TopLeft();
        const int nRow = RowAt(Across(ptPos, bHorz));
        // Find where the row (or the row before which a new one goes) starts in the list.
        int nRowIndex = 0;
        size_t i = 0;
        for (; i < m_arrBars.size() && nRow >= 0 && nRowIndex < nRow; ++i) {
            if (m_arrBars[i] == nullptr)
                ++nRowIndex;
        }
        if (nRow >= 0) {
            bNewRow = false;
            // In the row, before the first bar that starts further along.
            while (i < m_arrBars.size() && m_arrBars[i] != nullptr &&
                   Along(m_arrPositions[i], bHorz) <= Along(ptPos, bHorz))
                ++i;
            nInsertAt = i;
        } else {
            // A new row before the first row whose bars lie further across.
            nInsertAt = m_arrBars.size();
            size_t nRowStart = 0;
            for (size_t r = 0; r < m_arrBars.size(); ++r) {
                if (m_arrBars[r] == nullptr) {
                    nRowStart = r + 1;
                    continue;
                }
                if (Across(m_arrPositions[r], bHorz) > Across(ptPos, bHorz)) {
                    nInsertAt = nRowStart;
                    break;
                }
            }
        }
    }
    m_arrBars.insert(m_arrBars.begin() + static_cast<std::ptrdiff_t>(nInsertAt), pBar);
    m_arrPositions.insert(m_arrPositions.begin() + static_cast<std::ptrdiff_t>(nInsertAt), ptPos);
    if (bNewRow) {
        m_arrBars.insert(m_arrBars.begin() + static_cast<std::ptrdiff_t>(nInsertAt) + 1, nullptr);
        m_arrPositions.insert(m_arrPositions.begin() + static_cast<std::ptrdiff_t>(nInsertAt) + 1, CPoint(0, 0));
    }
    Arrange(CSize(kUnbounded, kUnbounded), false);
}

BOOL CDockBar::RemoveControlBar(CControlBar* pBar)
{
    const int nIndex = FindBar(pBar);
    if (nIndex < 0)
        return FALSE;
    const auto at = static_cast<size_t>(nIndex);
    m_arrBars.erase(m_arrBars.begin() + static_cast<std::ptrdiff_t>(at));
    m_arrPositions.erase(m_arrPositions.begin() + static_cast<std::ptrdiff_t>(at));
    // A row that lost its last bar goes: its end marker now follows another end or the start.
    if (at < m_arrBars.size() && m_arrBars[at] == nullptr && (at == 0 || m_arrBars[at - 1] == nullptr)) {
        m_arrBars.erase(m_arrBars.begin() + static_cast<std::ptrdiff_t>(at));
        m_arrPositions.erase(m_arrPositions.begin() + static_cast<std::ptrdiff_t>(at));
    }
    if (pBar->m_pDockBar == this)
        pBar->m_pDockBar = nullptr;
    Arrange(CSize(kUnbounded, kUnbounded), false);
    return TRUE;
}

int CDockBar::GetDockedCount() const
{
    return static_cast<int>(std::count_if(m_arrBars.begin(), m_arrBars.end(), [](auto* p) { return p != nullptr; }));
}

int CDockBar::GetDockedVisibleCount() const
{
    return static_cast<int>(
        std::count_if(m_arrBars.begin(), m_arrBars.end(), [](auto* p) { return p != nullptr && IsShown(p); }));
}

int CDockBar::FindBar(const CControlBar* pBar) const
{
    if (pBar == nullptr)
        return -1;
    auto it = std::find(m_arrBars.begin(), m_arrBars.end(), pBar);
    return it == m_arrBars.end() ? -1 : static_cast<int>(it - m_arrBars.begin());
}

CPoint CDockBar::GetBarPosition(const CControlBar* pBar) const
{
    const int nIndex = FindBar(pBar);
    return nIndex < 0 ? CPoint(0, 0) : m_arrPositions[static_cast<size_t>(nIndex)];
}

void CDockBar::SetBarPosition(CControlBar* pBar, CPoint ptPos)
{
    const int nIndex = FindBar(pBar);
    if (nIndex >= 0)
        m_arrPositions[static_cast<size_t>(nIndex)] = ptPos;
}

void CDockBar::SetBarOrder(const std::vector<CControlBar*>& arrBars)
{
    std::vector<CControlBar*> bars;
    std::vector<CPoint> positions;
    for (CControlBar* pBar : arrBars) {
        if (pBar == nullptr) {
            // No empty rows.
            if (!bars.empty() && bars.back() != nullptr) {
                bars.push_back(nullptr);
                positions.emplace_back(0, 0);
            }
            continue;
        }
        const int nIndex = FindBar(pBar);
        if (nIndex < 0 || std::find(bars.begin(), bars.end(), pBar) != bars.end())
            continue;
        bars.push_back(pBar);
        positions.push_back(m_arrPositions[static_cast<size_t>(nIndex)]);
    }
    if (!bars.empty() && bars.back() != nullptr) {
        bars.push_back(nullptr);
        positions.emplace_back(0, 0);
    }
    // Bars the order does not name keep their rows after the named ones.
    for (size_t i = 0; i < m_arrBars.size(); ++i) {
        CControlBar* pBar = m_arrBars[i];
        if (pBar == nullptr || std::find(bars.begin(), bars.end(), pBar) != bars.end())
            continue;
        bars.push_back(pBar);
        positions.push_back(m_arrPositions[i]);
        bars.push_back(nullptr);
        positions.emplace_back(0, 0);
    }
    m_arrBars.swap(bars);
    m_arrPositions.swap(positions);
}

CSize CDockBar::Arrange(CSize sizeAvail, bool bMove)
{
    const bool bHorz = IsHorz() || m_bFloating;
    const int nRoom = Along(sizeAvail, bHorz);
    int nAcross = 0;
    int nLongest = 0;
    size_t nRowStart = 0;
    while (nRowStart < m_arrBars.size()) {
        size_t nRowEnd = nRowStart;
        while (nRowEnd < m_arrBars.size() && m_arrBars[nRowEnd] != nullptr)
            ++nRowEnd;
        int nAlong = 0;
        int nThickness = 0;
        for (size_t i = nRowStart; i < nRowEnd; ++i) {
            CControlBar* pBar = m_arrBars[i];
            if (!IsShown(pBar))
                continue;
            const CSize size = DockedSize(pBar, nRoom, bHorz, m_bFloating, bMove);
            // At the place it was docked at, unless the bar before reaches further; pushed
            // back when it would stick out at the end.
            int nAt = std::max(nAlong, Along(m_arrPositions[i], bHorz));
            if (nAt + Along(size, bHorz) > nRoom)
                nAt = std::max(nAlong, nRoom - Along(size, bHorz));
            if (bMove) {
                const CPoint pt = MakePoint(nAt, nAcross, bHorz);
                pBar->MoveWindow(pt.x, pt.y, size.cx, size.cy);
                m_arrPositions[i] = pt;
            }
            nAlong = nAt + Along(size, bHorz);
            nThickness = std::max(nThickness, Across(size, bHorz));
        }
        nAcross += nThickness;
        nLongest = std::max(nLongest, nAlong);
        nRowStart = nRowEnd + 1;
    }
    return bHorz ? CSize(nLongest, nAcross) : CSize(nAcross, nLongest);
}

CSize CDockBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    const CSize size = Arrange(CSize(kUnbounded, kUnbounded), false);
    if (!bStretch || m_bFloating)
        return size;
    return bHorz ? CSize(kUnbounded, size.cy) : CSize(size.cx, kUnbounded);
}

CSize CDockBar::LayoutBars(CSize sizeAvail)
{
    return Arrange(sizeAvail, true);
}

void CDockBar::OnUpdateCmdUI(CFrameWnd* /*pTarget*/, BOOL /*bDisableIfNoHndler*/)
{
    // The docked bars update themselves: the idle update reaches every descendant.
}

void CDockBar::DoPaint(CDC* /*pDC*/)
{
    // Only the background (OnEraseBkgnd) shows between the docked bars.
}

BOOL CDockBar::IsVisible() const
{
    return m_hWnd != nullptr && GetDockedVisibleCount() > 0;
}
