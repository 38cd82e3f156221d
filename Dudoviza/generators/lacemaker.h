// CLaceMaker: turns the selected lace unit into a closed lace border around a rectangular
// frame. Every strand (open unit) is repeated at the lace period into one band that runs round
// the frame with mitred corners; every decoration (closed unit) is repeated along the four
// sides, the copies that cross a corner miter cut there and gathered into corner pieces.
//
// The frame is sized next to the selection: it starts at the selection's edge of smaller y
// (after the units were moved by their own height) and extends by the requested height toward
// smaller y, centred on the selection in x; its long side exceeds its short side by a whole
// number of periods.
//
// Decorations are worked in turned coordinates: turned by -45 degrees about the frame's corner
// (L, Bt), the corner miters are axis-parallel lines.
#pragma once

#include <cstdint>

#include "Dudoviza/geometry/fpoint.h"
#include "Dudoviza/geometry/frect.h"
#include "platform/core/types.h"

class CDrawingView;
class CGItem;
class CGroupItem;
class CPolyLine;
class CPolyLineArray;
class CSELECTEDITEMLIST;

// The most points a lace border may have: a frame that would need more is refused before any
// copy is made, since its points could not be held (a width of 99999999999 points asks for
// billions of copies of the unit).
constexpr std::int64_t kLaceMaxPoints = 2000000;

class CLaceMaker {
public:
    // The selection of the view's current drawing is the unit; width and height in points.
    CLaceMaker(CDrawingView* pView, double dWidth, double dHeight);
    // The same over a given selection list.
    CLaceMaker(CSELECTEDITEMLIST* pSelection, double dWidth, double dHeight);
    virtual ~CLaceMaker();
    CLaceMaker(const CLaceMaker&) = delete;
    CLaceMaker& operator=(const CLaceMaker&) = delete;

    // A new path or group item (the caller's), or null: after a message, or silently when the
    // selection yields no figure.
    CGItem* MakeLace();
    // The lace of one item (a nested group for a group); null when none.
    CGItem* MakeLaceOfItem(CGItem* pItem);
    // The free functions with the frame's stored centre, height and modulus.
    BOOL SymmetrizeUnits(CPolyLineArray& units);
    BOOL SnapOpeningsToMultiple(CPolyLineArray& units);
    // The lace pieces of one item's units; null when none.
    CGItem* BuildLace(CPolyLineArray& units);
    // Append the source's points to the destination reflected across the slope -1
    // (respectively +1) line through the turned frame centre. FALSE for a null or shared
    // path item.
    BOOL ReflectAntiDiagonalInto(CPolyLine* pDest, const CPolyLine* pSource) const;
    BOOL ReflectDiagonalInto(CPolyLine* pDest, const CPolyLine* pSource) const;

    // The frame as sized by the last MakeLace: left L, top T, right R, bottom Bt.
    CFRect GetFrame() const { return CFRect(m_dLeft, m_dTop, m_dRight, m_dBottom); }
    double GetPeriod() const { return m_dPeriod; }

private:
    // Steps that measure the units and size the frame; FALSE after a message.
    BOOL MeasureUnits(CPolyLineArray& units);
    // FALSE (after a message) when the requested frame's border would pass kLaceMaxPoints.
    BOOL FrameFitsInMemory(const CPolyLineArray& units) const;
    BOOL FitFrame();
    void PrepareTurn();
    CFPoint Turn(const CFPoint& p) const;
    // FALSE (after a message) when a miter cut leaves nothing of the band.
    BOOL BuildStrand(CPolyLine* pUnit, CGroupItem* pGroup);
    void BuildDecoration(CPolyLine* pUnit, CGroupItem* pGroup);
    void PassToBottomRight(CPolyLine* pCopy, CPolyLine* pBottom);
    void PassToBottomLeft(CPolyLine* pCopy, CPolyLine* pBottom);
    void PassAlongRight(CPolyLine* pCopy, CPolyLine* pRight);
    // The part of a copy on the bottom side's corner at the bottom-right miter.
    void CollectBottomRightCorner(CPolyLine* pCopy);
    // The part of the copy beyond x = X (X the bottom-left or top-right miter) and its
    // reflection into the corner collector.
    void CollectCutAtX(CPolyLine* pCopy, double X, BOOL bAntiDiagonal);
    void CollectWithReflection(const CPolyLine* pPiece, BOOL bAntiDiagonal);
    void AddSideWithMirror(CPolyLine* pSide, BOOL bMirrorY, CGroupItem* pGroup);
    void AddCornerPieces(CGroupItem* pGroup);

    CDrawingView* m_pView = nullptr;
    CSELECTEDITEMLIST* m_pSelection = nullptr;
    double m_dWidth = 0.0;
    double m_dHeight = 0.0;
    CFRect m_rcUnit;
    double m_dPeriod = 0.0;
    double m_dMinOpening = 0.0;
    double m_dLeft = 0.0;
    double m_dRight = 0.0;
    double m_dBottom = 0.0;
    double m_dTop = 0.0;
    CFPoint m_ptTurnedTopRight;
    CFPoint m_ptTurnedBottomRight;
    double m_dDiag = 0.0;
    double m_dS = 0.0;
    CFPoint m_ptCentre;
    CFPoint m_ptTurnedCentre;
    CPolyLine* m_pCorners = nullptr;
    // Set when a band could not be built: the whole lace is abandoned.
    BOOL m_bFailed = FALSE;
};

// A group of no member is deleted (null); of one member it gives way to a copy of the member;
// otherwise the group itself. Null stays null.
CGItem* SimplifyGroup(CGroupItem* pGroup);
