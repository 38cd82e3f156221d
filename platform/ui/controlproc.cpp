/*
 * Connects control windows to their behaviour objects and holds the conversions the controls
 * share. Creation makes the window hidden, stores the ControlBase in the window's WndState, lets
 * it react through OnCreated, and shows the window last. From then on the behaviour finds its
 * widget, id, style and parent through its window handle, and reports events to the parent with
 * SendMessage. The remaining helpers translate text offsets, colours, fonts and bitmaps between
 * the program's types and Qt's.
 */
#include "platform/ui/controlproc.h"

#include "platform/gdi/bitmap.h"
#include "platform/gdi/screen.h"
#include "platform/gdi/surface.h"
#include "platform/ui/syscolor.h"

#include <algorithm>
#include <cstring>

namespace platform::ui {

QWidget* ControlBase::Widget() const
{
    WndState* s = State();
    return s != nullptr ? s->pWidget.data() : nullptr;
}

UINT ControlBase::Id() const
{
    WndState* s = State();
    return s != nullptr ? s->nID : 0;
}

DWORD ControlBase::Style() const
{
    WndState* s = State();
    return s != nullptr ? s->dwStyle : 0;
}

// Answers null for a window without WS_CHILD even when hWndParent is set, so such a control sends
// no notifications.
HWND ControlBase::Parent() const
{
    WndState* s = State();
    return s != nullptr && (s->dwStyle & WS_CHILD) ? s->hWndParent : nullptr;
}

bool ControlBase::NotifyParent(UINT nCode)
{
    // The parent may destroy this window while handling the message; the local reference keeps the
    // object valid for the Alive call that follows. It requires the object to be owned by a
    // shared_ptr already.
    const auto keep = Keep();
    HWND hParent = Parent();
    if (hParent != nullptr)
        ::SendMessage(hParent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(Id()), static_cast<WORD>(nCode)),
                      reinterpret_cast<LPARAM>(m_hWnd));
    return Alive();
}

LRESULT ControlBase::NotifyParent(NMHDR* pHdr, UINT nCode)
{
    const auto keep = Keep();
    HWND hParent = Parent();
    // The header is filled before the parent is checked, so the caller's record is complete even
    // when 0 is returned for want of a parent.
    pHdr->hwndFrom = m_hWnd;
    pHdr->idFrom = Id();
    pHdr->code = nCode;
    if (hParent == nullptr)
        return 0;
    return ::SendMessage(hParent, WM_NOTIFY, Id(), reinterpret_cast<LPARAM>(pHdr));
}

namespace {

BOOL AttachControl(CWnd* pWnd, std::shared_ptr<ControlBase> pControl, LPCTSTR lpszText)
{
    WndState* s = StateOf(pWnd);
    if (s == nullptr)
        return FALSE;
    // The handle must be set before OnCreated runs, because State, Widget and Parent all look the
    // window up through it.
    pControl->m_hWnd = pWnd->m_hWnd;
    s->pControl = pControl;
    pControl->OnCreated(lpszText != nullptr ? CString(lpszText) : CString());
    // OnCreated is virtual and may end the window, so success is judged by whether the window
    // still exists.
    return IsWindow(pControl->m_hWnd);
}

} // namespace

BOOL CreateNativeControl(CWnd* pWnd, QWidget* pWidget, std::shared_ptr<ControlBase> pControl, DWORD dwStyle,
                         const RECT& rect, CWnd* pParentWnd, UINT nID, LPCTSTR lpszText, DWORD dwExStyle)
{
    pWidget->setFont(DialogFont());
    // Shown once the behaviour is attached, so that nothing is seen half made.
    if (!CreateNativeWindow(pWnd, pWidget, dwExStyle, dwStyle & ~WS_VISIBLE, rect, pParentWnd, nID, nullptr))
        return FALSE;
    if (!AttachControl(pWnd, std::move(pControl), lpszText))
        return FALSE;
    if (dwStyle & WS_VISIBLE)
        pWnd->ShowWindow(SW_SHOWNA);
    return TRUE;
}

BOOL CreateDrawnControl(CWnd* pWnd, std::shared_ptr<ControlBase> pControl, DWORD dwStyle, const RECT& rect,
                        CWnd* pParentWnd, UINT nID, LPCTSTR lpszText, DWORD dwExStyle)
{
    // WS_CHILD is forced here, whereas CreateNativeControl passes the caller's style on without
    // adding it.
    if (!pWnd->CreateEx(dwExStyle, nullptr, nullptr, (dwStyle & ~WS_VISIBLE) | WS_CHILD, rect, pParentWnd, nID))
        return FALSE;
    if (!AttachControl(pWnd, std::move(pControl), lpszText))
        return FALSE;
    if (dwStyle & WS_VISIBLE)
        pWnd->ShowWindow(SW_SHOWNA);
    return TRUE;
}

// Adding 36, half of 72, rounds to the nearest pixel: at 96 dpi, (768 + 36) / 72 gives 11.
QFont DialogFont()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    // 8 points at the screen's resolution, the size dialogs were designed for.
    font.setPixelSize(std::max(1, (8 * platform::GetScreenMetrics().nDpiY + 36) / 72));
    return font;
}

// Walks the UTF-16 units, adding up their UTF-8 lengths. An offset inside a character yields that
// character's start: in "aé" (1 + 2 bytes) offset 2 gives position 1 and offset 3 gives 2. Offsets
// past the end give the text's size.
int QtPosFromByte(const QString& text, int nByte)
{
    if (nByte <= 0)
        return 0;
    int nBytes = 0;
    for (int i = 0; i < text.size(); ++i) {
        const char16_t ch = text.at(i).unicode();
        int n = 1;
        // A surrogate pair is two QString positions but four UTF-8 bytes, so the index also steps
        // over the low half.
        if (QChar::isHighSurrogate(ch)) {
            n = 4;
            if (nBytes + n > nByte)
                return i;
            nBytes += n;
            ++i;
            if (nBytes >= nByte)
                return i + 1;
            continue;
        }
        if (ch >= 0x800)
            n = 3;
        else if (ch >= 0x80)
            n = 2;
        if (nBytes + n > nByte)
            return i;
        nBytes += n;
        if (nBytes >= nByte)
            return i + 1;
    }
    return static_cast<int>(text.size());
}

int BytePosFromQt(const QString& text, int nPos)
{
    nPos = std::clamp(nPos, 0, static_cast<int>(text.size()));
    return static_cast<int>(text.left(nPos).toUtf8().size());
}

int CopyTextOut(const CString& str, LPTSTR pBuf, int nMax)
{
    if (pBuf == nullptr || nMax <= 0)
        return 0;
    // One byte is reserved for the terminator, then the cut moves back to a character boundary:
    // "aé" with nMax 3 starts at 2 bytes, inside the é, and copies only "a".
    int n = std::min(str.GetLength(), nMax - 1);
    while (n > 0 && !platform::IsUtf8Boundary(str, n))
        --n;
    std::memcpy(pBuf, str.c_str(), static_cast<size_t>(n));
    pBuf[n] = '\0';
    return n;
}

QColor QColorOf(COLORREF cr)
{
    return QColor(GetRValue(cr), GetGValue(cr), GetBValue(cr));
}

QColor SysQColor(int nIndex)
{
    return QColorOf(GetSysColor(nIndex));
}

QImage ImageFromBitmap(HBITMAP hBitmap)
{
    CBitmap* pBitmap = CBitmap::FromHandle(hBitmap);
    BITMAP bm{};
    if (pBitmap == nullptr || pBitmap->GetBitmap(&bm) == 0 || bm.bmWidth <= 0 || bm.bmHeight <= 0)
        return QImage();
    QImage image(bm.bmWidth, bm.bmHeight, QImage::Format_RGB32);
    image.fill(Qt::black);
    // The bitmap's pixels reach the image through the device contexts of both.
    HDC hImage = platform::gdi::CreateSurfaceDC(&image, nullptr);
    CDC dcSource;
    if (hImage != nullptr && dcSource.CreateCompatibleDC(nullptr)) {
        CBitmap* pOld = dcSource.SelectObject(pBitmap);
        CDC* pImageDC = CDC::FromHandle(hImage);
        pImageDC->BitBlt(0, 0, bm.bmWidth, bm.bmHeight, &dcSource, 0, 0, SRCCOPY);
        // The old bitmap goes back in before dcSource is destroyed, so the caller's bitmap is not
        // left selected in a dying context.
        dcSource.SelectObject(pOld);
    }
    if (hImage != nullptr)
        ::DeleteDC(hImage);
    return image;
}

} // namespace platform::ui
