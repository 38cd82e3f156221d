#include "platform/ui/toolbar.h"

#include "platform/core/debug.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/dc.h"
#include "platform/ui/barpaint.h"
#include "platform/ui/cmdui.h"
#include "platform/ui/framebars.h"
#include "platform/ui/resourceregistry.h"
#include "platform/ui/syscolor.h"
#include "platform/ui/tooltipctrl.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CToolBar, CControlBar)

namespace {

// A separator's width along a row, and the gap it makes between rows or in a column.
constexpr int kSeparatorWidth = 8;
// A button is its image plus this much on each axis.
constexpr int kButtonExtraX = 7;
constexpr int kButtonExtraY = 7;
constexpr int kToolBarBorder = 1;
// Checks whether the mouse left the bar, to give the status text back.
constexpr UINT_PTR kFlyByTimer = 0xE001;
constexpr UINT kFlyByCheckMs = 200;
constexpr UINT kStateBits = TBBS_CHECKED | TBBS_PRESSED | TBBS_DISABLED | TBBS_HIDDEN | TBBS_INDETERMINATE | TBBS_WRAPPED;

platform::ui::ResourceRegistry<TOOLBARTEMPLATEDEF>& ToolBarRegistry()
{
    static platform::ui::ResourceRegistry<TOOLBARTEMPLATEDEF> registry;
    return registry;
}

bool IsSeparator(UINT nStyle)
{
    return (nStyle & TBBS_SEPARATOR) != 0;
}

// What a button's look depends on besides its image and size, as bits of the number that
// names it among the looks kept; the image's number above them.
enum LookBit : std::uint64_t {
    kLookDisabled = 1u << 0,
    kLookChecked = 1u << 1,
    kLookPressed = 1u << 2,
    kLookIndeterminate = 1u << 3,
    kLookRaised = 1u << 4, // the mouse over an enabled button that is not down
};
constexpr int kLookImageShift = 8;

bool IsDown(UINT nStyle)
{
    return (nStyle & (TBBS_PRESSED | TBBS_CHECKED | TBBS_INDETERMINATE)) != 0;
}

// A checked button shows a lighter face until it is pressed.
COLORREF FaceColourOf(UINT nStyle)
{
    return (nStyle & TBBS_CHECKED) && !(nStyle & TBBS_PRESSED) ? GetSysColor(COLOR_3DLIGHT) : GetSysColor(COLOR_BTNFACE);
}

// The command-update item of a tool bar button: its state goes into the button's style.
class CToolCmdUI : public CCmdUI {
public:
    CToolBar* m_pToolBar = nullptr;

    void Enable(BOOL bOn) override
    {
        m_bEnableChanged = TRUE;
        UINT nNewStyle = m_pToolBar->GetButtonStyle(static_cast<int>(m_nIndex)) & ~TBBS_DISABLED;
        if (!bOn)
            nNewStyle = (nNewStyle | TBBS_DISABLED) & ~TBBS_PRESSED;
        m_pToolBar->SetButtonStyle(static_cast<int>(m_nIndex), nNewStyle);
    }
    void SetCheck(int nCheck) override
    {
        UINT nNewStyle = m_pToolBar->GetButtonStyle(static_cast<int>(m_nIndex)) & ~(TBBS_CHECKED | TBBS_INDETERMINATE);
        if (nCheck == 1)
            nNewStyle |= TBBS_CHECKED;
        else if (nCheck == 2)
            nNewStyle |= TBBS_INDETERMINATE;
        // A button that shows a check is a check box from then on.
        m_pToolBar->SetButtonStyle(static_cast<int>(m_nIndex), nNewStyle | TBBS_CHECKBOX);
    }
    void SetRadio(BOOL bOn) override { SetCheck(bOn ? 1 : 0); }
    void SetText(LPCTSTR) override {}
};

} // namespace

namespace platform::ui {

void RegisterToolBarTemplates(const TOOLBARTEMPLATEDEF* pTemplates, size_t nCount, HINSTANCE hModule)
{
    for (size_t i = 0; i < nCount; ++i) {
        const bool bAdded = ToolBarRegistry().Add(hModule, &pTemplates[i]);
        ASSERT(bAdded);
    }
}

const TOOLBARTEMPLATEDEF* FindToolBarTemplate(HINSTANCE hModule, LPCTSTR lpszName)
{
    return ToolBarRegistry().Find(hModule, lpszName);
}

} // namespace platform::ui

CToolBar::CToolBar()
{
    m_cxLeftBorder = m_cxRightBorder = kToolBarBorder;
    m_cyTopBorder = m_cyBottomBorder = kToolBarBorder;
}

CToolBar::~CToolBar()
{
    if (m_pToolTip != nullptr) {
        m_pToolTip->DestroyWindow();
        delete m_pToolTip;
    }
    if (m_hbmImageWell != nullptr)
        ::DeleteObject(m_hbmImageWell);
}

BOOL CToolBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    return CreateEx(pParentWnd, TBSTYLE_FLAT, dwStyle, CRect(m_cxLeftBorder, m_cyTopBorder, m_cxRightBorder, m_cyBottomBorder),
                    nID);
}

BOOL CToolBar::CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, CRect rcBorders, UINT nID)
{
    SetBorders(rcBorders);
    m_dwCtrlStyle = dwCtrlStyle;
    return CreateBarWindow(nullptr, dwStyle, pParentWnd, nID);
}

void CToolBar::SetSizes(SIZE sizeButton, SIZE sizeImage)
{
    // The images kept were rendered at the former size.
    if (CSize(sizeImage) != m_sizeImage)
        DropKeptImages();
    m_sizeButton = sizeButton;
    m_sizeImage = sizeImage;
    if (m_hWnd != nullptr)
        Invalidate();
}

void CToolBar::SetHeight(int cyHeight)
{
    m_sizeButton.cy = cyHeight;
    if (m_hWnd != nullptr)
        Invalidate();
}

BOOL CToolBar::LoadToolBar(LPCTSTR lpszResourceName)
{
    const TOOLBARTEMPLATEDEF* pTmpl = platform::ui::FindToolBarTemplate(nullptr, lpszResourceName);
    if (pTmpl == nullptr)
        return FALSE;
    m_pTemplate = pTmpl;
    DropKeptImages();
    SetSizes(CSize(pTmpl->cxImage + kButtonExtraX, pTmpl->cyImage + kButtonExtraY),
             CSize(pTmpl->cxImage, pTmpl->cyImage));
    return SetButtons(pTmpl->pIDs, static_cast<int>(pTmpl->nIDs));
}

BOOL CToolBar::LoadBitmap(LPCTSTR lpszResourceName)
{
    const HBITMAP hbm = ::LoadBitmap(nullptr, lpszResourceName);
    return hbm != nullptr && SetBitmap(hbm);
}

BOOL CToolBar::SetBitmap(HBITMAP hbmImageWell)
{
    if (hbmImageWell == nullptr)
        return FALSE;
    if (m_hbmImageWell != nullptr && m_hbmImageWell != hbmImageWell)
        ::DeleteObject(m_hbmImageWell);
    m_hbmImageWell = hbmImageWell;
    // A strip replaces the resource's own images.
    m_pTemplate = nullptr;
    DropKeptImages();
    if (m_hWnd != nullptr)
        Invalidate();
    return TRUE;
}

BOOL CToolBar::SetButtons(const UINT* lpIDArray, int nIDCount)
{
    if (nIDCount < 0)
        return FALSE;
    m_buttons.assign(static_cast<size_t>(nIDCount), ButtonData{});
    int iImage = 0;
    for (ButtonData& button : m_buttons) {
        const size_t i = static_cast<size_t>(&button - m_buttons.data());
        button.nID = lpIDArray == nullptr ? 0 : lpIDArray[i];
        if (button.nID == 0) {
            button.nStyle = TBBS_SEPARATOR;
            button.iImage = kSeparatorWidth;
        } else {
            button.nStyle = TBBS_BUTTON;
            button.iImage = iImage++;
        }
    }
    m_nPressed = m_nHot = -1;
    if (m_hWnd != nullptr)
        Invalidate();
    return TRUE;
}

int CToolBar::CommandToIndex(UINT nIDFind) const
{
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        if (m_buttons[i].nID == nIDFind && !IsSeparator(m_buttons[i].nStyle))
            return static_cast<int>(i);
    }
    return -1;
}

UINT CToolBar::GetItemID(int nIndex) const
{
    if (nIndex < 0 || static_cast<size_t>(nIndex) >= m_buttons.size())
        return 0;
    return m_buttons[static_cast<size_t>(nIndex)].nID;
}

void CToolBar::GetItemRect(int nIndex, LPRECT lpRect) const
{
    if (lpRect == nullptr)
        return;
    LayoutButtons(IsHorz());
    *lpRect = (nIndex < 0 || static_cast<size_t>(nIndex) >= m_rects.size()) ? CRect(0, 0, 0, 0)
                                                                              : m_rects[static_cast<size_t>(nIndex)];
}

UINT CToolBar::GetButtonStyle(int nIndex) const
{
    if (nIndex < 0 || static_cast<size_t>(nIndex) >= m_buttons.size())
        return 0;
    return m_buttons[static_cast<size_t>(nIndex)].nStyle;
}

void CToolBar::SetButtonStyle(int nIndex, UINT nStyle)
{
    if (nIndex < 0 || static_cast<size_t>(nIndex) >= m_buttons.size())
        return;
    UINT& nOld = m_buttons[static_cast<size_t>(nIndex)].nStyle;
    if (nOld == nStyle)
        return;
    const bool bMoves = ((nOld ^ nStyle) & (TBBS_WRAPPED | TBBS_HIDDEN | TBBS_SEPARATOR)) != 0;
    nOld = nStyle;
    if (m_hWnd == nullptr)
        return;
    if (bMoves) {
        Invalidate();
        return;
    }
    CRect rect;
    GetItemRect(nIndex, &rect);
    // A hidden button shows nothing that could change.
    if (rect.IsRectEmpty())
        return;
    // An image as large as its button reaches past the button's rectangle (a pixel further
    // when down): that part changes with the button too, over the bar's background.
    const int cxOver = m_sizeImage.cx >= rect.Width() ? (m_sizeImage.cx - rect.Width()) / 2 + 1 : 0;
    const int cyOver = m_sizeImage.cy >= rect.Height() ? (m_sizeImage.cy - rect.Height()) / 2 + 1 : 0;
    if (cxOver > 0 || cyOver > 0) {
        rect.InflateRect(cxOver, cyOver);
        InvalidateRect(&rect);
        return;
    }
    // Unerased: the button's repaint covers its whole rectangle with opaque pixels, so the
    // background fill first would only be painted over.
    InvalidateRect(&rect, FALSE);
}

void CToolBar::GetButtonInfo(int nIndex, UINT& nID, UINT& nStyle, int& iImage) const
{
    if (nIndex < 0 || static_cast<size_t>(nIndex) >= m_buttons.size()) {
        nID = nStyle = 0;
        iImage = -1;
        return;
    }
    const ButtonData& button = m_buttons[static_cast<size_t>(nIndex)];
    nID = button.nID;
    nStyle = button.nStyle;
    iImage = button.iImage;
}

void CToolBar::SetButtonInfo(int nIndex, UINT nID, UINT nStyle, int iImage)
{
    if (nIndex < 0 || static_cast<size_t>(nIndex) >= m_buttons.size())
        return;
    ButtonData& button = m_buttons[static_cast<size_t>(nIndex)];
    button.nID = nID;
    button.nStyle = nStyle;
    // A separator's image number is its width.
    button.iImage = iImage;
    if (m_hWnd != nullptr)
        Invalidate();
}

BOOL CToolBar::SetButtonText(int nIndex, LPCTSTR lpszText)
{
    if (nIndex < 0 || static_cast<size_t>(nIndex) >= m_buttons.size())
        return FALSE;
    m_buttons[static_cast<size_t>(nIndex)].strText = lpszText != nullptr ? lpszText : "";
    if (m_hWnd != nullptr)
        Invalidate();
    return TRUE;
}

CString CToolBar::GetButtonText(int nIndex) const
{
    CString str;
    GetButtonText(nIndex, str);
    return str;
}

void CToolBar::GetButtonText(int nIndex, CString& rString) const
{
    rString = (nIndex < 0 || static_cast<size_t>(nIndex) >= m_buttons.size())
                  ? CString()
                  : m_buttons[static_cast<size_t>(nIndex)].strText;
}

int CToolBar::HitTest(CPoint point) const
{
    LayoutButtons(IsHorz());
    for (size_t i = 0; i < m_rects.size(); ++i) {
        if (!IsSeparator(m_buttons[i].nStyle) && m_rects[i].PtInRect(point))
            return static_cast<int>(i);
    }
    return -1;
}

void CToolBar::PressButton(int nIndex)
{
    const UINT nStyle = GetButtonStyle(nIndex);
    if (nIndex < 0 || static_cast<size_t>(nIndex) >= m_buttons.size() || IsSeparator(nStyle) ||
        (nStyle & TBBS_DISABLED))
        return;
    if ((nStyle & TBBS_CHECKGROUP) == TBBS_CHECKGROUP)
        CheckGroupButton(nIndex);
    else if (nStyle & TBBS_CHECKBOX)
        SetButtonStyle(nIndex, nStyle ^ TBBS_CHECKED);
    SendButtonCommand(nIndex);
}

CSize CToolBar::LayoutButtons(BOOL bHorz, int nRowLength) const
{
    CRect inside(0, 0, 0, 0);
    CalcInsideRect(inside, bHorz);
    const CPoint origin(inside.left, inside.top);
    bool bAnyWrap = false;
    for (const ButtonData& b : m_buttons)
        bAnyWrap = bAnyWrap || (b.nStyle & TBBS_WRAPPED);
    // A dynamic bar docked along a side keeps to one row or one column there, so that a
    // palette of columns does not make its whole dock row as tall as itself; its wrapped
    // buttons shape it only while it floats (or when it is not dynamic).
    const bool bDockedDynamic = IsDockedDynamic();
    // A vertical bar without wrapped buttons stands in one column.
    const bool bColumn = !bHorz && (!bAnyWrap || bDockedDynamic);
    const bool bOneRow = bHorz && bDockedDynamic;
    // inside.right is minus the right border: where a button must end to fit the length.
    const int nRowEnd = nRowLength + inside.right;
    m_rects.assign(m_buttons.size(), CRect(0, 0, 0, 0));
    CPoint pt = origin;
    CSize extent(0, 0);
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        const ButtonData& b = m_buttons[i];
        if (b.nStyle & TBBS_HIDDEN)
            continue;
        const bool bSep = IsSeparator(b.nStyle);
        const int nSep = b.iImage > 0 ? b.iImage : kSeparatorWidth;
        CRect& rc = m_rects[i];
        if (bColumn) {
            rc = CRect(pt.x, pt.y, pt.x + m_sizeButton.cx, pt.y + (bSep ? nSep : m_sizeButton.cy));
            pt.y = rc.bottom;
        } else if (bSep && (b.nStyle & TBBS_WRAPPED) && !bOneRow) {
            // A separator that ends a row is the gap before the next.
            rc = CRect(origin.x, pt.y + m_sizeButton.cy, pt.x, pt.y + m_sizeButton.cy + nSep);
            pt = CPoint(origin.x, rc.bottom);
            extent.cx = std::max<int>(extent.cx, rc.right - origin.x);
            extent.cy = std::max<int>(extent.cy, rc.bottom - origin.y);
            continue;
        } else {
            const int cx = bSep ? nSep : m_sizeButton.cx;
            if (bOneRow && pt.x > origin.x && pt.x + cx > nRowEnd) {
                // Too long for the side: the row breaks here, and a separator at the break
                // would only be a gap at the row's start.
                pt = CPoint(origin.x, pt.y + m_sizeButton.cy);
                if (bSep)
                    continue;
            }
            rc = CRect(pt.x, pt.y, pt.x + cx, pt.y + m_sizeButton.cy);
            pt.x = rc.right;
            if ((b.nStyle & TBBS_WRAPPED) && !bOneRow)
                pt = CPoint(origin.x, pt.y + m_sizeButton.cy);
        }
        extent.cx = std::max<int>(extent.cx, rc.right - origin.x);
        extent.cy = std::max<int>(extent.cy, rc.bottom - origin.y);
    }
    return extent;
}

bool CToolBar::IsDockedDynamic() const
{
    return (m_dwStyle & CBRS_SIZE_DYNAMIC) != 0 && m_pDockBar != nullptr && !IsFloating();
}

CSize CToolBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    return SizeForLayout(bStretch, bHorz, m_nDockedLength);
}

CSize CToolBar::SizeForLayout(BOOL bStretch, BOOL bHorz, int nRowLength)
{
    const CSize buttons = LayoutButtons(bHorz, nRowLength);
    CSize size = CControlBar::CalcFixedLayout(FALSE, bHorz);
    size += buttons;
    // An empty bar still has the height of a button row.
    if (m_buttons.empty())
        size += bHorz ? CSize(0, m_sizeButton.cy) : CSize(m_sizeButton.cx, 0);
    if (bStretch) {
        const CSize stretched = CControlBar::CalcFixedLayout(TRUE, bHorz);
        if (bHorz)
            size.cx = stretched.cx;
        else
            size.cy = stretched.cy;
    }
    return size;
}

CSize CToolBar::CalcDynamicLayout(int nLength, DWORD nMode)
{
    if (nMode & (LM_HORZDOCK | LM_VERTDOCK)) {
        // Only a horizontal side breaks the row; a vertical one is a single column.
        const bool bHorz = (nMode & LM_HORZDOCK) != 0;
        const int nRowLength = bHorz && nLength > 0 ? nLength : kUnlimitedLength;
        if (nMode & LM_COMMIT)
            m_nDockedLength = nRowLength;
        return SizeForLayout(FALSE, bHorz, nRowLength);
    }
    return CalcFixedLayout((nMode & LM_STRETCH) != 0, (nMode & LM_HORZ) != 0);
}

void CToolBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    CCmdTarget* pRoute = platform::ui::CmdTargetOf(pTarget);
    if (pRoute == nullptr)
        return;
    CToolCmdUI state;
    state.m_pOther = this;
    state.m_pToolBar = this;
    state.m_nIndexMax = static_cast<UINT>(m_buttons.size());
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        if (IsSeparator(m_buttons[i].nStyle))
            continue;
        state.m_nIndex = static_cast<UINT>(i);
        state.m_nID = m_buttons[i].nID;
        state.DoUpdate(pRoute, bDisableIfNoHndler);
    }
}

INT_PTR CToolBar::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    const int nIndex = HitTest(point);
    if (nIndex < 0)
        return -1;
    const UINT nID = m_buttons[static_cast<size_t>(nIndex)].nID;
    if (pTI != nullptr) {
        pTI->hwnd = m_hWnd;
        pTI->uId = nID;
        pTI->rect = m_rects[static_cast<size_t>(nIndex)];
        pTI->lpszText = LPSTR_TEXTCALLBACK;
    }
    return nID;
}

void CToolBar::DoPaint(CDC* pDC)
{
    CControlBar::DoPaint(pDC);
    LayoutButtons(IsHorz());
    // A state change repaints its own button only: the others lie outside what is painted,
    // unless images as large as the buttons overhang them (pressed, they move by a pixel).
    const bool bOverhangs = m_sizeImage.cx >= m_sizeButton.cx || m_sizeImage.cy >= m_sizeButton.cy;
    // The box around what is painted rules most buttons out at once; the region itself is
    // asked only about the buttons inside the box.
    CRect rcClip;
    const bool bClipBox = pDC->GetClipBox(&rcClip) != ERROR;
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        const bool bInBox = !bClipBox || !(m_rects[i] & rcClip).IsRectEmpty();
        if (bOverhangs || (bInBox && pDC->RectVisible(&m_rects[i])))
            DrawButton(pDC, static_cast<int>(i));
    }
}

void CToolBar::DropKeptImages()
{
    m_images.RemoveAll();
    m_looks.RemoveAll();
}

void CToolBar::DrawButton(CDC* pDC, int nIndex) const
{
    const ButtonData& b = m_buttons[static_cast<size_t>(nIndex)];
    const CRect rc = m_rects[static_cast<size_t>(nIndex)];
    if (rc.IsRectEmpty() || (b.nStyle & TBBS_HIDDEN))
        return;
    if (IsSeparator(b.nStyle)) {
        // An etched line across the middle of the gap.
        const bool bVertLine = rc.Height() >= rc.Width();
        const CPoint mid = rc.CenterPoint();
        const CRect line = bVertLine ? CRect(mid.x - 1, rc.top + 2, mid.x, rc.bottom - 2)
                                     : CRect(rc.left + 2, mid.y - 1, rc.right - 2, mid.y);
        platform::ui::FillSolid(pDC, line, GetSysColor(COLOR_BTNSHADOW));
        platform::ui::FillSolid(pDC, line + (bVertLine ? CPoint(1, 0) : CPoint(0, 1)), GetSysColor(COLOR_BTNHIGHLIGHT));
        return;
    }
    if (const std::optional<std::uint64_t> nLook = KeptLookOf(nIndex, rc)) {
        const auto paint = [this, nIndex](CDC* pLookDC, const CRect& rcLook) {
            DrawButtonFace(pLookDC, nIndex, rcLook);
        };
        if (m_looks.Draw(pDC, rc, *nLook, paint))
            return;
    }
    DrawButtonFace(pDC, nIndex, rc);
}

HBITMAP CToolBar::TemplateImageOf(const ButtonData& b, COLORREF crFace, bool bDisabled) const
{
    if (m_pTemplate == nullptr || b.iImage < 0 || static_cast<size_t>(b.iImage) >= m_pTemplate->nImages)
        return nullptr;
    return m_images.Render(m_pTemplate->pImages[b.iImage], m_sizeImage.cx, m_sizeImage.cy, crFace, bDisabled);
}

std::optional<std::uint64_t> CToolBar::KeptLookOf(int nIndex, const CRect& rc) const
{
    const ButtonData& b = m_buttons[static_cast<size_t>(nIndex)];
    const bool bDisabled = (b.nStyle & TBBS_DISABLED) != 0;
    const bool bDown = IsDown(b.nStyle);
    // The image, shifted by a pixel when down, must lie inside the button: the look is the
    // button's rectangle and nothing beyond it.
    const int nShift = bDown ? 1 : 0;
    const int x = (rc.Width() - m_sizeImage.cx) / 2 + nShift, y = (rc.Height() - m_sizeImage.cy) / 2 + nShift;
    if (x < 0 || y < 0 || x + m_sizeImage.cx > rc.Width() || y + m_sizeImage.cy > rc.Height())
        return std::nullopt;
    // Only the template's images: a strip's image may be of one-bit pixels, which take the
    // colours of whatever DC they are copied onto.
    if (TemplateImageOf(b, FaceColourOf(b.nStyle), bDisabled) == nullptr)
        return std::nullopt;
    std::uint64_t nLook = static_cast<std::uint64_t>(b.iImage) << kLookImageShift;
    if (bDisabled)
        nLook |= kLookDisabled;
    if (b.nStyle & TBBS_CHECKED)
        nLook |= kLookChecked;
    if (b.nStyle & TBBS_PRESSED)
        nLook |= kLookPressed;
    if (b.nStyle & TBBS_INDETERMINATE)
        nLook |= kLookIndeterminate;
    if (nIndex == m_nHot && !bDisabled && !bDown)
        nLook |= kLookRaised;
    return nLook;
}

void CToolBar::DrawButtonFace(CDC* pDC, int nIndex, const CRect& rc) const
{
    const ButtonData& b = m_buttons[static_cast<size_t>(nIndex)];
    const COLORREF crShadow = GetSysColor(COLOR_BTNSHADOW);
    const COLORREF crHighlight = GetSysColor(COLOR_BTNHIGHLIGHT);
    const bool bDisabled = (b.nStyle & TBBS_DISABLED) != 0;
    const bool bDown = IsDown(b.nStyle);
    const COLORREF crFace = FaceColourOf(b.nStyle);
    platform::ui::FillSolid(pDC, rc, crFace);
    if (bDown)
        platform::ui::Draw3dFrame(pDC, rc, crShadow, crHighlight);
    else if (nIndex == m_nHot && !bDisabled)
        platform::ui::Draw3dFrame(pDC, rc, crHighlight, crShadow);
    const int nShift = bDown ? 1 : 0;
    const CPoint ptImage(rc.left + (rc.Width() - m_sizeImage.cx) / 2 + nShift,
                         rc.top + (rc.Height() - m_sizeImage.cy) / 2 + nShift);
    const HBITMAP hbm = TemplateImageOf(b, crFace, bDisabled);
    CDC memDC;
    if (hbm != nullptr && memDC.CreateCompatibleDC(pDC)) {
        CBitmap* pOld = memDC.SelectObject(CBitmap::FromHandle(hbm));
        pDC->BitBlt(ptImage.x, ptImage.y, m_sizeImage.cx, m_sizeImage.cy, &memDC, 0, 0, SRCCOPY);
        memDC.SelectObject(pOld);
        return;
    }
    if (m_hbmImageWell != nullptr && b.iImage >= 0 && memDC.CreateCompatibleDC(pDC)) {
        CBitmap* pWell = CBitmap::FromHandle(m_hbmImageWell);
        CBitmap* pOld = memDC.SelectObject(pWell);
        pDC->BitBlt(ptImage.x, ptImage.y, m_sizeImage.cx, m_sizeImage.cy, &memDC, b.iImage * m_sizeImage.cx, 0,
                    SRCCOPY);
        memDC.SelectObject(pOld);
        return;
    }
    // No image: the first letter of the button's tip (or text) stands for it.
    CString strMark = b.strText.IsEmpty() ? TipText(b.nID) : b.strText;
    if (strMark.IsEmpty())
        return;
    strMark = strMark.Left(1);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(bDisabled ? crShadow : GetSysColor(COLOR_BTNTEXT));
    const CSize ext = pDC->GetTextExtent(strMark);
    pDC->TextOut(rc.left + (rc.Width() - ext.cx) / 2 + nShift, rc.top + (rc.Height() - ext.cy) / 2 + nShift, strMark);
}

void CToolBar::CheckGroupButton(int nIndex)
{
    // The group: the check-group buttons around nIndex, up to a separator or another kind.
    auto inGroup = [&](int i) {
        return i >= 0 && static_cast<size_t>(i) < m_buttons.size() &&
               (m_buttons[static_cast<size_t>(i)].nStyle & TBBS_CHECKGROUP) == TBBS_CHECKGROUP &&
               !IsSeparator(m_buttons[static_cast<size_t>(i)].nStyle);
    };
    int nFirst = nIndex;
    while (inGroup(nFirst - 1))
        --nFirst;
    for (int i = nFirst; inGroup(i); ++i) {
        const UINT nStyle = GetButtonStyle(i);
        SetButtonStyle(i, i == nIndex ? (nStyle | TBBS_CHECKED) : (nStyle & ~TBBS_CHECKED));
    }
}

void CToolBar::SendButtonCommand(int nIndex)
{
    CWnd* pOwner = GetOwner();
    if (pOwner == nullptr)
        pOwner = GetParent();
    if (pOwner != nullptr)
        pOwner->SendMessage(WM_COMMAND, GetItemID(nIndex), 0);
}

void CToolBar::OnLButtonDown(UINT nFlags, CPoint point)
{
    const int nIndex = HitTest(point);
    if (nIndex < 0 || (GetButtonStyle(nIndex) & TBBS_DISABLED)) {
        CControlBar::OnLButtonDown(nFlags, point);
        return;
    }
    m_nPressed = nIndex;
    SetButtonStyle(nIndex, GetButtonStyle(nIndex) | TBBS_PRESSED);
    SetCapture();
}

void CToolBar::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (m_nPressed < 0) {
        CControlBar::OnLButtonUp(nFlags, point);
        return;
    }
    const int nPressed = m_nPressed;
    m_nPressed = -1;
    SetButtonStyle(nPressed, GetButtonStyle(nPressed) & ~TBBS_PRESSED);
    if (GetCapture() == this)
        ReleaseCapture();
    // Released elsewhere: the press is taken back.
    if (HitTest(point) == nPressed)
        PressButton(nPressed);
}

void CToolBar::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    if (HitTest(point) >= 0)
        OnLButtonDown(nFlags, point);
    else
        CControlBar::OnLButtonDblClk(nFlags, point);
}

void CToolBar::OnMouseMove(UINT nFlags, CPoint point)
{
    const int nIndex = HitTest(point);
    if (m_nPressed >= 0) {
        const UINT nStyle = GetButtonStyle(m_nPressed);
        SetButtonStyle(m_nPressed, nIndex == m_nPressed ? (nStyle | TBBS_PRESSED) : (nStyle & ~TBBS_PRESSED));
        return;
    }
    if (nIndex != m_nHot) {
        const int nOldHot = m_nHot;
        m_nHot = nIndex;
        for (int i : {nOldHot, nIndex}) {
            if (i >= 0) {
                CRect rect;
                GetItemRect(i, &rect);
                InvalidateRect(&rect, FALSE);
            }
        }
    }
    if (m_dwStyle & CBRS_FLYBY) {
        SetStatusText(nIndex >= 0 ? GetItemID(nIndex) : 0);
        if (nIndex >= 0)
            SetTimer(kFlyByTimer, kFlyByCheckMs);
    }
    CControlBar::OnMouseMove(nFlags, point);
}

void CToolBar::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kFlyByTimer) {
        CControlBar::OnTimer(nIDEvent);
        return;
    }
    CPoint pt;
    ::GetCursorPos(&pt);
    ScreenToClient(&pt);
    if (HitTest(pt) >= 0)
        return;
    KillTimer(kFlyByTimer);
    SetStatusText(0);
    if (m_nHot >= 0) {
        m_nHot = -1;
        Invalidate();
    }
}

void CToolBar::OnCaptureChanged(CWnd* pWnd)
{
    if (m_nPressed >= 0 && pWnd != this) {
        SetButtonStyle(m_nPressed, GetButtonStyle(m_nPressed) & ~TBBS_PRESSED);
        m_nPressed = -1;
    }
    CControlBar::OnCaptureChanged(pWnd);
}

void CToolBar::OnSize(UINT nType, int cx, int cy)
{
    CControlBar::OnSize(nType, cx, cy);
    Invalidate();
}

void CToolBar::OnDestroy()
{
    // The tip control is a window of its own; it goes with the bar.
    if (m_pToolTip != nullptr) {
        m_pToolTip->DestroyWindow();
        delete m_pToolTip;
        m_pToolTip = nullptr;
    }
    CControlBar::OnDestroy();
}

void CToolBar::UpdateTipTools()
{
    LayoutButtons(IsHorz());
    if (m_pToolTip != nullptr && m_tipRects == m_rects)
        return;
    if (m_pToolTip != nullptr) {
        m_pToolTip->DestroyWindow();
        delete m_pToolTip;
        m_pToolTip = nullptr;
    }
    m_tipRects = m_rects;
    auto* pTip = new CToolTipCtrl;
    if (!pTip->Create(this, TTS_ALWAYSTIP)) {
        delete pTip;
        return;
    }
    m_pToolTip = pTip;
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        const CString strTip = TipText(m_buttons[i].nID);
        if (!IsSeparator(m_buttons[i].nStyle) && !strTip.IsEmpty() && !m_rects[i].IsRectEmpty())
            m_pToolTip->AddTool(this, strTip, &m_rects[i], i + 1);
    }
}

BOOL CToolBar::PreTranslateMessage(MSG* pMsg)
{
    const bool bMouse = pMsg->message >= WM_MOUSEFIRST && pMsg->message <= WM_MOUSELAST;
    if (bMouse && (m_dwStyle & CBRS_TOOLTIPS) && pMsg->hwnd == m_hWnd) {
        UpdateTipTools();
        if (m_pToolTip != nullptr)
            m_pToolTip->RelayEvent(pMsg);
    }
    return CControlBar::PreTranslateMessage(pMsg);
}
