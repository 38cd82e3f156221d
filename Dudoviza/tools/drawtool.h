// CDrawTool: the base of the interactive drawing tools. The main frame makes one object of each
// tool class at start-up; each registers itself by its shape id, and the view, keeping no tool
// pointer, finds the tool of the current shape id on every mouse and key event (FindTool).
// Tools share one drag state: the statics of CDragState (dragstate.h), which the items under
// node editing read and write too.
//
// Mouse operations take the view, the mouse flags (MK_* bits) and the point in client pixels;
// key operations the view, the virtual key, the repeat count and the key flags.
#pragma once

#include "Dudoviza/items/dragstate.h"
#include "Dudoviza/tools/mousemoveitem.h"
#include "platform/core/array.h"
#include "platform/core/pointrect.h"
#include "platform/core/types.h"

class CToolView;

// The shape ids the tools register under, and the current-shape values the view sets.
constexpr int kShapeNone = 0; // no tool: the basic shapes and a working block tool
constexpr int kShapeSelect = 1;
constexpr int kShapeNodeEdit = 2;
constexpr int kShapeRectangle = 3; // the view's rectangle command; no tool
constexpr int kShapeText = 4;
constexpr int kShapeLoadBlock = 5;
constexpr int kShapeZoom = 6;
constexpr int kShapeZoomEqual = 7;
constexpr int kShapePolygon = 8;
constexpr int kShapeSpiral = 9;
constexpr int kShapeFreeHand = 10;
constexpr int kShapeMeshFill = 11;

// The program's cursors the tools show.
constexpr UINT kCursorZoomIn = 10011;
constexpr UINT kCursorNodeEdit = 10014;
constexpr UINT kCursorZoomOut = 10036;
constexpr UINT kCursorHand = 155;

class CDrawTool;
using CDrawToolList = CArray<CDrawTool*, CDrawTool*>;

// The rubber-band figures of the polygon and spiral tools follow the tool's Shift and Ctrl
// (CModifierKeys).
class CDrawTool : public CDragState, public CModifierKeys {
public:
    explicit CDrawTool(int nShape);
    virtual ~CDrawTool();
    CDrawTool(const CDrawTool&) = delete;
    CDrawTool& operator=(const CDrawTool&) = delete;

    virtual void OnLButtonDown(CToolView* pView, UINT nFlags, const CPoint& point);
    // Never delivered: the view has no double-click handler.
    virtual void OnLButtonDblClk(CToolView* pView, UINT nFlags, const CPoint& point);
    virtual void OnLButtonUp(CToolView* pView, UINT nFlags, const CPoint& point);
    virtual void OnRButtonDown(CToolView* pView, UINT nFlags, const CPoint& point);
    virtual void OnMouseMove(CToolView* pView, UINT nFlags, const CPoint& point);
    // Only Shift and Ctrl reach the tools.
    virtual void OnKeyDown(CToolView* pView, UINT nChar, UINT nRepCnt, UINT nFlags);
    virtual void OnKeyUp(CToolView* pView, UINT nChar, UINT nRepCnt, UINT nFlags);
    // Empty in every tool and never called.
    virtual void OnToolHook(CToolView* pView);
    virtual void OnCancel(CToolView* pView);

    // The three key flags cleared (the polygon and spiral tools at the start of a drag too).
    void ResetKeys();
    BOOL IsShift() const { return m_bShift; }
    BOOL IsCtrl() const { return m_bCtrl; }
    BOOL IsShiftHeld() const override { return m_bShift; }
    BOOL IsCtrlHeld() const override { return m_bCtrl; }

    // The cursor of the current shape id.
    static void UpdateCursor();
    // The client point converted to document points and snapped as the document's switches
    // say (with the application's snap field); *pClient is the snapped point's client
    // position, or the point itself when nothing snapped. TRUE when something snapped.
    static BOOL SnapClientPoint(CToolView* pView, const CPoint& point, CFPoint* pDoc, CPoint* pClient);

    // Set when a key event changed the Shift or Ctrl state; tools with live feedback clear
    // it after redrawing.
    int m_bKeyChanged = 0;
    int m_bShift = 0;
    int m_bCtrl = 0;
    int m_nShape;

    // Every constructed tool, in construction order (also the search order of FindTool).
    static CDrawToolList s_ToolList;
    static int s_nCurrentShape;
};

// The first tool registered under the shape id; null for kShapeNone and for an id without one.
CDrawTool* FindTool(int nShape);
