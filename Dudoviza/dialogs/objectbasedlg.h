// CObjectBaseDlg: the operator's window, a thin modeless bar through which the user moves,
// resizes and mirrors the selection by typing numbers. It shows how many objects are selected,
// the position of a chosen reference point of their bounds, the bounds' width and height and
// two percentages; a 3x3 grid chooses the reference point, a preview shows the objects, and
// buttons mirror them, run the view's Stroke command and hide the bar. Every change goes
// straight into the drawing as one undo step.
//
// The view owns the bar (made without a window) and keeps it current: its panel refresh, the
// select tool and arrow-key nudging call RefreshFromSelection, UpdateBounds and
// SetReferenceFromHandle, which do nothing while the bar has no window.
//
// Reference cells are numbered 1..9 by rows from the upper left; upper means larger y, since
// the document's y grows upward (the bounds' bottom field is their upper edge).
#pragma once

#include "Dudoviza/dialogs/digitfieldedit.h"
#include "Dudoviza/geometry/fpoint.h"
#include "Dudoviza/geometry/frect.h"
#include "platform/core/array.h"
#include "platform/gdi/gdidefs.h"
#include "platform/ui/dialog.h"

class CGItem;
class CToolView;

constexpr UINT IDD_OBJECT_BASE = 231;

constexpr int IDC_OBJBAR_STROKE = 1172;
constexpr int IDC_OBJBAR_MIRROR_H = 1179;
constexpr int IDC_OBJBAR_MIRROR_V = 1182;
constexpr int IDC_OBJBAR_X = 1189;
constexpr int IDC_OBJBAR_Y = 1190;
constexpr int IDC_OBJBAR_WIDTH = 1192;
constexpr int IDC_OBJBAR_HEIGHT = 1193;
constexpr int IDC_OBJBAR_WIDTH_PERCENT = 1195;
constexpr int IDC_OBJBAR_HEIGHT_PERCENT = 1196;
constexpr int IDC_OBJBAR_GRID = 1202;
constexpr int IDC_OBJBAR_UNIT = 1204;
constexpr int IDC_OBJBAR_CLOSE = 1206;
constexpr int IDC_OBJBAR_PROPORTIONAL = 1207;
constexpr int IDC_OBJBAR_COUNT = 1210;
constexpr int IDC_OBJBAR_PREVIEW = 1211;

// The bar's pictures: close, mirror left-right, mirror top-bottom.
constexpr UINT IDB_OBJBAR_CLOSE = 234;
constexpr UINT IDB_OBJBAR_MIRROR_H = 235;
constexpr UINT IDB_OBJBAR_MIRROR_V = 236;

// The unit list: millimetres first, then points.
constexpr int kObjBarUnitMillimetre = 0;
constexpr int kObjBarUnitPoint = 1;

// The centre cell, chosen for every new bar.
constexpr int kObjBarCentreCell = 5;
// The width of the title strip at the left edge, in pixels.
constexpr int kObjBarTitleStrip = 15;

// The view's Stroke command, which the Stroke button sends to the view's window.
constexpr UINT kObjBarStrokeCommand = 32844;

// The profile section of the bar's placement (screen coordinates).
extern const char kObjBarSection[];

// Column (0 left, 1 centre, 2 right) and row (0 upper, 1 middle, 2 lower) of a cell 1..9.
int ObjBarCellColumn(int nCell);
int ObjBarCellRow(int nCell);
// The cell's point of the bounds.
CFPoint ObjBarReferencePoint(const CFRect& rcBound, int nCell);
// A grabbed handle's code (the handle number, 1 lower left counter-clockwise to 8 middle
// left, times 256) as the cell at the same place; a code below 256 is the cell itself.
int ObjBarCellFromHandleCode(UINT nCode);
// The centre that bounds of width dWidth and height dHeight must have so that the cell's point
// stays where it is on rcBound.
CFPoint ObjBarResizedCentre(const CFRect& rcBound, int nCell, double dWidth, double dHeight);
// The offset of a mirror about the vertical (bHorizontal) or horizontal line through the
// cell's point: the bounds' centre moves to its mirror image.
CFPoint ObjBarMirrorOffset(const CFRect& rcBound, int nCell, BOOL bHorizontal);

class CObjectBaseDlg : public CDialog {
public:
    explicit CObjectBaseDlg(CWnd* pParent = nullptr);
    ~CObjectBaseDlg() override;
    CObjectBaseDlg(const CObjectBaseDlg&) = delete;
    CObjectBaseDlg& operator=(const CObjectBaseDlg&) = delete;

    // Fields shown for a selection, hidden without one; then the bounds from the selection.
    void RefreshFromSelection();
    // The count shown; the bounds from the selection (bFromSelection) or from *pRect, shown.
    void UpdateBounds(BOOL bFromSelection, const CFRect* pRect);
    // The fields from m_rcBound in the bar's unit, with three decimals.
    void UpdateFromBounds();
    void SetReferenceFromHandle(UINT nCode);
    // A field's value applied: a move, a resize, or nothing when it did not change.
    void CommitEdit(CSpecialEdit* pEdit);
    // The target items moved by *pOffset, and (bScale) scaled by *pFactors about their new
    // centre, as one undo record.
    void ApplyTransform(BOOL bScale, const CFPoint* pOffset, const CFPoint* pFactors);

    CSpecialEdit m_editHeightPercent;
    CSpecialEdit m_editWidthPercent;
    CSpecialEdit m_editHeight;
    CSpecialEdit m_editY;
    CSpecialEdit m_editWidth;
    CSpecialEdit m_editX;
    double m_fX = 0.0;
    double m_fY = 0.0;
    float m_fWidthPercent = 100.0F;
    float m_fHeightPercent = 100.0F;
    double m_fWidth = 0.0;
    double m_fHeight = 0.0;
    HBITMAP m_hbmMirrorH = nullptr;
    HBITMAP m_hbmMirrorV = nullptr;
    HBITMAP m_hbmClose = nullptr;
    CFRect m_rcBound;
    int m_nRefPoint = kObjBarCentreCell;
    CToolView* m_pView = nullptr;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    // Enter and Escape never close the bar.
    void OnOK() override;
    void OnCancel() override;
    void OnPaint() override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;
    void OnClose() override;
    void OnDestroy() override;

    void OnMirrorHorizontal();
    void OnMirrorVertical();
    void OnStroke();
    void OnCloseButton();
    void OnUnitChange();
    DECLARE_MESSAGE_MAP()

private:
    BOOL IsMillimetres() const;
    BOOL IsProportional() const;
    double ToPoints(double dValue) const;
    double FromPoints(double dPoints) const;
    // The highlighted item the bar works on alone, or null for the whole selection.
    CGItem* HighlightedItem() const;
    void CollectTargets(CArray<CGItem*>& targets) const;
    int SelectionCount() const;
    // The new width (or height) in points applied, keeping the reference point.
    void ResizeWidth(double dWidth);
    void ResizeHeight(double dHeight);
    void Mirror(BOOL bHorizontal);
    void SavePlacement();
    void RestorePlacement();
    void ShowFields(BOOL bShow);
    // A control's rectangle in the bar's client coordinates.
    CRect ItemRect(int nID) const;
    void InvalidateItemArea(int nID);
    // The grid point of column i, row j.
    CPoint GridPoint(int i, int j) const;
    // The grid's marks, drawn shifted by ptOffset.
    void PaintGrid(CDC* pDC, CPoint ptOffset);
    void PaintPreview();
    void DrawTargets(CDC* pDC);

    BOOL m_bCommitting = FALSE;
    BOOL m_bDestroying = FALSE;
    BOOL m_bDragging = FALSE;
    CPoint m_ptDragLast;
};

// The bar's template and pictures, registered on first use.
void RegisterObjectBaseResources();
