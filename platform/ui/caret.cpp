/*
 * Keeps one caret as a rectangle XORed into its window's surface. Show, hide, move and suspend
 * calls change the state, and Refresh then brings the surface into line with it; the timer's Blink
 * flips the caret in between. Because a second XOR restores the pixels, position, size and mask
 * must stay the same while the caret is drawn.
 */
#include "platform/ui/caret.h"

#include "platform/gdi/bitmap.h"
#include "platform/ui/imm.h"
#include "platform/ui/qtbridge.h"
#include "platform/ui/sysmetrics.h"

#include <QTimer>

#include <memory>

namespace {

// A gray caret is drawn by flipping half the intensity; a solid one inverts.
constexpr QRgb kSolidMask = 0x00FFFFFF;
// Flips the top bit of each colour byte: 0xFF becomes 0x7F and 0x20 becomes 0xA0. The alpha byte
// is left alone.
constexpr QRgb kGrayMask = 0x00808080;
const HBITMAP kGrayCaret = reinterpret_cast<HBITMAP>(1);

struct Caret {
    HWND hWnd = nullptr;
    int nWidth = 0;
    int nHeight = 0;
    QRgb mask = kSolidMask;
    CPoint pos;
    int nHideCount = 1; // a new caret is hidden
    // Counted apart from nHideCount, so painting cannot disturb the program's own balance of
    // HideCaret and ShowCaret.
    int nSuspended = 0;
    bool bDrawn = false;
    std::unique_ptr<QTimer> pBlink;
};

Caret* g_pCaret = nullptr;

// Draws and erases alike, and records which by flipping bDrawn. Without a surface neither pixels
// nor bDrawn change. The rectangle is cut to the surface so that no write goes outside its rows.
void Invert(Caret& c)
{
    CWnd* pWnd = CWnd::FromHandle(c.hWnd);
    QImage* pSurface = platform::ui::SurfaceOf(pWnd);
    if (pSurface == nullptr)
        return;
    const QRect r = QRect(c.pos.x, c.pos.y, c.nWidth, c.nHeight) & pSurface->rect();
    for (int y = r.top(); y <= r.bottom(); ++y) {
        auto* pLine = reinterpret_cast<QRgb*>(pSurface->scanLine(y));
        for (int x = r.left(); x <= r.right(); ++x)
            pLine[x] ^= c.mask;
    }
    c.bDrawn = !c.bDrawn;
    platform::ui::ShowSurface(pWnd, r);
}

bool ShouldShow(const Caret& c)
{
    return c.nHideCount == 0 && c.nSuspended == 0;
}

// Draws or removes the caret to match its state, and restarts the blink from "on".
void Refresh(Caret& c, bool bRestartBlink)
{
    if (c.bDrawn != ShouldShow(c))
        Invert(c);
    if (!bRestartBlink || c.pBlink == nullptr)
        return;
    // Looks at the hide count alone: the timer keeps running through a suspension, where Blink
    // does nothing, because CaretResume does not restart it.
    if (c.nHideCount == 0)
        c.pBlink->start(static_cast<int>(GetCaretBlinkTime()));
    else
        c.pBlink->stop();
}

void Blink()
{
    // Reads the global instead of holding a caret of its own, so a tick after DestroyCaret finds
    // no freed caret.
    if (g_pCaret != nullptr && ShouldShow(*g_pCaret))
        Invert(*g_pCaret);
}

} // namespace

BOOL CreateCaret(HWND hWnd, HBITMAP hBitmap, int nWidth, int nHeight)
{
    if (!IsWindow(hWnd))
        return FALSE;
    DestroyCaret();
    auto* c = new Caret;
    c->hWnd = hWnd;
    c->nWidth = nWidth > 0 ? nWidth : GetSystemMetrics(SM_CXBORDER);
    c->nHeight = nHeight > 0 ? nHeight : 16;
    if (hBitmap == kGrayCaret) {
        c->mask = kGrayMask;
    } else if (hBitmap != nullptr) {
        // A bitmap caret takes the bitmap's size.
        BITMAP bm;
        if (::GetObject(hBitmap, sizeof bm, &bm) == sizeof bm) {
            c->nWidth = bm.bmWidth;
            c->nHeight = bm.bmHeight;
        }
    }
    platform::ui::EnsureApplication();
    c->pBlink = std::make_unique<QTimer>();
    QObject::connect(c->pBlink.get(), &QTimer::timeout, &Blink);
    g_pCaret = c;
    return TRUE;
}

BOOL DestroyCaret()
{
    if (g_pCaret == nullptr)
        return FALSE;
    Caret* c = g_pCaret;
    // Cleared before the erasing, so calls made from there on find no caret.
    g_pCaret = nullptr;
    if (c->bDrawn && IsWindow(c->hWnd))
        Invert(*c);
    if (c->pBlink != nullptr)
        c->pBlink.release()->deleteLater(); // it may be the timer firing now
    delete c;
    return TRUE;
}

BOOL ShowCaret(HWND hWnd)
{
    Caret* c = g_pCaret;
    // A null hWnd stands for whichever window has the caret. A caret already at count 0 gives
    // FALSE, so surplus calls cannot drive the count negative.
    if (c == nullptr || (hWnd != nullptr && hWnd != c->hWnd) || c->nHideCount == 0)
        return FALSE;
    --c->nHideCount;
    Refresh(*c, true);
    return TRUE;
}

BOOL HideCaret(HWND hWnd)
{
    Caret* c = g_pCaret;
    if (c == nullptr || (hWnd != nullptr && hWnd != c->hWnd))
        return FALSE;
    ++c->nHideCount;
    Refresh(*c, true);
    return TRUE;
}

BOOL SetCaretPos(int x, int y)
{
    Caret* c = g_pCaret;
    if (c == nullptr)
        return FALSE;
    if (c->pos.x == x && c->pos.y == y)
        return TRUE;
    // Erase at the old position first; after the move the XOR would hit other pixels and leave the
    // old image behind.
    if (c->bDrawn)
        Invert(*c);
    c->pos = CPoint(x, y);
    Refresh(*c, true);
    platform::ui::InputCursorMoved(c->hWnd);
    return TRUE;
}

BOOL GetCaretPos(LPPOINT lpPoint)
{
    if (lpPoint == nullptr || g_pCaret == nullptr)
        return FALSE;
    *lpPoint = g_pCaret->pos;
    return TRUE;
}

namespace platform::ui {

void CaretSuspend(HWND hWnd)
{
    if (g_pCaret != nullptr && g_pCaret->hWnd == hWnd) {
        ++g_pCaret->nSuspended;
        Refresh(*g_pCaret, false);
    }
}

void CaretResume(HWND hWnd)
{
    // A caret created between the suspend and the resume starts at 0; the test keeps the unmatched
    // resume from taking it to -1, where it would never show.
    if (g_pCaret != nullptr && g_pCaret->hWnd == hWnd && g_pCaret->nSuspended > 0) {
        --g_pCaret->nSuspended;
        Refresh(*g_pCaret, false);
    }
}

void CaretWindowDestroyed(HWND hWnd)
{
    if (g_pCaret != nullptr && g_pCaret->hWnd == hWnd)
        DestroyCaret();
}

BOOL GetCaretRect(HWND hWnd, RECT& rc)
{
    if (g_pCaret == nullptr || g_pCaret->hWnd != hWnd)
        return FALSE;
    // Right and bottom are exclusive: a 1 x 16 caret at (10, 20) gives 10, 20, 11, 36. A hidden
    // caret reports its rectangle too.
    rc = RECT{g_pCaret->pos.x, g_pCaret->pos.y, g_pCaret->pos.x + g_pCaret->nWidth,
              g_pCaret->pos.y + g_pCaret->nHeight};
    return TRUE;
}

bool IsCaretDrawn()
{
    return g_pCaret != nullptr && g_pCaret->bDrawn;
}

} // namespace platform::ui
