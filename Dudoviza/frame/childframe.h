// CChildFrame: the MDI child window of one document, holding its view between a horizontal
// ruler above and a vertical ruler at the left. Every document window opens maximised; the
// rulers count in the unit the application had when the window was made. When the user
// switches documents, the roll-up panels of the view left behind hide and those of the view
// switched to show.
#pragma once

#include "Dudoviza/frame/rulerx.h"
#include "Dudoviza/frame/rulery.h"
#include "platform/ui/mdichildwnd.h"

class CChildFrame : public CMDIChildWnd {
    DECLARE_DYNCREATE(CChildFrame)
public:
    CChildFrame();
    ~CChildFrame() override;

    void AssertValid() const override;
    void Dump(CDumpContext& dc) const override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

    CRulerX m_wndRulerX;
    CRulerY m_wndRulerY;

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
    void OnShowWindow(BOOL bShow, UINT nStatus) override;
    void OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd) override;
};

// The ruler bars' styles: along the top with a border below, along the left with a border
// at the right.
constexpr DWORD kRulerXStyle = 0x2800; // CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM
constexpr DWORD kRulerYStyle = 0x1400; // CBRS_ALIGN_LEFT | CBRS_BORDER_RIGHT
