// CSliderCtrl: the track bar. The user's moves reach the parent as WM_HSCROLL (WM_VSCROLL
// with TBS_VERT) with the track-bar codes and the slider's handle in lParam: TB_THUMBTRACK
// while the thumb is dragged, TB_THUMBPOSITION when it is let go, TB_LINEUP/TB_LINEDOWN for
// the arrow keys and TB_PAGEUP/TB_PAGEDOWN for clicks beside the thumb, each move followed
// by TB_ENDTRACK. SetPos and the other setters send nothing. A vertical slider has its
// minimum at the top.
#pragma once

#include "platform/ui/ctldefs.h"
#include "platform/ui/wnd.h"

class CSliderCtrl : public CWnd {
    DECLARE_DYNAMIC(CSliderCtrl)
public:
    CSliderCtrl() = default;
    ~CSliderCtrl() override = default;

    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    int GetPos() const;
    void SetPos(int nPos);
    void SetRange(int nMin, int nMax, BOOL bRedraw = FALSE);
    void GetRange(int& nMin, int& nMax) const;
    int GetRangeMin() const;
    int GetRangeMax() const;
    void SetRangeMin(int nMin, BOOL bRedraw = FALSE);
    void SetRangeMax(int nMax, BOOL bRedraw = FALSE);
    void SetTicFreq(int nFreq);
    int SetPageSize(int nSize);
    int GetPageSize() const;
    int SetLineSize(int nSize);
    int GetLineSize() const;
};
