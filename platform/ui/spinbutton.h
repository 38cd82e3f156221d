// CSpinButtonCtrl: the up-down control.
//
// Its range starts inverted, 100 at the bottom and 0 at the top, as on Windows, so its up
// arrow lowers the position until SetRange says otherwise. Each step first asks the parent
// with UDN_DELTAPOS (NMUPDOWN: the position before and the proposed change, +1 towards the
// upper bound times the acceleration); a non-zero answer refuses the step. The notification
// is sent at the ends of the range too, so a parent that keeps its own value sees every
// click. An accepted step moves the position within the range (or round it with UDS_WRAP),
// writes it into the buddy with UDS_SETBUDDYINT and sends WM_VSCROLL (WM_HSCROLL with
// UDS_HORZ) with SB_THUMBPOSITION; releasing the button sends SB_ENDSCROLL. Held down, the
// arrow repeats with the steps of SetAccel (1, then 5 after 2 s, 20 after 5 s by default).
// UDS_AUTOBUDDY takes the previous control as buddy; UDS_ALIGNRIGHT places the control
// inside the buddy's right edge and narrows the buddy.
#pragma once

#include "platform/ui/ctldefs.h"
#include "platform/ui/wnd.h"

class CSpinButtonCtrl : public CWnd {
    DECLARE_DYNAMIC(CSpinButtonCtrl)
public:
    CSpinButtonCtrl() = default;
    ~CSpinButtonCtrl() override = default;

    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    BOOL SetAccel(int nAccel, UDACCEL* pAccel);
    UINT GetAccel(int nAccel, UDACCEL* pAccel) const;
    int SetBase(int nBase);
    UINT GetBase() const;
    CWnd* SetBuddy(CWnd* pWndBuddy);
    CWnd* GetBuddy() const;
    int SetPos(int nPos);
    int GetPos() const;
    int SetPos32(int nPos);
    int GetPos32(BOOL* lpbError = nullptr) const;
    void SetRange(short nLower, short nUpper);
    void SetRange32(int nLower, int nUpper);
    DWORD GetRange() const;
    void GetRange(int& lower, int& upper) const;
    void GetRange32(int& lower, int& upper) const;
};
