// Envelope distortion: an item bent into the free-form four-sided frame hung on it.
//
// CEnvelope maps the item's bounds at set-up time (the reference rectangle) onto the area of
// the frame: a bilinearly blended Coons patch whose four boundary curves are the frame's sides
// between its four anchor points (the points with a nonzero mark). u runs left to right and v
// from the reference rectangle's top to its bottom; the corners are anchor 0 (u = 0, v = 0),
// anchor 1 (1, 0), anchor 2 (1, 1) and anchor 3 (0, 1), in the order the frame outline visits
// them.
//
// A side is found at a parameter t either by segment count (each segment an equal share of t)
// or, with m_bEven, by arc length. Even lookups search the sides' cumulative lengths and find
// the same segment a walk from the first one would; segments of no length are passed over.
//
// EnvTransItem takes the outline to map from the item's frame (the outline stored when the
// frame was set up), so a distorted item can be distorted again from its original outline
// after its frame was edited.
#pragma once

#include "Dudoviza/geometry/fmatrix.h"
#include "Dudoviza/geometry/fpoint.h"
#include "Dudoviza/geometry/frect.h"
#include "Dudoviza/geometry/segments.h"
#include "platform/core/array.h"
#include "platform/core/types.h"

#include <vector>

class CEnvelopeFrame;
class CGItem;
class CPolyLine;

// The mapping modes of EnvTransPolyLine: Bezier segments refitted through mapped curve points,
// or every point (controls included) mapped as it is.
constexpr int kEnvelopeMapRefit = 0;
constexpr int kEnvelopeMapPoints = 1;

// A reference rectangle narrower or lower than this has no usable u or v.
constexpr double kEnvelopeMinExtent = 1e-6;

// The message shown when a frame's anchors are not usable.
extern const char kEnvelopeAnchorMessage[];

using CCurveSegArray = CArray<CCurveSeg, const CCurveSeg&>;

class CEnvelope {
public:
    CEnvelope();
    CEnvelope(const CEnvelope&) = delete;
    CEnvelope& operator=(const CEnvelope&) = delete;

    // Builds the sides (and with m_bEven their lengths) from the frame; set m_bEven first.
    // FALSE, after the anchor message, when the outline does not start at an anchor moveto,
    // has other than four anchors or is not one figure of whole segments; FALSE without a
    // message when the frame's transform cannot be inverted or the reference rectangle is
    // degenerate (below kEnvelopeMinExtent either way).
    BOOL SetFrame(CEnvelopeFrame* pFrame);
    // The patch point; u and v are expected in [0, 1].
    CFPoint PatchPoint(double u, double v) const;
    // A point of the reference rectangle's plane to the patch.
    CFPoint MapPoint(CFPoint p) const;

    CCurveSegArray m_LeftSide;
    CCurveSegArray m_TopSide;
    CCurveSegArray m_RightSide;
    CCurveSegArray m_BottomSide;
    CFRect m_rcRef;
    BYTE m_bEven = FALSE;
    double m_dLeftLen = 0.0;
    double m_dTopLen = 0.0;
    double m_dRightLen = 0.0;
    double m_dBottomLen = 0.0;

    // Which segment of a side, and where on it, t falls (exposed for the side tests).
    enum Side { kLeft = 0, kTop = 1, kRight = 2, kBottom = 3 };
    void LocateOnSide(int nSide, double t, int& nSegment, double& s) const;
    CFPoint SidePoint(int nSide, double t) const;

private:
    // Per side: the indexes of the segments with a length and the lengths summed up to and
    // including each of them, for the even lookup.
    struct CSideIndex {
        std::vector<int> segments;
        std::vector<double> lengths;
        std::vector<double> ends;
    };

    const CCurveSegArray& SideOf(int nSide) const;
    double LengthOf(int nSide) const;
    void MeasureSides();
    void LocateEven(int nSide, double t, int& nSegment, double& s) const;

    CSideIndex m_Index[4];
    CFPoint m_P0, m_P1, m_P2, m_P3;
};

// Maps the path item's points in place (see the modes above). With bKeepLines FALSE straight
// segments become Beziers first, so that they bend with the envelope.
void EnvTransPolyLine(CPolyLine* pPolyLine, CEnvelope* pEnvelope, BOOL bKeepLines, int nMode);

// The distorted item: text as it is; a group with every member replaced by its own
// distortion (the group itself returned); any other item a new path item made from its
// frame's stored outline, mapped, then transformed by matrix, with the item's fill and line,
// and the item's frame handed over to it. The given item is left for the caller to replace
// and keep. Null for an item without a frame.
CGItem* EnvTransItem(CGItem* pItem, const CFMatrix& matrix, CEnvelope* pEnvelope, BOOL bKeepLines, int nMode);
