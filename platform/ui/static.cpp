/*
 * Draws static controls and answers their messages. The public class only creates the window and
 * sends it messages; the text and the bitmap handle live in the control object behind it, and a
 * change to either invalidates the window so that the next paint shows it. Painting first settles
 * the colours with the parent, then branches on the style's type: rectangles, frames, bitmaps and
 * owner-drawn statics finish in their own case, and the remaining types go on to the text drawing
 * at the end.
 */
#include "platform/ui/static.h"

#include "platform/gdi/brush.h"
#include "platform/ui/controlproc.h"
#include "platform/ui/syscolor.h"

#include <QPainter>
#include <QWidget>

IMPLEMENT_DYNAMIC(CStatic, CWnd)

namespace platform::ui {

namespace {

// The frame styles: a frame paints its edges and leaves its inside to whatever is drawn there.
bool IsHollowFrame(DWORD dwType)
{
    return dwType == SS_BLACKFRAME || dwType == SS_GRAYFRAME || dwType == SS_WHITEFRAME || dwType == SS_ETCHEDFRAME;
}

class StaticControl : public ControlBase {
public:
    void OnCreated(const CString& strText) override
    {
        m_strText = strText;
        // The mouse setting depends on the style, so it is made here and again in OnStyleChanged
        // whenever the style changes.
        FollowNotifyStyle();
        // A frame's inside starts as the dialog's face; its own paints never touch it again, so
        // what a program draws there (a preview, a list's cells) stays.
        if (IsHollowFrame(Style() & SS_TYPEMASK)) {
            if (QImage* pSurface = SurfaceOf(Wnd()))
                pSurface->fill(SysQColor(COLOR_BTNFACE));
        }
    }

    BOOL ControlWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        switch (message) {
        case WM_SETTEXT:
            m_strText = reinterpret_cast<LPCTSTR>(lParam);
            if (CWnd* pWnd = Wnd())
                pWnd->Invalidate();
            *pResult = TRUE;
            return TRUE;
        case WM_GETTEXT:
            *pResult = CopyTextOut(m_strText, reinterpret_cast<LPTSTR>(lParam), static_cast<int>(wParam));
            return TRUE;
        case WM_GETTEXTLENGTH:
            *pResult = m_strText.GetLength();
            return TRUE;
        // The answer is the bitmap held until now, whatever the image type; a type other than
        // IMAGE_BITMAP changes nothing. Just the handle is kept and nothing here deletes it, so
        // the bitmap has to live as long as the control shows it.
        case STM_SETIMAGE:
            *pResult = reinterpret_cast<LRESULT>(m_hBitmap);
            if (wParam == IMAGE_BITMAP) {
                m_hBitmap = reinterpret_cast<HBITMAP>(lParam);
                if (CWnd* pWnd = Wnd())
                    pWnd->Invalidate();
            }
            return TRUE;
        case STM_GETIMAGE:
            *pResult = reinterpret_cast<LRESULT>(m_hBitmap);
            return TRUE;
        case WM_GETDLGCODE:
            *pResult = DLGC_STATIC;
            return TRUE;
        // Erasing is reported as done without touching the surface. Otherwise the inside of a
        // frame would be wiped before each paint, along with what was drawn there.
        case WM_ERASEBKGND:
            *pResult = 1;
            return TRUE;
        case WM_PAINT:
            Paint();
            return TRUE;
        case WM_LBUTTONDOWN:
            if (Style() & SS_NOTIFY)
                NotifyParent(STN_CLICKED);
            // The click is also left to the default handling, as FALSE says.
            return FALSE;
        case WM_LBUTTONDBLCLK:
            if (Style() & SS_NOTIFY)
                NotifyParent(STN_DBLCLK);
            return FALSE;
        case WM_ENABLE:
            if (CWnd* pWnd = Wnd())
                pWnd->Invalidate();
            return FALSE;
        default:
            return FALSE;
        }
    }

private:
    // A static without SS_NOTIFY is transparent to the mouse (its hit test answers
    // HTTRANSPARENT): clicks reach the window beneath it, a dialog drawing there or a sibling.
    void FollowNotifyStyle()
    {
        if (QWidget* pWidget = Widget())
            pWidget->setAttribute(Qt::WA_TransparentForMouseEvents, (Style() & SS_NOTIFY) == 0);
    }

    void Paint()
    {
        CWnd* pWnd = Wnd();
        PaintControl(pWnd, [&](CDC* pDC, PAINTSTRUCT&) {
            const DWORD dwType = Style() & SS_TYPEMASK;
            QColor background = SysQColor(COLOR_BTNFACE);
            QColor text = SysQColor(pWnd->IsWindowEnabled() ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
            if (HWND hParent = Parent()) {
                // The defaults go into the DC before the parent is asked, so a parent that returns
                // a brush without setting a text colour gets the normal one.
                pDC->SetTextColor(GetSysColor(COLOR_BTNTEXT));
                pDC->SetBkColor(GetSysColor(COLOR_BTNFACE));
                const auto hbr = reinterpret_cast<HBRUSH>(
                    ::SendMessage(hParent, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(pDC->m_hDC),
                                  reinterpret_cast<LPARAM>(m_hWnd)));
                LOGBRUSH lb{};
                // The parent's colours count only if its answer is a brush that can be read;
                // otherwise the system colours stay.
                if (CBrush* pBrush = CBrush::FromHandle(hbr); pBrush != nullptr && pBrush->GetLogBrush(&lb) != 0) {
                    background = QColorOf(lb.lbColor);
                    // A disabled static stays grey even if the parent chose a text colour.
                    if (pWnd->IsWindowEnabled())
                        text = QColorOf(pDC->GetTextColor());
                }
            }
            QImage* pSurface = SurfaceOf(pWnd);
            if (pSurface == nullptr)
                return;
            const QRect rc(QPoint(0, 0), pSurface->size());
            QPainter painter(pSurface);
            switch (dwType) {
            case SS_BLACKRECT:
            case SS_GRAYRECT:
            case SS_WHITERECT:
                painter.fillRect(rc, dwType == SS_BLACKRECT ? Qt::black : dwType == SS_GRAYRECT ? SysQColor(COLOR_BTNSHADOW) : Qt::white);
                return;
            case SS_BLACKFRAME:
            case SS_GRAYFRAME:
            case SS_WHITEFRAME:
                painter.setPen(dwType == SS_BLACKFRAME ? Qt::black : dwType == SS_GRAYFRAME ? SysQColor(COLOR_BTNSHADOW) : Qt::white);
                // Qt draws a one-pixel outline one pixel beyond the rectangle's width and height,
                // so both are reduced by 1 to keep the right and bottom edges on the surface.
                painter.drawRect(rc.adjusted(0, 0, -1, -1));
                return;
            case SS_ETCHEDFRAME:
                painter.setPen(SysQColor(COLOR_BTNSHADOW));
                // Two outlines one pixel apart make the groove: in a width of 100 the shadow
                // covers x 0 to 98 and the highlight x 1 to 99. The highlight comes second and
                // wins where they cross.
                painter.drawRect(rc.adjusted(0, 0, -2, -2));
                painter.setPen(SysQColor(COLOR_BTNHIGHLIGHT));
                painter.drawRect(rc.adjusted(1, 1, -1, -1));
                return;
            case SS_BITMAP: {
                painter.fillRect(rc, background);
                const QImage image = ImageFromBitmap(m_hBitmap);
                if (!image.isNull()) {
                    // Centring takes the difference of the two middles: for a width of 100 and an
                    // image of 40 that is 49 - 19 = 30. A larger image gets a negative offset and
                    // is cut on both sides.
                    const QPoint at = (Style() & SS_CENTERIMAGE) ? rc.center() - image.rect().center() : QPoint(0, 0);
                    painter.drawImage(at, image);
                }
                return;
            }
            case SS_OWNERDRAW: {
                // The parent now draws through the DC onto the same surface, and Qt allows one
                // active painter per image, so this one has to finish first.
                painter.end();
                DRAWITEMSTRUCT dis;
                dis.CtlType = ODT_STATIC;
                dis.CtlID = Id();
                dis.itemAction = ODA_DRAWENTIRE;
                dis.hwndItem = m_hWnd;
                dis.hDC = pDC->m_hDC;
                dis.rcItem = CRect(0, 0, rc.width(), rc.height());
                if (HWND hParent = Parent())
                    ::SendMessage(hParent, WM_DRAWITEM, Id(), reinterpret_cast<LPARAM>(&dis));
                return;
            }
            default:
                break;
            }
            painter.fillRect(rc, background);
            if (Style() & SS_SUNKEN) {
                painter.setPen(SysQColor(COLOR_BTNSHADOW));
                painter.drawRect(rc.adjusted(0, 0, -1, -1));
            }
            QString str = ToQString(m_strText);
            // A doubled ampersand is parked as character 1 while the single ones are removed, then
            // comes back as one: "Save && E&xit" becomes "Save & Exit". The prefix letter is not
            // underlined.
            if (!(Style() & SS_NOPREFIX))
                str.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(QLatin1Char('&')).replace(QChar(1), QLatin1Char('&'));
            // Left, centred and right text wraps at words; the other types that get here stay on
            // the lines the text itself has.
            int flags = Qt::AlignTop;
            if (dwType == SS_CENTER)
                flags |= Qt::AlignHCenter | Qt::TextWordWrap;
            else if (dwType == SS_RIGHT)
                flags |= Qt::AlignRight | Qt::TextWordWrap;
            else if (dwType == SS_LEFT)
                flags |= Qt::AlignLeft | Qt::TextWordWrap;
            else
                flags |= Qt::AlignLeft;
            // For text this style means vertical centring, so it replaces the top alignment.
            if (Style() & SS_CENTERIMAGE)
                flags = (flags & ~Qt::AlignTop) | Qt::AlignVCenter;
            painter.setFont(DialogFont());
            painter.setPen(text);
            painter.drawText(rc, flags, str);
        });
    }

    void OnStyleChanged() override { FollowNotifyStyle(); }

    CString m_strText;
    HBITMAP m_hBitmap = nullptr;
};

} // namespace

} // namespace platform::ui

using namespace platform::ui;

// WS_CHILD is added for the caller. The text reaches the control object through OnCreated.
BOOL CStatic::Create(LPCTSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateDrawnControl(this, std::make_shared<StaticControl>(), dwStyle | WS_CHILD, rect, pParentWnd, nID,
                              lpszText);
}

HBITMAP CStatic::SetBitmap(HBITMAP hBitmap)
{
    // Gives back the earlier bitmap, which the caller may then have to delete.
    return reinterpret_cast<HBITMAP>(SendMessage(STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(hBitmap)));
}

HBITMAP CStatic::GetBitmap() const
{
    return reinterpret_cast<HBITMAP>(const_cast<CStatic*>(this)->SendMessage(STM_GETIMAGE, IMAGE_BITMAP));
}
