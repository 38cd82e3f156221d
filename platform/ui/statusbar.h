// CStatusBar: the control bar at the bottom of a frame with a row of text panes. Pane 0
// shows the frame's message text (the fly-by prompts, "Ready" when idle); the key indicator
// panes (ID_INDICATOR_CAP, _NUM, _SCRL) show their text while the key's toggle is on.
//
// A separator pane (ID_SEPARATOR) is a quarter of the screen wide; the first pane stretches
// over the room the others leave (SBPS_STRETCH) and has no border. Other panes are as wide as
// their id's text in the string table.
#pragma once

#include "platform/core/cstring.h"
#include "platform/ui/controlbar.h"

#include <vector>

constexpr UINT ID_SEPARATOR = 0;
// Indicator panes (their texts are the platform's: "EXT", "CAP", "NUM", "SCRL", "OVR", "REC").
constexpr UINT ID_INDICATOR_EXT = 0xE700;
constexpr UINT ID_INDICATOR_CAP = 0xE701;  // 59137
constexpr UINT ID_INDICATOR_NUM = 0xE702;  // 59138
constexpr UINT ID_INDICATOR_SCRL = 0xE703; // 59139
constexpr UINT ID_INDICATOR_OVR = 0xE704;
constexpr UINT ID_INDICATOR_REC = 0xE705;
constexpr UINT ID_INDICATOR_KANA = 0xE706;

// Pane styles.
constexpr UINT SBPS_NORMAL = 0x0000;
constexpr UINT SBPS_NOBORDERS = 0x0100;
constexpr UINT SBPS_POPOUT = 0x0200;
constexpr UINT SBPS_OWNERDRAW = 0x1000;
constexpr UINT SBPS_DISABLED = 0x04000000;
constexpr UINT SBPS_STRETCH = 0x08000000;

class CStatusBar : public CControlBar {
    DECLARE_DYNAMIC(CStatusBar)
public:
    CStatusBar();
    ~CStatusBar() override;

    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, UINT nID = AFX_IDW_STATUS_BAR);
    BOOL CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle = 0, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM,
                  UINT nID = AFX_IDW_STATUS_BAR);
    // One pane per id; FALSE when an id other than ID_SEPARATOR has no text in the string table
    // (its pane is kept, empty).
    BOOL SetIndicators(const UINT* lpIDArray, int nIDCount);

    int CommandToIndex(UINT nIDFind) const;
    UINT GetItemID(int nIndex) const;
    void GetItemRect(int nIndex, LPRECT lpRect) const;
    CString GetPaneText(int nIndex) const;
    void GetPaneText(int nIndex, CString& rString) const;
    // FALSE for a pane that does not exist. bUpdate repaints the pane now.
    BOOL SetPaneText(int nIndex, LPCTSTR lpszNewText, BOOL bUpdate = TRUE);
    void GetPaneInfo(int nIndex, UINT& nID, UINT& nStyle, int& cxWidth) const;
    void SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth);
    UINT GetPaneStyle(int nIndex) const;
    void SetPaneStyle(int nIndex, UINT nStyle);
    int GetCount() const { return static_cast<int>(m_panes.size()); }

    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    void DoPaint(CDC* pDC) override;
    // WM_SETTEXT and WM_GETTEXT reach pane 0 (the frame's message text).
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnSize(UINT nType, int cx, int cy) override;

protected:
    struct Pane {
        UINT nID = ID_SEPARATOR;
        UINT nStyle = SBPS_NORMAL;
        int cxText = 0;
        CString strText;
    };
    // The panes' rectangles across the client width.
    std::vector<CRect> PaneRects() const;
    std::vector<Pane> m_panes;
};

namespace platform::ui {
// The status bar texts of the platform ("Ready", "CAP", "NUM", ...), registered once.
HINSTANCE RegisterBarStrings();
} // namespace platform::ui
