// CGItem: the base of every drawing object (item) of a drawing.
//
// An item carries its line and fill attributes, its type code, a cached bounding rectangle,
// its place in a layer's item list, a selected flag, an optional envelope frame and the offset
// of its rotation centre. Its virtual operations, in a fixed order after the five of CObject,
// are everything the rest of the program does with items; shapes replace the ones they need.
//
// The bounds cache: every operation that changes an item's geometry calls InvalidateBounds,
// and the next bounds query recomputes m_rcBounds through RecalcBoundRect. A move is the
// exception: Offset carries valid bounds along with the geometry (OffsetBounds), so that
// moving a large selection and undoing it never walks the items' outlines again.
//
// Coordinates are document points; the view draws a larger y higher on the screen, so a
// CFRect's top is its lower side on the screen.
#pragma once

#include "Dudoviza/geometry/fcomplex.h"
#include "Dudoviza/geometry/fmatrix.h"
#include "Dudoviza/geometry/fpoint.h"
#include "Dudoviza/geometry/frect.h"
#include "Dudoviza/items/fillstruct.h"
#include "Dudoviza/items/linecharacter.h"
#include "platform/core/object.h"
#include "platform/core/pointrect.h"
#include "platform/core/types.h"

class CAllLayer;
class CClosePathList;
class CDC;
class CEnvelopeFrame;
class CFigure;
class CFile;
class CFillUndoRecord;
class CItemView;
class CLayer;
class CLayerItemList;
class CPath;
class CPolyLine;
class CPSExport;
class CStrokeUndoRecord;

// Item type codes (m_nType); string 49000 + code is the type's display name.
enum ItemType {
    ITEM_UNKNOWN = 0,
    ITEM_LINE = 1,
    ITEM_RECTANGLE = 2,
    ITEM_CIRCLE = 3,
    ITEM_SINECURVE = 4,
    ITEM_SINEELLIPSE = 5,
    ITEM_ELLIPSE = 6,
    ITEM_POLYLINE = 7,
    ITEM_POLYGON = 8,
    ITEM_SPIRAL = 9,
    ITEM_TEXT = 10,
    ITEM_GROUP = 11,
    ITEM_GUILLOCHE = 12,
    ITEM_VEIN = 13,
    ITEM_RELIEF = 14,
    ITEM_BLOCK = 15,
    ITEM_GENERALCURVE = 16,
    ITEM_IMAGE = 17,
    ITEM_EPS = 18,
    ITEM_CLIP = 19,
};
constexpr UINT IDS_ITEMTYPE_BASE = 49000;

// The standard cursors GetHandleCursor chooses (the window layer's IDC_* resource ids); the
// caller loads and sets the cursor.
constexpr UINT kCursorArrow = 32512;
constexpr UINT kCursorSizeNWSE = 32642;
constexpr UINT kCursorSizeNESW = 32643;
constexpr UINT kCursorSizeWE = 32644;
constexpr UINT kCursorSizeNS = 32645;

// Selection handles: kNoHandle, the frame handles 1 to kFrameHandleCount, the rotation centre.
constexpr int kNoHandle = 0;
constexpr int kFrameHandleCount = 8;
constexpr int kRotateCentreHandle = 9;
// Which handles a handle test takes (the select tool's mode): none, the frame handles (the
// only mode whose handles have sizing cursors), or all of them.
constexpr int kHandleModeNone = 0;
constexpr int kHandleModeFrame = 1;
constexpr int kHandleModeAll = 2;

// m_bBoundsValid of bounds that moves carried along since they were computed.
constexpr int kBoundsMoved = 2;

class CGItem : public CObject {
    DECLARE_SERIAL(CGItem)
public:
    CGItem();
    // Attributes (without dashes), type and bounds; no owner, id, envelope or selection.
    CGItem(const CGItem& other);
    ~CGItem() override;
    CGItem& operator=(const CGItem&) = delete;

    // The stored form: line attributes, fill, rotation-centre offset, type, bounds. A loaded
    // item recomputes its bounds on the first query and has no owner until a list takes it.
    void Serialize(CArchive& ar) override;
    void AssertValid() const override;
    void Dump(CDumpContext& dc) const override;

    // The virtual operations, in their fixed order.
    virtual CFRect GetBoundRect(BOOL bGeometryOnly);
    virtual void CopyFrom(const CGItem& other);
    virtual CGItem* Clone(int nFlag);
    virtual CGItem* TurnIntoCurves();
    // The outline split at its crossings with the cutter, or cut by it keeping one side, as a
    // new path item with this item's attributes (the caller's); null when nothing results.
    virtual CGItem* SplitBy(const CFigure* pCutter);
    virtual CGItem* CutBy(const CFigure* pCutter, int nKeepSide, int bJoin);
    virtual double GetHitDistance(CFPoint point, CItemView* pView);
    virtual BOOL PtInArea(CItemView* pView, CFPoint point);
    virtual void Offset(double dx, double dy);
    virtual CGItem* Rotate(CFPoint centre, double angle);
    // Returns the item that now stands for this one: itself, or one that replaced it.
    virtual CGItem* RotateCS(CFPoint centre, CFComplex cs);
    // About the item's own centre.
    virtual void Scale(double sx, double sy);
    virtual void ScaleContents(double sx, double sy);
    // As if about the document origin; with bExactOuter the outer size, line width included,
    // scales exactly.
    virtual void ScaleFromOrigin(double sx, double sy, BOOL bExactOuter);
    virtual CGItem* AxisScaleCS(CFPoint centre, CFComplex direction, double factor);
    virtual CGItem* AxisScale(CFPoint centre, double angle, double factor);
    virtual CGItem* Transform(const CFMatrix& matrix);
    virtual void RecalcBoundRect();
    // The centre of the outer bounds (bOuter 1) or of the geometry (0); they coincide.
    virtual CFPoint GetCenter(BOOL bOuter);
    virtual void GetClosePaths(CClosePathList& list);
    virtual void GetPath(CPath& path);
    virtual BOOL Draw(CDC* pDC, CItemView* pView);
    virtual BOOL DrawInRect(CDC* pDC, CItemView* pView, const CFRect& rcUpdate);
    virtual BOOL DrawTransformed(CDC* pDC, CItemView* pView, const CFMatrix& matrix);
    // Puts the outline, each point through the matrix, into the DC as a GDI path.
    virtual BOOL DrawPathMatrix(CDC* pDC, CItemView* pView, const CFMatrix& matrix);
    virtual BOOL DrawPath(CDC* pDC, CItemView* pView);
    virtual void FillWhite(CDC* pDC, CItemView* pView, const CFMatrix& matrix);
    virtual double GetDistance(CFPoint point);
    virtual void DrawTracker(CItemView* pView, CDC* pDC);
    virtual double GetNearestPoint(CItemView* pView, CFPoint point, CFPoint* pOut, unsigned int nMaxPixels);
    virtual double GetNearestPointEx(void* pUnused, CFPoint point, CFPoint* pOut, int nUnused);
    virtual void SetFillStruct(const CFillStruct& fill);
    // nMode 3 all, 2 all but the colour, 1 all but the width, 0 all but colour and width.
    virtual void SetLineCharacter(const CLineCharacter& line, BYTE nMode);
    virtual void SaveFillStruct(CFillUndoRecord& record);
    virtual void SaveLineCharacter(CStrokeUndoRecord& record);
    virtual void RestoreFillStruct(CFillUndoRecord& record, POSITION& pos);
    virtual void RestoreLineCharacter(CStrokeUndoRecord& record, POSITION& pos);
    virtual BOOL OutputPSPath(CFile* pFile, int nUnused, CPSExport* pExport);
    // 0 means failure.
    virtual BOOL OutputPS(CFile* pFile, int nUnused, CPSExport* pExport);
    virtual void OutputPSFillWhite(CFile* pFile, int nUnused, CPSExport* pExport);
    virtual BOOL IsPathItem();
    // Node editing: the node-edit tool sends the mouse to the item being edited.
    virtual void OnEditLButtonDown(CItemView* pView, UINT nFlags, CPoint point);
    virtual void OnEditLButtonUp(CItemView* pView, UINT nFlags, CPoint point);
    virtual void OnEditMouseMove(CItemView* pView, UINT nFlags, CPoint point);
    // The area the item's ink may cover: the bounds with the line width, and whatever the
    // item paints beyond its box (a text's glyphs that pass their cells). Exported pictures
    // and boxes take it; selection, alignment and hit tests keep the bounds.
    virtual CFRect GetInkBounds();

    int GetItemType() const { return m_nType; }
    int GetID() const { return m_nID; }
    // Only the layer item list's insertions set these.
    void SetGraphes(CLayerItemList* pGraphes) { m_pGraphes = pGraphes; }
    CLayerItemList* GetGraphes() const { return m_pGraphes; }
    void SetID(int nID) { m_nID = nID; }
    void SetPosition(POSITION pos) { m_posInList = pos; }
    POSITION GetPosition() const { return m_posInList; }
    int& GetSelectFlag() { return m_bSelected; }
    void SetBoundsValid(int bValid) { m_bBoundsValid = bValid; }
    // The geometry changed: the next bounds query recomputes the bounds.
    void InvalidateBounds() { m_bBoundsValid = 0; }
    // The geometry moved by (dx, dy): valid bounds move with it, marked kBoundsMoved; bounds
    // not yet computed stay so and are computed from the moved geometry when next asked for.
    void OffsetBounds(double dx, double dy)
    {
        if (m_bBoundsValid) {
            m_rcBounds.OffsetRect(dx, dy);
            m_bBoundsValid = kBoundsMoved;
        }
    }
    // Bounds carried by moves may differ in the last bit from those the geometry gives: this
    // computes them from the geometry again, as opening a stored drawing does, so that a
    // drawing stored, opened and stored again keeps its bytes. Storing calls it, and so do
    // containers for their members before they unite them.
    void RefreshMovedBounds()
    {
        if (m_bBoundsValid == kBoundsMoved) {
            InvalidateBounds();
            RecalcBoundRect();
        }
    }
    CFPoint GetRotateOffset() const { return m_ptRotateOffset; }
    CLayer* GetLayer() const;
    CAllLayer* GetAllLayer() const;
    WORD GetDocVersion() const;
    BOOL HasEnvelope() const;
    void MoveCenterTo(double x, double y);
    void FitToRect(const CFRect& r);
    void Inflate(double dw, double dh);
    BOOL IsInsideRect(CFPoint p1, CFPoint p2);
    void RefreshClosePaths(CClosePathList& list);
    BOOL OutputPSLineStyle(CFile* pFile, int nUnused, CPSExport* pExport);
    void OutputPSFill(CFile* pFile, int nUnused, CPSExport* pExport);
    BOOL EraseOutline(CDC* pDC, CItemView* pView);
    // Fills the path item with this item's outline (rectangles and groups hand theirs on).
    void CopyPathToPolyLine(CPolyLine* pTarget);

    // Selection handles: 1-8 on the frame of the outer bounds, 9 the rotation centre.
    int GetHandleCount() const { return kRotateCentreHandle; }
    CFPoint GetRotateCenter();
    // Makes the point the rotation centre: the stored offset becomes its distance from the
    // outer centre.
    void SetRotateCenter(CFPoint point) { m_ptRotateOffset = point - GetCenter(1); }
    CPoint GetHandlePoint(int nHandle, CItemView* pView);
    // nMode (kHandleMode...): kHandleModeNone tests nothing, kHandleModeFrame the eight frame
    // handles, any other value all nine. kNoHandle when none is hit.
    int HitTestHandle(CPoint point, CItemView* pView, int nMode);
    UINT GetHandleCursor(int nHandle, int nMode) const;
    // The outer bounds after dragging a handle by (dx, dy); not normalized.
    CFRect CalcHandleRect(int nHandle, double dx, double dy, BOOL bProportional);
    void Invalidate(CItemView* pView, BOOL bErase);
    // Repaints the outline DrawTracker draws for the current bounds. Shown or taken away on a
    // painted window, a frame is repainted rather than inverted there: a paint draws a path's
    // frame before the path, and later items over earlier frames, so an inversion over the
    // finished picture would invert the curves where they cross the frame.
    void InvalidateTracker(CItemView* pView);
    void InvalidateHandles(CItemView* pView, BOOL bErase);
    void InvalidateRotateCenter(CItemView* pView);

    // The members; the document model and the view read and write them directly. The 32-bit
    // ones are paired so that no padding lies between members: a drawing holds an item per
    // object, and opening a large one touches every byte of each.
    // 0 after a failed load: the container or layer that loaded the item drops it. Not stored.
    int m_bValid = 1;
    // Unique within a drawing; -1 while the item has none. Not stored.
    int m_nID = -1;
    // The layer item list that holds the item; null while it is in none. Not stored.
    CLayerItemList* m_pGraphes = nullptr;
    POSITION m_posInList = nullptr;
    CLineCharacter m_LineCharacter;
    CFillStruct m_FillStruct;
    // Whether m_rcBounds holds (kBoundsMoved: carried along by moves since it was computed).
    int m_bBoundsValid = 0;
    // The rotation centre is GetCenter(1) plus this offset.
    CFPoint m_ptRotateOffset;
    int m_nType = ITEM_UNKNOWN;
    // Kept by the drawing's selection list. Not stored. Beside the type, which the selection
    // reads to count its kinds as it sets the flag: one memory line per item, not two.
    int m_bSelected = 0;
    // The geometry's bounds without the line width, valid while m_bBoundsValid is set.
    CFRect m_rcBounds;
    // Hung on the item while an envelope is set up; owned, never stored or copied.
    CEnvelopeFrame* m_pEnvelope = nullptr;

protected:
    // Undoes the line width's share of scale factors so that the outer size scales exactly
    // (ScaleFromOrigin and Inflate).
    void CorrectForLineWidth(const CFRect& outer, double& sx, double& sy) const;
    // The handles' frame in client pixels and its middle.
    CRect GetHandleFrame(CItemView* pView, int& cxp, int& cyp);
};

// Which fill kinds paint.
constexpr int FILL_NONE = 0;
constexpr int FILL_EVENODD = 1;
constexpr int FILL_WINDING = 2;
