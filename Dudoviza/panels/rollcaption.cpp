/*
 * Draws a caption strip inside a window's client area and carries out what its buttons do.
 * CaptionSlots is the one source of the button positions, so painting, hit testing and clicks
 * agree on them. InitCaption has to run first, as it records the full size that unrolling relies
 * on. A click goes through ClickCaption, which rolls or pins at once but leaves closing to the
 * caller; likewise ActivateCaption only reports that an unpinned window should close. The button
 * pictures are shared by all windows with a strip.
 */
#include "Dudoviza/panels/rollcaption.h"

#include "platform/gdi/bitmap.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/font.h"
#include "platform/gdi/pen.h"
#include "platform/ui/syscolor.h"
#include "platform/ui/sysmetrics.h"
#include "platform/ui/windc.h"
#include "platform/ui/wnd.h"

#include <memory>

namespace {

// The frame height of a dialog frame.
constexpr int kFrame = 3;
// The coordinates in the CaptionImages drawings are written for this size; a change here means
// redrawing them.
constexpr int kImageWidth = 16;
constexpr int kImageHeight = 14;

int CaptionHeight()
{
    return GetSystemMetrics(SM_CYCAPTION);
}

int ButtonWidth()
{
    // One less than the caption height: a caption of 19 gives slots 18 wide.
    return CaptionHeight() - 1;
}

// The caption-button pictures, made on the first initialisation of any panel and kept for
// the program's run: roll up (shown while unrolled), unroll (while rolled up), pinned and
// unpinned.
struct CaptionImages {
    CBitmap rollUp, unroll, pinned, unpinned;

    CaptionImages()
    {
        Draw(rollUp, [](CDC& dc) {
            // The apex at y 4 lies above the base at y 9, so the triangle points up; the unroll
            // picture has its apex below.
            const POINT pts[3] = {{4, 9}, {12, 9}, {8, 4}};
            dc.Polygon(pts, 3);
        });
        Draw(unroll, [](CDC& dc) {
            const POINT pts[3] = {{4, 5}, {12, 5}, {8, 10}};
            dc.Polygon(pts, 3);
        });
        Draw(pinned, [](CDC& dc) {
            // A pin pushed in: seen from above, its head over its point.
            dc.Rectangle(5, 2, 11, 8);
            dc.MoveTo(8, 8);
            dc.LineTo(8, 13);
            dc.MoveTo(4, 8);
            dc.LineTo(12, 8);
        });
        Draw(unpinned, [](CDC& dc) {
            // A pin lying on its side.
            dc.Rectangle(9, 4, 14, 10);
            dc.MoveTo(9, 7);
            dc.LineTo(2, 7);
            dc.MoveTo(9, 3);
            dc.LineTo(9, 11);
        });
    }

    // Prepares the bitmap with the button face colour, a black pen and a black brush, then lets fn
    // draw on it.
    template <class F>
    static void Draw(CBitmap& bmp, F&& fn)
    {
        bmp.CreateBitmap(kImageWidth, kImageHeight, 1, 32, nullptr);
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        CBitmap* pOld = dc.SelectObject(&bmp);
        CBrush face(GetSysColor(COLOR_BTNFACE));
        const CRect rc(0, 0, kImageWidth, kImageHeight);
        dc.FillRect(&rc, &face);
        CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
        CBrush black(RGB(0, 0, 0));
        CPen* pOldPen = dc.SelectObject(&pen);
        CBrush* pOldBrush = dc.SelectObject(&black);
        dc.SetAntialias(FALSE);
        fn(dc);
        // Pen, brush and bitmap leave the device context before they are destroyed or used
        // elsewhere; a bitmap can be selected into only one context at a time, and PaintCaption
        // selects these again.
        dc.SelectObject(pOldPen);
        dc.SelectObject(pOldBrush);
        dc.SelectObject(pOld);
    }
};

// Made on first use and not at program start, so the system colours are read when a panel needs
// them.
CaptionImages& Images()
{
    static std::unique_ptr<CaptionImages> pImages;
    if (pImages == nullptr)
        pImages = std::make_unique<CaptionImages>();
    return *pImages;
}

} // namespace

int CRollCaption::CaptionStripHeight()
{
    return 2 * kFrame + CaptionHeight();
}

int CRollCaption::FrameWidth()
{
    return kFrame;
}

// The slots run leftwards from the right frame. In a window 200 wide with a caption of 19, close
// spans x 179 to 197, roll 161 to 179 and pin 143 to 161, each from y 3 to 20.
void CRollCaption::CaptionSlots(const CWnd& wnd, CRect& rcClose, CRect& rcRoll, CRect& rcPin)
{
    CRect rcWindow;
    wnd.GetWindowRect(&rcWindow);
    const int w = rcWindow.Width() - kFrame;
    const int cx = ButtonWidth();
    rcClose = CRect(w - cx, kFrame, w, kFrame + CaptionHeight() - 2);
    rcRoll = rcClose;
    rcRoll.OffsetRect(-cx, 0);
    rcPin = rcRoll;
    rcPin.OffsetRect(-cx, 0);
}

// The right and bottom edges are derived from the left and top, so the size is exact whatever the
// rounding. A slot from (179, 3) to (197, 20) has its centre at (188, 11) and its picture from
// (180, 4) to (196, 18).
CRect CRollCaption::ImageRect(const CRect& rcSlot)
{
    const CPoint c = rcSlot.CenterPoint();
    return CRect(c.x - kImageWidth / 2, c.y - kImageHeight / 2, c.x - kImageWidth / 2 + kImageWidth,
                 c.y - kImageHeight / 2 + kImageHeight);
}

UINT CRollCaption::HitTestStrip(const CWnd& wnd, CPoint ptClient)
{
    if (ptClient.y < 0 || ptClient.y >= CaptionStripHeight())
        return HTCLIENT;
    CRect rcClose, rcRoll, rcPin;
    CaptionSlots(wnd, rcClose, rcRoll, rcPin);
    // Client and window coordinates coincide here because the window has no frame. The roll and
    // pin slots count as caption; ClickCaption tells them apart.
    return rcClose.PtInRect(ptClient) ? HTCLOSE : HTCAPTION;
}

void CRollCaption::InitCaption(const CWnd& wnd)
{
    Images();
    // The state is reset because the same object may be given a new window.
    m_bRolledUp = FALSE;
    m_bPinned = TRUE;
    CRect rc;
    wnd.GetWindowRect(&rc);
    m_sizeFull = CSize(rc.Width(), rc.Height());
}

void CRollCaption::UnrollToFullSize(CWnd& wnd)
{
    if (!m_bRolledUp)
        return;
    // The flag changes before the resize, so that a size handler run by SetWindowPos already finds
    // the window unrolled.
    m_bRolledUp = FALSE;
    wnd.SetWindowPos(nullptr, 0, 0, m_sizeFull.cx, m_sizeFull.cy, SWP_NOMOVE | SWP_NOZORDER);
    wnd.Invalidate();
}

CRollCaption::Click CRollCaption::ClickCaption(CWnd& wnd, CPoint point)
{
    // Activation runs other handlers, which may destroy the window. The handle is copied
    // beforehand so that it can be tested afterwards, and Handled tells the caller to do nothing
    // more.
    HWND hWnd = wnd.m_hWnd;
    wnd.SetActiveWindow();
    if (!IsWindow(hWnd))
        return Click::Handled;
    CRect rcClose, rcRoll, rcPin;
    CaptionSlots(wnd, rcClose, rcRoll, rcPin);
    CRect rcWindow;
    wnd.GetWindowRect(&rcWindow);
    // The slots are relative to the window and the click is in screen coordinates: for a window at
    // x 100, a close slot from 179 to 197 becomes 279 to 297.
    for (CRect* p : {&rcClose, &rcRoll, &rcPin})
        p->OffsetRect(rcWindow.left, rcWindow.top);

    if (ImageRect(rcClose).PtInRect(point))
        return Click::Close;
    if (ImageRect(rcRoll).PtInRect(point)) {
        ToggleRolledUp(wnd, rcWindow);
        PaintCaption(wnd);
        return Click::Handled;
    }
    // The whole pin slot toggles the pin, not only its picture.
    if (rcPin.PtInRect(point)) {
        m_bPinned = !m_bPinned;
        PaintCaption(wnd);
        return Click::Handled;
    }
    return Click::Default;
}

void CRollCaption::ToggleRolledUp(CWnd& wnd, const CRect& rcWindow)
{
    m_bRolledUp = !m_bRolledUp;
    if (m_bRolledUp) {
        // Recorded before shrinking, as the height could not be recovered later. A window of 200
        // by 300 with a strip of 25 becomes 200 by 25, and the next toggle restores 300 while
        // keeping the width it then has.
        m_sizeFull = CSize(rcWindow.Width(), rcWindow.Height());
        wnd.SetWindowPos(&CWnd::wndTop, 0, 0, rcWindow.Width(), CaptionStripHeight(), SWP_NOMOVE);
    } else {
        wnd.SetWindowPos(&CWnd::wndTop, 0, 0, rcWindow.Width(), m_sizeFull.cy, SWP_NOMOVE);
    }
}

bool CRollCaption::ActivateCaption(CWnd& wnd, BOOL bActive)
{
    // An unpinned window that loses activation is about to close, so it is not repainted.
    if (m_bPinned || bActive)
        PaintCaption(wnd);
    // An unpinned window closes as soon as the user turns to another one.
    return !m_bPinned && !bActive;
}

void CRollCaption::PaintCaption(CWnd& wnd) const
{
    if (wnd.m_hWnd == nullptr)
        return;
    CClientDC dc(&wnd);
    CRect rcWindow;
    wnd.GetWindowRect(&rcWindow);
    const bool bActive = CWnd::GetActiveWindow() == &wnd;
    const CRect rcStrip(0, 0, rcWindow.Width(), CaptionStripHeight());
    CBrush frame(GetSysColor(COLOR_BTNFACE));
    dc.FillRect(&rcStrip, &frame);
    // Inset by the frame, so a border in the button face colour stays visible round the caption.
    CRect rcCaption(kFrame, kFrame, rcWindow.Width() - kFrame, kFrame + CaptionHeight());
    CBrush caption(GetSysColor(bActive ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
    dc.FillRect(&rcCaption, &caption);

    CString strTitle;
    wnd.GetWindowText(strTitle);
    CFont font;
    // The size is in tenths of a point, so 80 means 8 points.
    font.CreatePointFont(80, "DejaVu Sans", &dc);
    CFont* pOldFont = dc.SelectObject(&font);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(GetSysColor(bActive ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
    const CSize sizeText = dc.GetTextExtent(strTitle);
    // Centred in height: text 13 high in a caption of 19 starts 3 below its top. The buttons are
    // painted later and so cover a title that reaches them.
    dc.TextOut(rcCaption.left + 4, rcCaption.top + (rcCaption.Height() - sizeText.cy) / 2, strTitle);
    dc.SelectObject(pOldFont);

    CRect rcClose, rcRoll, rcPin;
    CaptionSlots(wnd, rcClose, rcRoll, rcPin);
    // The close button as the system draws it.
    CRect rcButton = rcClose;
    rcButton.DeflateRect(1, 1);
    dc.FillRect(&rcButton, &frame);
    CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
    CPen* pOldPen = dc.SelectObject(&pen);
    const CRect rcX = ImageRect(rcClose);
    // Both strokes go 9 across and 9 down. LineTo leaves out its end point, which is why the ends
    // lie one pixel further out and the two strokes still cover the same columns.
    dc.MoveTo(rcX.left + 4, rcX.top + 3);
    dc.LineTo(rcX.right - 3, rcX.bottom - 2);
    dc.MoveTo(rcX.right - 4, rcX.top + 3);
    dc.LineTo(rcX.left + 3, rcX.bottom - 2);
    dc.SelectObject(pOldPen);

    CaptionImages& images = Images();
    CDC dcImage;
    dcImage.CreateCompatibleDC(&dc);
    auto blit = [&](CBitmap& bmp, const CRect& rcSlot) {
        CBitmap* pOld = dcImage.SelectObject(&bmp);
        const CRect rc = ImageRect(rcSlot);
        dc.BitBlt(rc.left, rc.top, kImageWidth, kImageHeight, &dcImage, 0, 0, SRCCOPY);
        // Deselected each time, since the pictures are shared and the next paint selects them into
        // another context.
        dcImage.SelectObject(pOld);
    };
    blit(m_bRolledUp ? images.unroll : images.rollUp, rcRoll);
    blit(m_bPinned ? images.pinned : images.unpinned, rcPin);
}
