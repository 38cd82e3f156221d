// CRollDialog: the base of the roll-up panels, modeless dialogs that float over the drawing.
//
// A panel's caption strip is its own (the window layer gives top-level windows no frame):
// the top of the client area shows the title, the close button and, to its left, the roll
// button (the panel shrinks to its caption strip and back) and the pin button. A pinned panel
// stays open after OK and when it loses activation; an unpinned one closes then. Closing
// destroys the window; the object stays with its owner, which creates the window again and
// shows it with ShowPanel. Every creation starts pinned and unrolled.
//
// Clicks in the strip reach OnNcLButtonDown (and OnNcLButtonDblClk) with HTCLOSE on the close
// button and HTCAPTION elsewhere, the point in screen coordinates, as the non-client
// messages of a window with a system caption do; activation changes reach OnNcActivate.
#pragma once

#include "Dudoviza/panels/rollcaption.h"
#include "platform/core/pointrect.h"
#include "platform/ui/ctldefs.h"
#include "platform/ui/dialog.h"

class CRollDialog : public CDialog, public CRollCaption {
    DECLARE_DYNAMIC(CRollDialog)
public:
    CRollDialog();
    CRollDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd);
    CRollDialog(UINT nIDTemplate, CWnd* pParentWnd);
    ~CRollDialog() override;

    // The panel's window, whatever its template's style: a bare popup, since the caption strip
    // is the panel's own (a captioned template would get the window manager's title bar, with
    // minimise and maximise, above it).
    using CDialog::Create;
    BOOL Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd = nullptr) override;

    // Shows the panel in its normal state and activates it; a rolled-up panel unrolls to
    // the full size recorded, without moving.
    void ShowPanel();
    BOOL IsRolledUp() const { return m_bRolledUp; }

    // The slots of the close, roll and pin buttons, in window coordinates.
    void GetButtonSlots(CRect& rcClose, CRect& rcRoll, CRect& rcPin) const;

    CPoint GetControlOrigin() const override { return CPoint(0, CaptionStripHeight()); }

    BOOL OnInitDialog() override;
    virtual void OnNcLButtonDown(UINT nHitTest, CPoint point);
    virtual void OnNcLButtonDblClk(UINT nHitTest, CPoint point);
    virtual BOOL OnNcActivate(BOOL bActive);
    virtual void OnNcPaint();

protected:
    // Whether the panel's window is going by Escape or its close box: a field's check on losing
    // the focus then asks nothing, since closing takes no values (the check's prompt, shown while
    // the window went, came back after every OK).
    BOOL IsClosing() const { return m_nClosing > 0; }

    void OnOK() override;
    void OnCancel() override;
    void OnClose() override;
    void PostNcDestroy() override;
    void OnPaint() override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnLButtonDblClk(UINT nFlags, CPoint point) override;
    void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized) override;

private:
    // Destroys the window as a close, not an Apply.
    void Close();

    int m_nClosing = 0;
};
