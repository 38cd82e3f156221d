// CCurveRelief: the curve relief engine. Shade lines (a group of path items, usually parallel
// lines) are raised where they run inside closed relief outlines: every inside run is lifted
// by the relief height along a direction and joined back to the unlifted line by two S-shaped
// Bezier ramps, or (custom-curve mode) replaced by one Bezier bump.
//
// Three steps: SplitCurves (once per picked shade) takes the outlines over and inserts a
// marked point into the shade wherever it crosses an outline; Prepare (every refresh) reads the
// settings again and forgets the shift vectors of the last pass; ReliefItem (every refresh)
// rebuilds the inside runs of a fresh copy of the split shade, so that the marks of the split
// shade are never used up.
//
// The engine asks its owner (the panel) for every setting through CCurveReliefOwner, so that
// it can run without a window.
#pragma once

#include <memory>
#include <vector>

#include "Dudoviza/geometry/fpoint.h"
#include "Dudoviza/geometry/frect.h"
#include "Dudoviza/geometry/fvector.h"
#include "Dudoviza/items/polylinearray.h"
#include "platform/core/array.h"
#include "platform/core/types.h"

class CGItem;
class CPLPointList;
class CPolyLine;

// The slope sliders run from 1 (a long, flat ramp) to 90 (a wall along the shift).
constexpr int kReliefSlopeMin = 1;
constexpr int kReliefSlopeMax = 90;

// What the engine reads from its owner at every Prepare.
struct CCurveReliefParams {
    // The relief height in points.
    double dHeight = 0.0;
    // "Default" direction: each outline's direction comes from the first run inside it.
    BOOL bRadioSystem = TRUE;
    // Custom-curve mode: one Bezier bump per inside run.
    BOOL bCustomCurve = FALSE;
    // The "Custom" direction in degrees, shared by every outline.
    double fDirection = 0.0;
    // "Default" directions point to increasing y (else to decreasing y).
    BOOL bUpward = FALSE;
    // The number of shade path items (the progress bar's total).
    int nShadeCount = 0;
    int nSlope1 = kReliefSlopeMax;
    int nSlope2 = kReliefSlopeMax;
};

class CCurveReliefOwner {
public:
    // FALSE when no settings can be given (the engine then does nothing).
    virtual BOOL GetReliefParams(CCurveReliefParams& params) const = 0;

protected:
    ~CCurveReliefOwner() = default;
};

// The shift of one outline for one relieve pass.
class CShiftParam {
public:
    int m_bValid = 0;
    CFVector m_vDirection;
    double m_dShiftX = 0.0;
    double m_dShiftY = 0.0;

    CFVector Shift() const { return CFVector(m_dShiftX, m_dShiftY); }
};
using CShiftParamArr = CArray<CShiftParam>;

class CCurveRelief {
public:
    explicit CCurveRelief(CCurveReliefOwner* pDlg);
    // Frees only its own arrays: the owner frees the outlines (FreeOutlines) first.
    ~CCurveRelief() = default;
    CCurveRelief(const CCurveRelief&) = delete;
    CCurveRelief& operator=(const CCurveRelief&) = delete;

    // FALSE without an owner or settings; otherwise the settings are read and every shift
    // forgotten.
    BOOL Prepare();
    // The outlines pass to the engine (the caller's array is emptied of them; the previous
    // outlines are freed); then every shade path item is split at its crossings with them.
    // The shade is a group of path items or of such groups.
    void SplitCurves(CGItem* pShadeGroup, CPolyLineArray& outlines);
    // The runs of the split path item (or of every path item in the group) that lie inside
    // the outlines are rebuilt. FALSE for a null item.
    BOOL ReliefItem(CGItem* pItem);
    void FreeOutlines();
    const CPolyLineArray& GetOutlines() const { return m_Outlines; }
    const CShiftParamArr& GetShiftParams() const { return m_ShiftParams; }

    // One outline segment as the split reads it, with its bounds.
    struct OutlineSegment {
        BOOL bBezier = FALSE;
        CFPoint p[4];
        CFRect bounds;
    };
    // One outline with its closed flag, its points for the inside test and its segments.
    struct OutlineData {
        CFRect bounds;
        BOOL bClosed = FALSE;
        CArray<CPLPoint> points;
        std::vector<OutlineSegment> segments;
    };

private:
    void IndexOutlines();
    void SplitMember(CGItem* pItem);
    void SplitPolyLine(CPolyLine* pPath);
    // The outline segments whose bounds meet the segment being split, so each split reads only those.
    std::vector<const OutlineSegment*> SegmentsNearSegment() const;
    void SplitLine(const CFPoint& P0, const CFPoint& P1, CPLPointList& list, POSITION posEnd);
    void SplitBezier(const CFPoint& P0, const CFPoint& C1, const CFPoint& C2, const CFPoint& P3, CPLPointList& list,
                     POSITION posC1, POSITION posC2, POSITION posEnd);
    void ReliefPolyLine(CPolyLine* pPath);
    void ReliefFigure(CPolyLine* pPath);
    // The run from pos, when inside the outlines, shifted up to posEnd.
    void ShiftRunIfInside(CPLPointList& list, POSITION posStart, POSITION posEnd);
    BOOL RunInside(const CPLPointList& list, POSITION posStart, int& nIndex) const;
    BOOL RunMidPoint(const CPLPointList& list, POSITION pos, CFPoint& mid) const;
    BOOL IsInsideOutlines(const CFPoint& point, int& nIndex) const;
    void ShiftRun(CPLPointList& list, POSITION posA, POSITION posC, int nIndex);
    void CurveRun(CPLPointList& list, POSITION posA, POSITION posC, const CFVector& e1, const CFVector& e2);
    const CShiftParam& ShiftFor(int nIndex, const CFPoint& A, const CFPoint& B, const CFPoint& C, const CFPoint& D);

    CCurveReliefOwner* m_pDlg = nullptr;
    CPolyLineArray m_Outlines;
    CFRect m_rcSegment;
    CFRect m_rcItem;
    CShiftParamArr m_ShiftParams;
    int m_nSlope1 = kReliefSlopeMax;
    int m_nSlope2 = kReliefSlopeMax;
    CCurveReliefParams m_Params;
    CFRect m_rcUnion;
    std::vector<std::unique_ptr<OutlineData>> m_OutlineData;
    int m_nMember = 0;
};

// The parameter of x along p0 -> p1, measured on the axis along which the segment extends
// more; 0 for a segment without length.
double ReliefSegmentParam(const CFPoint& p0, const CFPoint& p1, const CFPoint& x);
