// CRollCaption: the roll-up mechanism that panels (CRollDialog) and sheets (CRollSheet)
// share: the state of the caption strip and what its buttons do to the window that has it.
//
// The strip is the top of the window's client area (the window layer gives top-level
// windows no frame): the title, the close button and, to its left, the roll button (the
// window shrinks to its strip and back) and the pin button. Each operation takes the window
// the strip belongs to.
#pragma once

#include "platform/core/pointrect.h"
#include "platform/ui/ctldefs.h"

class CWnd;

class CRollCaption {
public:
    BOOL m_bInitialized = FALSE;
    BOOL m_bRolledUp = FALSE;
    BOOL m_bPinned = TRUE;
    CSize m_sizeFull;

    // What a click on the strip asks of the window.
    enum class Click {
        Close,   // the close button: the window gets the close message
        Handled, // a roll or pin button: done
        Default  // elsewhere: the default non-client handling
    };

    // The height of the caption strip: two frame heights and the caption.
    static int CaptionStripHeight();
    // The width of the frame round the window.
    static int FrameWidth();

protected:
    // The slots of the close, roll and pin buttons, in window coordinates.
    static void CaptionSlots(const CWnd& wnd, CRect& rcClose, CRect& rcRoll, CRect& rcPin);
    // The image rectangle of a button: its bitmap's size, centred in its slot.
    static CRect ImageRect(const CRect& rcSlot);
    // HTCLOSE on the close button, HTCAPTION elsewhere in the strip, HTCLIENT below it.
    static UINT HitTestStrip(const CWnd& wnd, CPoint ptClient);

    // Makes the button pictures when not yet made, starts pinned and unrolled and records
    // the window's full size.
    void InitCaption(const CWnd& wnd);
    // A rolled-up window unrolls to the full size recorded, without moving.
    void UnrollToFullSize(CWnd& wnd);
    // Activates the window and acts on a click at ptScreen.
    Click ClickCaption(CWnd& wnd, CPoint ptScreen);
    // TRUE when the window is to close: it is unpinned and loses activation.
    bool ActivateCaption(CWnd& wnd, BOOL bActive);
    void PaintCaption(CWnd& wnd) const;

private:
    void ToggleRolledUp(CWnd& wnd, const CRect& rcWindow);
};
