// CPBezierAdjustDlg: the roll-up panel "Node Editor" (template 121). Thirteen picture
// buttons and the "elastic" check box over the nodes of the path under node editing (a
// path, a regular polygon or an envelope's frame). The panel edits nothing itself: each
// button sends its message to the active drawing view, which applies the operation to the
// selected nodes, and the view enables the buttons after every change of the node
// selection. The main frame keeps the panel and makes its window on first use.
#pragma once

#include "Dudoviza/panels/rolldialog.h"
#include "platform/ui/button.h"
#include "platform/ui/tooltipctrl.h"

#include <array>

// The messages the buttons send to the view (wParam and lParam 0).
constexpr UINT WM_NODE_ADD = 0x48C;
constexpr UINT WM_NODE_DELETE = 0x48D;
constexpr UINT WM_NODE_TOLINE = 0x48E;
constexpr UINT WM_NODE_TOCURVE = 0x48F;
constexpr UINT WM_NODE_JOIN = 0x490;
constexpr UINT WM_NODE_BREAK = 0x491;
constexpr UINT WM_NODE_AUTOJOIN = 0x492;
constexpr UINT WM_NODE_EXTRACT = 0x493;
constexpr UINT WM_NODE_CUSP = 0x494;
constexpr UINT WM_NODE_SMOOTH = 0x495;
constexpr UINT WM_NODE_SYMMETRICAL = 0x496;
constexpr UINT WM_NODE_REDUCE = 0x497;
constexpr UINT WM_NODE_SETANCHOR = 0x498;

// The panel's template and controls.
constexpr UINT IDD_NODE_EDITOR = 121;
constexpr int IDC_NODE_ADD = 1514;
constexpr int IDC_NODE_DELETE = 1516;
constexpr int IDC_NODE_JOIN = 1518;
constexpr int IDC_NODE_BREAK = 1520;
constexpr int IDC_NODE_CUSP = 1522;
constexpr int IDC_NODE_SMOOTH = 1524;
constexpr int IDC_NODE_SYMMETRICAL = 1526;
constexpr int IDC_NODE_REDUCE = 1528;
constexpr int IDC_NODE_ELASTIC = 1530;
constexpr int IDC_NODE_AUTOJOIN = 1532;
constexpr int IDC_NODE_TOLINE = 1534;
constexpr int IDC_NODE_EXTRACT = 1536;
constexpr int IDC_NODE_TOCURVE = 1538;
constexpr int IDC_NODE_SETANCHOR = 1540;

// The thirteen buttons and what each sends, in the panel's member order.
struct NodeEditorButton {
    int nID;
    UINT nMessage;
    UINT nBitmap; // its picture
    UINT nTip;    // its tool tip's string
};
constexpr int kNodeEditorButtons = 13;
extern const std::array<NodeEditorButton, kNodeEditorButtons> kNodeEditorButtonTable;

// The panel's template, pictures and tips; made once, on the first panel.
void RegisterNodeEditorResources();

class CPBezierAdjustDlg : public CRollDialog {
    DECLARE_DYNAMIC(CPBezierAdjustDlg)
public:
    explicit CPBezierAdjustDlg(CWnd* pParent = nullptr);
    ~CPBezierAdjustDlg() override;
    CPBezierAdjustDlg(const CPBezierAdjustDlg&) = delete;
    CPBezierAdjustDlg& operator=(const CPBezierAdjustDlg&) = delete;

    // Every button and the check box disabled: no node editing is going on.
    void DisableButtons();
    // The check box's state while the panel has a window; FALSE without one.
    BOOL IsElasticChecked() const;

    BOOL PreTranslateMessage(MSG* pMsg) override;

    // In the order of kNodeEditorButtonTable; the check box last.
    std::array<CButton, kNodeEditorButtons> m_Buttons;
    CButton m_ElasticBox;
    // The check box as the last click left it.
    BOOL m_bElastic = FALSE;
    std::array<HBITMAP, kNodeEditorButtons> m_hBitmaps{};
    CToolTipCtrl m_ToolTip;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    void OnAddNode();
    void OnDeleteNode();
    void OnToLine();
    void OnToCurve();
    void OnJoinNodes();
    void OnBreakNodes();
    void OnAutoJoin();
    void OnExtract();
    void OnCusp();
    void OnSmooth();
    void OnSymmetrical();
    void OnReduce();
    void OnSetAnchor();
    void OnElastic();

    DECLARE_MESSAGE_MAP()

private:
    // Gives the focus back to the main window and sends the message to the view of its
    // active document window; nothing without one.
    void SendToActiveView(UINT nMessage);
    // A mouse move over the panel itself readdressed to the child under it, so that a
    // disabled button's tip shows too.
    void ReaddressToChild(MSG* pMsg);
};
