/*
 * Turns a dialog's static control into a link by subclassing it with an object made on the heap.
 * MakeStaticHyperlink creates the object, PreSubclassWindow prepares its two fonts as it attaches,
 * and PostNcDestroy deletes it along with the window. In between, the mouse capture tells the
 * control when the pointer leaves, and a change of the underline state redraws the text.
 */
#include "Dudoviza/frame/hyperlink.h"

#include "platform/gdi/brush.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdiobject.h"
#include "platform/ui/capture.h"
#include "platform/ui/cursor.h"
#include "platform/ui/syscolor.h"
#include "platform/ui/windc.h"

CHyperlinkStatic::~CHyperlinkStatic() = default;

void CHyperlinkStatic::PreSubclassWindow()
{
    CStatic::PreSubclassWindow();
    // A click reaches the dialog as a command with the control's id.
    ModifyStyle(0, SS_NOTIFY);
    // Both fonts come from one LOGFONT and differ only in the underline; they are made once here,
    // so OnPaint just picks one.
    LOGFONT lf{};
    if (CFont* pStock = CFont::FromHandle(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT))))
        pStock->GetLogFont(&lf);
    m_fontPlain.CreateFontIndirect(&lf);
    lf.lfUnderline = 1;
    m_fontUnderline.CreateFontIndirect(&lf);
}

void CHyperlinkStatic::PostNcDestroy()
{
    // The link belongs to its window.
    delete this;
}

void CHyperlinkStatic::SetUnderlined(BOOL bUnderlined)
{
    // Leaving can be reported twice: OnMouseMove clears the state, and its ReleaseCapture then
    // leads to OnCaptureChanged, which clears it again. The second call ends here without a
    // redraw.
    if (m_bUnderlined == bUnderlined)
        return;
    m_bUnderlined = bUnderlined;
    RedrawWindow();
}

BOOL CHyperlinkStatic::OnSetCursor(CWnd*, UINT, UINT)
{
    HCURSOR hCursor = LoadCursor(nullptr, IDC_HAND);
    ::SetCursor(hCursor != nullptr ? hCursor : LoadCursor(nullptr, IDC_ARROW));
    return TRUE;
}

void CHyperlinkStatic::OnMouseMove(UINT nFlags, CPoint point)
{
    if (GetCapture() != this) {
        // Underlined while the pointer is over it: the capture tells when it leaves.
        SetUnderlined(TRUE);
        SetCapture();
    } else {
        CRect rcWindow;
        GetWindowRect(&rcWindow);
        CPoint ptScreen = point;
        ClientToScreen(&ptScreen);
        if (!rcWindow.PtInRect(ptScreen)) {
            SetUnderlined(FALSE);
            ReleaseCapture();
        }
    }
    CStatic::OnMouseMove(nFlags, point);
}

void CHyperlinkStatic::OnCaptureChanged(CWnd* pWnd)
{
    // Another window took the mouse (a click opened something): the pointer left the link.
    if (pWnd != this)
        SetUnderlined(FALSE);
    CStatic::OnCaptureChanged(pWnd);
}

BOOL CHyperlinkStatic::OnEraseBkgnd(CDC*)
{
    // OnPaint fills the whole client area itself; erasing first would only add flicker.
    return TRUE;
}

void CHyperlinkStatic::OnPaint()
{
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    dc.FillRect(&rc, CBrush::FromHandle(GetSysColorBrush(COLOR_BTNFACE)));
    CString strText;
    GetWindowText(strText);
    CFont* pOldFont = dc.SelectObject(m_bUnderlined ? &m_fontUnderline : &m_fontPlain);
    dc.SetTextColor(kHyperlinkColour);
    dc.SetBkMode(TRANSPARENT);
    dc.TextOut(0, 0, strText);
    dc.SelectObject(pOldFont);
}

BOOL MakeStaticHyperlink(CWnd* pDialog, UINT nID)
{
    if (pDialog == nullptr || pDialog->GetDlgItem(static_cast<int>(nID)) == nullptr)
        return FALSE;
    auto* pLink = new CHyperlinkStatic;
    // An object that was not attached gets no PostNcDestroy, so it has to be deleted here.
    if (!pLink->SubclassDlgItem(nID, pDialog)) {
        delete pLink;
        return FALSE;
    }
    return TRUE;
}
