// CDialogBar: a control bar made from a dialog template (dlgtemplate.h): the template's
// controls as its children and the template's size as its size along the frame. The items'
// command-update handlers enable and check its controls during idle time; their
// notifications go to the bar's owner.
#pragma once

#include "platform/ui/controlbar.h"

#include <vector>

class CDialogBar : public CControlBar {
    DECLARE_DYNAMIC(CDialogBar)
public:
    CDialogBar();
    ~CDialogBar() override;

    // nStyle: the bar's alignment and borders (CBRS_TOP, CBRS_LEFT, ...; WS_VISIBLE is
    // added); nID its window id. FALSE when the template is not registered.
    virtual BOOL Create(CWnd* pParentWnd, LPCTSTR lpszTemplateName, UINT nStyle, UINT nID);
    virtual BOOL Create(CWnd* pParentWnd, UINT nIDTemplate, UINT nStyle, UINT nID);

    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // The template's size in pixels.
    CSize m_sizeDefault;

protected:
    void OnNcDestroy() override;

private:
    // The objects of the template's controls, which the bar made and deletes.
    std::vector<CWnd*> m_controlObjects;
};
