// CStatic: labels, frames, rectangles and pictures. A static is a drawn window: programs may
// draw into it (a preview area) with a client DC, and what they draw stays until the static
// repaints itself. Before painting it asks its parent for its colours (WM_CTLCOLORSTATIC):
// a brush from the parent fills the background and the DC's text colour writes the text.
// With SS_NOTIFY a click sends STN_CLICKED and a double click STN_DBLCLK.
#pragma once

#include "platform/ui/ctldefs.h"
#include "platform/ui/wnd.h"

class CStatic : public CWnd {
    DECLARE_DYNAMIC(CStatic)
public:
    CStatic() = default;
    ~CStatic() override = default;

    virtual BOOL Create(LPCTSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID = 0xFFFF);

    HBITMAP SetBitmap(HBITMAP hBitmap);
    HBITMAP GetBitmap() const;
};
