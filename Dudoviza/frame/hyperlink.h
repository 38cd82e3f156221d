// Hyperlink statics: a static control of a dialog turned into a link. Its text is drawn in
// dark blue, underlined while the pointer is over it (the control holds the capture until the
// pointer leaves), the hand cursor shows over it, and a click reaches the dialog as a command
// with the control's id.
#pragma once

#include "platform/gdi/font.h"
#include "platform/gdi/gdidefs.h"
#include "platform/ui/static.h"

// The text colour of a link.
constexpr COLORREF kHyperlinkColour = RGB(0, 0, 192);

class CHyperlinkStatic : public CStatic {
public:
    CHyperlinkStatic() = default;
    ~CHyperlinkStatic() override;
    CHyperlinkStatic(const CHyperlinkStatic&) = delete;
    CHyperlinkStatic& operator=(const CHyperlinkStatic&) = delete;

    BOOL IsUnderlined() const { return m_bUnderlined; }

protected:
    void PreSubclassWindow() override;
    void PostNcDestroy() override;
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* pDC) override;
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    void OnCaptureChanged(CWnd* pWnd) override;

private:
    void SetUnderlined(BOOL bUnderlined);

    CFont m_fontPlain;
    CFont m_fontUnderline;
    BOOL m_bUnderlined = FALSE;
};

// Converts the dialog's static control nID into a link (the object belongs to the window and
// goes with it). FALSE when the dialog has no such control.
BOOL MakeStaticHyperlink(CWnd* pDialog, UINT nID);
