// CMDIFrameWnd: the main frame of a program with several document windows. Its client
// area holds the MDI client, the window whose children are the document frames
// (CMDIChildWnd); one of them is active at a time and gets the commands first.
#pragma once

#include "platform/ui/accelerator.h"
#include "platform/ui/framewnd.h"

#include <memory>
#include <vector>

class CMDIChildWnd;
class CMenu;

// MDITile flags.
constexpr UINT MDITILE_VERTICAL = 0x0000;
constexpr UINT MDITILE_HORIZONTAL = 0x0001;

// The window commands of the Window menu.
constexpr UINT ID_WINDOW_NEW = 0xE130;
constexpr UINT ID_WINDOW_ARRANGE = 0xE131;
constexpr UINT ID_WINDOW_CASCADE = 0xE132;
constexpr UINT ID_WINDOW_TILE_HORZ = 0xE133;
constexpr UINT ID_WINDOW_TILE_VERT = 0xE134;
// The range of the window commands: the pop-up that holds one of them is the Window menu.
constexpr UINT AFX_IDM_WINDOW_FIRST = 0xE130;
constexpr UINT AFX_IDM_WINDOW_LAST = 0xE13F;
// The first id of the Window menu's list of document windows.
constexpr UINT AFX_IDM_FIRST_MDICHILD = 0xFF00;

class CMDIFrameWnd : public CFrameWnd {
    DECLARE_DYNCREATE(CMDIFrameWnd)
    DECLARE_MESSAGE_MAP()
public:
    CMDIFrameWnd();
    ~CMDIFrameWnd() override;

    // The MDI client window (a child of this frame with the id AFX_IDW_MDICLIENT).
    HWND m_hWndMDIClient = nullptr;

    BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                   CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr) override;
    // Makes the MDI client.
    virtual BOOL CreateClient(LPCREATESTRUCT lpCreateStruct, CMenu* pWindowMenu);

    // The document windows.
    void MDIActivate(CWnd* pWndActivate);
    // The active document window (null when none); *pbMaximized tells whether it fills
    // the client.
    CMDIChildWnd* MDIGetActive(BOOL* pbMaximized = nullptr) const;
    void MDIMaximize(CWnd* pWnd);
    void MDIRestore(CWnd* pWnd);
    void MDINext();
    void MDIPrev();
    void MDITile();
    void MDITile(int nType);
    void MDICascade();
    void MDIIconArrange();
    // The document windows in the order they were made.
    int GetMDIChildCount() const;
    CMDIChildWnd* GetMDIChild(int nIndex) const;

    CFrameWnd* GetActiveFrame() override;
    CDocument* GetActiveDocument() override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnUpdateFrameTitle(BOOL bAddToTitle) override;

    // The MDI client as a window.
    CWnd* GetMDIClient() const;

    // ---- Menu bar and keys
    // The menu and keys LoadFrame loaded: shown while no document window is active. The
    // frame's window owns the menu; an active document window lends its template's.
    HMENU m_hMenuDefault = nullptr;
    HACCEL m_hAccelTable = nullptr;
    // Shows pFrameMenu as the menu bar (null: keeps the bar) with pWindowMenu as the Window
    // menu (null: none); returns the bar shown before.
    CMenu* MDISetMenu(CMenu* pFrameMenu, CMenu* pWindowMenu);
    // The pop-up of hMenuBar that holds a window command, or null.
    virtual HMENU GetWindowMenuPopup(HMENU hMenuBar);
    // While the active document window is maximised, its minimise, restore and close buttons
    // at the right end of the menu bar (mdichildbuttons.cpp); hidden otherwise.
    void UpdateChildButtons();
    // The Window menu of the bar shown now, or null.
    HMENU GetWindowMenu() const { return m_hWindowMenu; }
    // Shows hMenuAlt, or (null) the active document window's menu, else the default one;
    // the keys follow the active document window likewise.
    virtual void OnUpdateFrameMenu(HMENU hMenuAlt);

protected:
    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;
    void OnSize(UINT nType, int cx, int cy) override;
    void OnDestroy() override;

    // The Window menu's commands.
    BOOL OnMDIWindowCmd(UINT nID);
    void OnWindowNew();
    void OnUpdateMDIWindowCmd(CCmdUI* pCmdUI);
    // The Window menu's list of document windows ("&1 title", the active one checked), made
    // again each time the menu opens; choosing an item activates that window.
    void UpdateWindowList();
    LRESULT OnInitMenuPopupMessage(WPARAM wParam, LPARAM lParam);
    BOOL OnWindowListCmd(UINT nID, int nCode, void* pExtra);

private:
    friend class CMDIChildWnd;
    // Called by the children as they come and go.
    void ChildCreated(CMDIChildWnd* pChild);
    void ChildDestroyed(CMDIChildWnd* pChild);
    // Out of maximised or minimised, back to its restored place.
    static void RestoreToNormal(CMDIChildWnd* pChild);
    std::vector<CMDIChildWnd*> m_children;
    CMDIChildWnd* m_pActiveChild = nullptr;
    std::unique_ptr<CWnd> m_pMDIClient;
    HMENU m_hWindowMenu = nullptr;
    // The window list is appended to the Window menu shown now.
    bool m_bListAppended = false;
    // Set while the frame's window goes away: its children's going must not switch menus.
    bool m_bDestroying = false;
};
