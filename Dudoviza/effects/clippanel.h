// CClipCutDlg: the Clip panel. The user clicks the clip item, whose outline the panel copies;
// "Clip off" then asks for a click on the side to cut away, cuts every selected item by every
// figure of that outline, and puts what remains of them in their place as one new item, all
// as one undo step. The panel keeps the outline, never the item: moving or deleting the clip
// item afterwards changes nothing.
#pragma once

#include "Dudoviza/panels/rolldialog.h"
#include "Dudoviza/geometry/path.h"
#include "platform/gdi/gdidefs.h"

class CAllLayer;
class CDrawingView;
class CGItem;
class CGroupItem;
class CUndoClipParam;

constexpr unsigned kIdClipPanel = 140;
constexpr int IDC_CLIP_PICK = 1148;
constexpr int IDC_CLIP_KEEPCLOSE = 1149;

class CClipCutDlg : public CRollDialog {
public:
    explicit CClipCutDlg(CWnd* pParent = nullptr);
    ~CClipCutDlg() override;
    CClipCutDlg(const CClipCutDlg&) = delete;
    CClipCutDlg& operator=(const CClipCutDlg&) = delete;

    // "Clip off" is enabled exactly when a clip outline is held and the drawing has a
    // selection.
    void UpdatePanel();

    CDrawingView* m_pView = nullptr;
    HBITMAP m_bmpPicked = nullptr;
    HBITMAP m_bmpNotPicked = nullptr;
    BOOL m_bKeepClose = FALSE;
    CPath m_ClipPath;

    // Button 1148: lets the user click the clip item.
    void OnGetClipPath();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    // "Clip off".
    void OnOK() override;
    DECLARE_MESSAGE_MAP()

private:
    // The side the cut keeps: the one away from the user's click. FALSE when the user could
    // give no click (the view went away or the program is ending).
    BOOL PickKeptSide(const CFigure& first, int* pnKeepSide);
    // One selected item cut by one clip figure; at the last figure, or when nothing remains of
    // it, the item leaves the drawing into the record.
    void ClipItem(CAllLayer* pDrawing, CGItem* pItem, const CFigure& clip, int nKeepSide, BOOL bLastFigure,
                  CGroupItem* pParts, CUndoClipParam* pParam);
    void ShowPicked(BOOL bPicked);
    void EnableClipOff(BOOL bEnable);
    CAllLayer* Drawing() const;
};
