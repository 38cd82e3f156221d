// CFreehandToolPropPage: the freehand tool's page of the tool settings: the autotrace
// strength, 0 to 10, held in range while it is typed or stepped.
#pragma once

#include "platform/ui/propertypage.h"
#include "platform/ui/spinbutton.h"

constexpr UINT IDD_FREEHAND_TOOL_PAGE = 224;
constexpr int IDC_FREEHAND_AUTOTRACE = 11061;
constexpr int IDC_FREEHAND_AUTOTRACE_SPIN = 11062;

constexpr int kAutoTraceMin = 0;
constexpr int kAutoTraceMax = 10;

class CFreehandToolPropPage : public CPropertyPage {
    DECLARE_DYNCREATE(CFreehandToolPropPage)
public:
    CFreehandToolPropPage();

    CSpinButtonCtrl m_AutoTraceSpin;
    int m_nAutoTrace = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    void OnAutoTraceChanged();
    void OnAutoTraceSpin(NMHDR* pNMHDR, LRESULT* pResult);

    DECLARE_MESSAGE_MAP()

private:
    // The field's number held to 0..10 and written back when it was outside.
    void ClampField(int nValue);
    // Set while the page writes the field itself.
    bool m_bWriting = false;
};
