// CToolBar: a control bar of buttons that send commands, laid out in rows (a button with
// TBBS_WRAPPED ends its row), with tips and fly-by prompts, check boxes and check groups.
// A CBRS_SIZE_DYNAMIC bar docked on a side is one row (top, bottom) or one column (left,
// right) whatever its wraps; they shape it while it floats.
//
// Tool bars are resources registered by each module: the button ids (0 a separator) and an
// image for each button, drawn at the bar's image size once for each look it takes (plain,
// greyed, checked) and kept for the repaints that follow, until the bar's images or their
// size change; so is each button's whole picture (face, frame and image) once shown, which a
// change of state then copies onto the bar (buttonlooks.h). A repaint draws only the buttons
// inside the area painted. A button's tip and
// fly-by prompt are the string table's text of its command id ("prompt\ntip").
//
// Clicking a button sends WM_COMMAND to the bar's owner (the frame it docks in). A check box
// toggles; a check-group button checks itself and unchecks the other buttons of its group (the
// buttons with TBBS_CHECKGROUP between separators or group starts). During idle time the
// command-update handlers set each button's enabled and checked state.
#pragma once

#include "platform/core/cstring.h"
#include "platform/ui/bitmapresource.h"
#include "platform/ui/buttonlooks.h"
#include "platform/ui/controlbar.h"
#include "platform/ui/ctldefs.h"
#include "platform/ui/resimagecache.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

// Button styles (low word) and states (high word).
constexpr UINT TBSTYLE_BUTTON = 0x0000;
constexpr UINT TBSTYLE_SEP = 0x0001;
constexpr UINT TBSTYLE_CHECK = 0x0002;
constexpr UINT TBSTYLE_GROUP = 0x0004;
constexpr UINT TBSTYLE_CHECKGROUP = TBSTYLE_GROUP | TBSTYLE_CHECK;
constexpr UINT TBSTYLE_DROPDOWN = 0x0008;
constexpr UINT TBSTYLE_AUTOSIZE = 0x0010;
// Tool bar control styles (CreateEx).
constexpr DWORD TBSTYLE_TOOLTIPS = 0x0100;
constexpr DWORD TBSTYLE_WRAPABLE = 0x0200;
constexpr DWORD TBSTYLE_FLAT = 0x0800;
constexpr DWORD TBSTYLE_LIST = 0x1000;
constexpr BYTE TBSTATE_CHECKED = 0x01;
constexpr BYTE TBSTATE_PRESSED = 0x02;
constexpr BYTE TBSTATE_ENABLED = 0x04;
constexpr BYTE TBSTATE_HIDDEN = 0x08;
constexpr BYTE TBSTATE_INDETERMINATE = 0x10;
constexpr BYTE TBSTATE_WRAP = 0x20;

constexpr UINT TBBS_BUTTON = TBSTYLE_BUTTON;
constexpr UINT TBBS_SEPARATOR = TBSTYLE_SEP;
constexpr UINT TBBS_CHECKBOX = TBSTYLE_CHECK;
constexpr UINT TBBS_GROUP = TBSTYLE_GROUP;
constexpr UINT TBBS_CHECKGROUP = TBSTYLE_CHECKGROUP;
constexpr UINT TBBS_DROPDOWN = TBSTYLE_DROPDOWN;
constexpr UINT TBBS_AUTOSIZE = TBSTYLE_AUTOSIZE;
constexpr UINT TBBS_CHECKED = static_cast<UINT>(TBSTATE_CHECKED) << 16;
constexpr UINT TBBS_PRESSED = static_cast<UINT>(TBSTATE_PRESSED) << 16;
// Set when the button is disabled (the state bit means enabled; the style bit is its inverse).
constexpr UINT TBBS_DISABLED = static_cast<UINT>(TBSTATE_ENABLED) << 16;
constexpr UINT TBBS_HIDDEN = static_cast<UINT>(TBSTATE_HIDDEN) << 16;
constexpr UINT TBBS_INDETERMINATE = static_cast<UINT>(TBSTATE_INDETERMINATE) << 16;
constexpr UINT TBBS_WRAPPED = static_cast<UINT>(TBSTATE_WRAP) << 16;

// A tool bar resource.
struct TOOLBARTEMPLATEDEF {
    UINT nID = 0;
    int cxImage = 16;
    int cyImage = 15;
    const UINT* pIDs = nullptr; // 0: a separator
    size_t nIDs = 0;
    // One image per button (not per separator), in order; a button without one is painted
    // as a plain face with its command's first tip letter.
    const RESIMAGEDEF* pImages = nullptr;
    size_t nImages = 0;
    const char* pszName = nullptr;
};

namespace platform::ui {
// The definitions must live as long as the program. An id the module registered already
// keeps its first definition (and asserts).
void RegisterToolBarTemplates(const TOOLBARTEMPLATEDEF* pTemplates, size_t nCount, HINSTANCE hModule = nullptr);
template <size_t N>
void RegisterToolBarTemplates(const TOOLBARTEMPLATEDEF (&templates)[N], HINSTANCE hModule = nullptr)
{
    RegisterToolBarTemplates(templates, N, hModule);
}
// As FindMenuTemplate: hModule, or the current resource module first and then every module.
const TOOLBARTEMPLATEDEF* FindToolBarTemplate(HINSTANCE hModule, LPCTSTR lpszName);
} // namespace platform::ui

class CToolTipCtrl;

class CToolBar : public CControlBar {
    DECLARE_DYNAMIC(CToolBar)
public:
    CToolBar();
    ~CToolBar() override;

    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP, UINT nID = AFX_IDW_TOOLBAR);
    BOOL CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle = TBSTYLE_FLAT,
                  DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect rcBorders = CRect(0, 0, 0, 0),
                  UINT nID = AFX_IDW_TOOLBAR);

    // Button size (image size plus 7 × 7 by default) and image size.
    void SetSizes(SIZE sizeButton, SIZE sizeImage);
    void SetHeight(int cyHeight);
    // The buttons and images of a registered tool bar resource.
    BOOL LoadToolBar(LPCTSTR lpszResourceName);
    BOOL LoadToolBar(UINT nIDResource) { return LoadToolBar(MAKEINTRESOURCE(nIDResource)); }
    // A strip of images side by side (a registered bitmap), one per button in order.
    BOOL LoadBitmap(LPCTSTR lpszResourceName);
    BOOL LoadBitmap(UINT nIDResource) { return LoadBitmap(MAKEINTRESOURCE(nIDResource)); }
    BOOL SetBitmap(HBITMAP hbmImageWell);
    // The buttons: ids (ID_SEPARATOR, 0, for separators); null makes nIDCount empty buttons.
    BOOL SetButtons(const UINT* lpIDArray, int nIDCount);

    // ---- Buttons
    int CommandToIndex(UINT nIDFind) const;
    UINT GetItemID(int nIndex) const;
    // In the bar's client coordinates; an empty rectangle for a hidden button.
    virtual void GetItemRect(int nIndex, LPRECT lpRect) const;
    UINT GetButtonStyle(int nIndex) const;
    void SetButtonStyle(int nIndex, UINT nStyle);
    void GetButtonInfo(int nIndex, UINT& nID, UINT& nStyle, int& iImage) const;
    void SetButtonInfo(int nIndex, UINT nID, UINT nStyle, int iImage);
    BOOL SetButtonText(int nIndex, LPCTSTR lpszText);
    CString GetButtonText(int nIndex) const;
    void GetButtonText(int nIndex, CString& rString) const;
    // The button under a client point, or -1.
    int HitTest(CPoint point) const;
    // Presses a button as a click would (check boxes and groups change, the command is
    // sent); nothing for a disabled button or a separator.
    void PressButton(int nIndex);

    // ---- Control bar
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    CSize CalcDynamicLayout(int nLength, DWORD nMode) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;
    void DoPaint(CDC* pDC) override;

    // ---- Messages
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;
    // On a button a double click is a second click; elsewhere the bar's own (dock or float).
    void OnLButtonDblClk(UINT nFlags, CPoint point) override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    void OnCaptureChanged(CWnd* pWnd) override;
    void OnSize(UINT nType, int cx, int cy) override;
    void OnTimer(UINT_PTR nIDEvent) override;
    void OnDestroy() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    CSize m_sizeButton{23, 22};
    CSize m_sizeImage{16, 15};

protected:
    int GetItemCount() const override { return static_cast<int>(m_buttons.size()); }
    struct ButtonData {
        UINT nID = 0;
        UINT nStyle = TBBS_BUTTON; // style and state bits (TBBS_)
        int iImage = -1;
        CString strText;
    };
    // Lays out rows and returns the size they take; fills the buttons' rectangles. Wrapped
    // buttons end rows unless the bar is dynamic and docked: then it is one row along a
    // horizontal side, broken only where it would pass nRowLength (the whole bar, borders
    // included), and one column along a vertical one.
    CSize LayoutButtons(BOOL bHorz) const { return LayoutButtons(bHorz, m_nDockedLength); }
    CSize LayoutButtons(BOOL bHorz, int nRowLength) const;
    // The bar's size for a layout: the buttons, the borders and, stretched, the dock's length.
    CSize SizeForLayout(BOOL bStretch, BOOL bHorz, int nRowLength);
    // CBRS_SIZE_DYNAMIC and docked in a frame's dock bar (not floating).
    bool IsDockedDynamic() const;
    void DrawButton(CDC* pDC, int nIndex) const;
    // A button's face, frame and image (or the letter that stands for it) drawn at rc.
    void DrawButtonFace(CDC* pDC, int nIndex, const CRect& rc) const;
    // The number that names the look of a button with an image lying inside it at rc, for
    // the looks kept (m_looks); none for a button shown by a letter or an image that overhangs.
    std::optional<std::uint64_t> KeptLookOf(int nIndex, const CRect& rc) const;
    // The template's image of a button as its face shows it, or null.
    HBITMAP TemplateImageOf(const ButtonData& b, COLORREF crFace, bool bDisabled) const;
    // Drops the images and looks kept: what they were drawn from has changed.
    void DropKeptImages();
    // Leaves nIndex the one checked button of its check group.
    void CheckGroupButton(int nIndex);
    void SendButtonCommand(int nIndex);

    std::vector<ButtonData> m_buttons;
    mutable std::vector<CRect> m_rects;
    // The images: a registered tool bar's definitions, or a bitmap strip.
    const TOOLBARTEMPLATEDEF* m_pTemplate = nullptr;
    HBITMAP m_hbmImageWell = nullptr;
    // The template's images as the buttons have shown them so far (painting fills it).
    mutable platform::ui::CResourceImageCache m_images;
    // Each look a button has shown so far, whole, to be copied onto the bar (painting fills it).
    mutable platform::ui::CButtonLookCache m_looks;
    // The tips of the buttons, remade when the buttons move.
    void UpdateTipTools();
    CToolTipCtrl* m_pToolTip = nullptr;
    std::vector<CRect> m_tipRects;
    int m_nPressed = -1;  // the button held down with the mouse
    int m_nHot = -1;      // the button under the mouse
    DWORD m_dwCtrlStyle = TBSTYLE_FLAT;
    // The length a horizontal dock last gave the bar (LM_COMMIT); its one row breaks there.
    static constexpr int kUnlimitedLength = 32767;
    int m_nDockedLength = kUnlimitedLength;
};
