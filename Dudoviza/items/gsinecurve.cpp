/*
 * Keeps a sine wave as amplitude, wave length, phase and length in a local frame, where it runs
 * along the x axis from 0, plus a matrix that places this frame in the document. Moving, turning
 * and scaling change the matrix alone; dragging an end handle also changes phase and length.
 * Drawing and GetPath size a buffer with GetOutlineCapacity and let BuildBezierPoints fill it,
 * which may rewrite the stored values into their normal form on the way. GetDistance and the
 * handle drags go from document to local through ToLocal, then back onto the wave through
 * WavePoint.
 */
#include "Dudoviza/items/gsinecurve.h"

#include "Dudoviza/geometry/distances.h"
#include "Dudoviza/geometry/lines.h"
#include "Dudoviza/geometry/path.h"
#include "Dudoviza/geometry/sinewave.h"
#include "Dudoviza/items/dragstate.h"
#include "Dudoviza/items/itemview.h"
#include "Dudoviza/items/layeritemlist.h"
#include "Dudoviza/items/nodemark.h"
#include "Dudoviza/items/placement.h"
#include "platform/core/archive.h"
#include "platform/core/debug.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdidefs.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

IMPLEMENT_SERIAL(CSineCurve, CGItem, 1)

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2.0 * std::numbers::pi;
// The shortest wave length the outline can be built for.
constexpr double kMinWaveLength = 0.0001;
// The placement's inverse is refused below this determinant, as the kernel's inverse does.
constexpr double kMinDeterminant = 1e-9;

// The translation by (x, 0) of the local frame.
CFMatrix LocalShift(double x)
{
    return CFMatrix(1.0, 0.0, x, 0.0, 1.0, 0.0);
}

double ClientDistance(CPoint p, CPoint q)
{
    return PointDistanceInt(p.x, p.y, q.x, q.y);
}

} // namespace

CSineCurve::CSineCurve() : m_dLength(kPi)
{
    m_nType = ITEM_SINECURVE;
}

// Negative amplitude or length is accepted and folded away by Normalize. The wave length must
// exceed kMinWaveLength, which is only asserted.
CSineCurve::CSineCurve(double dAmplitude, double dWaveLength, double dPhase, double dLength)
    : m_dAmplitude(dAmplitude), m_dWaveLength(dWaveLength), m_dPhase(dPhase), m_dLength(dLength)
{
    m_nType = ITEM_SINECURVE;
    Normalize();
}

CSineCurve::CSineCurve(const CSineCurve& other) : CGItem()
{
    Copy(other);
}

void CSineCurve::Copy(const CSineCurve& other)
{
    CopyFrom(other);
    m_Matrix = other.m_Matrix;
    m_dAmplitude = other.m_dAmplitude;
    m_dWaveLength = other.m_dWaveLength;
    m_dPhase = other.m_dPhase;
    m_dLength = other.m_dLength;
    m_nType = other.m_nType;
    m_bBoundsValid = other.m_bBoundsValid;
}

// Brings the values to length >= 0, amplitude >= 0 and phase in [0, 2 pi) without moving the
// curve. An amplitude of -2 with phase 1.5 pi becomes 2 with 2.5 pi, then 0.5 pi. The wave length
// has to be usable beforehand, so callers that cannot be sure of it test HasDrawableWave first.
void CSineCurve::Normalize()
{
    if (m_dLength < 0.0) {
        // The wave runs the other way along the local x axis: mirror the local frame, so that
        // every point stays where it is in the document.
        m_Matrix = m_Matrix * CFMatrix(-1.0, 0.0, 0.0, 0.0, 1.0, 0.0);
        m_dLength = -m_dLength;
        // With x' = -x, A sin(kx + p) equals -A sin(kx' - p), so amplitude and phase both change
        // sign along with the axis. The negative amplitude this may leave is dealt with below.
        m_dAmplitude = -m_dAmplitude;
        m_dPhase = -m_dPhase;
    }
    ASSERT(m_dLength >= 0.0);
    ASSERT(m_dWaveLength > kMinWaveLength);
    if (m_dAmplitude < 0.0) {
        m_dAmplitude = -m_dAmplitude;
        m_dPhase += kPi;
    }
    if (std::isfinite(m_dPhase)) {
        // floor, unlike trunc, also lifts negative phases into range: -0.5 pi gives floor(-0.25) =
        // -1 and so 1.5 pi.
        m_dPhase -= kTwoPi * std::floor(m_dPhase / kTwoPi);
        // Rounding may leave the phase on the end of its range.
        if (m_dPhase >= kTwoPi)
            m_dPhase = 0.0;
    }
    ASSERT(m_dPhase >= 0.0);
}

double CSineCurve::GetYAt(double x) const
{
    const double P = m_dWaveLength;
    // Whole waves are taken off x before the sine, which keeps its argument small far along the
    // curve: with P = 10, x = 23 is evaluated as 3. x is not limited to the curve's run, and the
    // handle drags rely on that to go beyond the ends.
    return m_dAmplitude * std::sin(kTwoPi * (x - P * std::trunc(x / P)) / P + m_dPhase);
}

CFPoint CSineCurve::WavePoint(double x) const
{
    return m_Matrix.TransformPoint(CFPoint(x, GetYAt(x)));
}

// Returns FALSE and leaves local untouched when the placement is too flat to invert. The negated
// comparison also refuses a NaN determinant.
BOOL CSineCurve::ToLocal(CFPoint point, CFPoint& local) const
{
    if (!(std::fabs(m_Matrix.a * m_Matrix.d - m_Matrix.c * m_Matrix.b) >= kMinDeterminant))
        return FALSE;
    CFMatrix inverse;
    m_Matrix.GetInverse(inverse);
    local = inverse.TransformPoint(point);
    return TRUE;
}

BOOL CSineCurve::HasFiniteValues() const
{
    const double values[] = {m_dAmplitude, m_dWaveLength, m_dPhase, m_dLength,
                             m_Matrix.a, m_Matrix.b, m_Matrix.tx, m_Matrix.c, m_Matrix.d, m_Matrix.ty};
    return std::all_of(std::begin(values), std::end(values), [](double v) { return std::isfinite(v); });
}

BOOL CSineCurve::HasDrawableWave() const
{
    // fabs is needed because the length may still be negative before Normalize. The limit on the
    // number of waves also bounds the buffer size that GetOutlineCapacity derives from the same
    // quotient.
    return HasFiniteValues() && m_dWaveLength > kMinWaveLength && std::fabs(m_dLength) / m_dWaveLength <= kMaxSineWaves;
}

int CSineCurve::GetOutlineCapacity() const
{
    if (!HasDrawableWave())
        return 0;
    // Seven points for each wave begun, with a wave to spare: length 25 and wave length 10 give
    // trunc(3.5) + 1 = 4, hence 28 points. Normalize does not alter the result, so it may be asked
    // for before BuildBezierPoints runs.
    return 7 * (static_cast<int>(std::trunc(std::fabs(m_dLength) / m_dWaveLength + 1.0)) + 1);
}

// Fills pPoints with the outline in document coordinates. nCount stays 0 for an undrawable or
// zero-length wave, and pPoints is then not touched, so an empty buffer is acceptable there.
void CSineCurve::BuildBezierPoints(CFPoint* pPoints, int nCapacity, int& nCount)
{
    nCount = 0;
    if (!HasDrawableWave())
        return;
    Normalize();
    // The wave builder needs a run to build; a handle dropped on the other leaves none.
    if (!(m_dLength > 0.0))
        return;
    SineWaveToBeziers(m_dPhase, m_dWaveLength, m_dLength, pPoints, nCapacity, nCount);
    ASSERT(nCount <= nCapacity);
    // The builder is given no amplitude; the local heights are multiplied by it here, before the
    // placement is applied.
    for (int i = 0; i < nCount; ++i)
        pPoints[i] = m_Matrix.TransformPoint(CFPoint(pPoints[i].x, pPoints[i].y * m_dAmplitude));
}

void CSineCurve::Serialize(CArchive& ar)
{
    CGItem::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_dAmplitude << m_dWaveLength << m_dPhase << m_dLength << m_Matrix;
        return;
    }
    // The order must match the storing branch. Values are taken as stored, without Normalize; a
    // curve with too many waves still loads but has no outline.
    ar >> m_dAmplitude >> m_dWaveLength >> m_dPhase >> m_dLength >> m_Matrix;
    // Every use of the wave divides by its length and sizes its outline by length / wave
    // length: a curve without a usable wave length cannot be restored.
    if (!HasFiniteValues() || !(m_dWaveLength > kMinWaveLength)) {
        TRACE("CSineCurve: stored wave unusable, the curve is dropped\n");
        m_bValid = 0;
    }
}

CGItem* CSineCurve::Clone(int nFlag)
{
    ASSERT(nFlag == 1);
    return new CSineCurve(*this);
}

void CSineCurve::Offset(double dx, double dy)
{
    // A shift leaves the shape alone, so the bounds can move along with it; the other placement
    // changes have to invalidate them.
    OffsetPlacement(m_Matrix, dx, dy);
    OffsetBounds(dx, dy);
}

// The matrix can hold a turn, so the item changes in place and returns itself. A container
// comparing the result with the member, as CGroupItem does, then sees that nothing has to be
// replaced.
CGItem* CSineCurve::Rotate(CFPoint centre, double angle)
{
    RotatePlacement(m_Matrix, centre, angle);
    InvalidateBounds();
    return this;
}

CGItem* CSineCurve::RotateCS(CFPoint centre, CFComplex cs)
{
    RotatePlacementCS(m_Matrix, centre, cs);
    InvalidateBounds();
    return this;
}

void CSineCurve::Scale(double sx, double sy)
{
    // The centre is taken from the current placement, before it is scaled and the bounds are
    // invalidated.
    ScalePlacement(m_Matrix, GetCenter(1), sx, sy);
    InvalidateBounds();
}

CGItem* CSineCurve::AxisScaleCS(CFPoint centre, CFComplex direction, double factor)
{
    AxisScalePlacementCS(m_Matrix, centre, direction, factor);
    InvalidateBounds();
    return this;
}

CGItem* CSineCurve::AxisScale(CFPoint centre, double angle, double factor)
{
    AxisScalePlacement(m_Matrix, centre, angle, factor);
    InvalidateBounds();
    return this;
}

CGItem* CSineCurve::Transform(const CFMatrix& matrix)
{
    TransformPlacement(m_Matrix, matrix);
    InvalidateBounds();
    return this;
}

// Bounds the whole band from -A to A rather than the curve itself, so the box may be larger than
// the wave: half a wave at phase 0 stays on one side of the axis, yet both sides are included. All
// four corners are needed because under a turn or skew any of them may stick out.
void CSineCurve::RecalcBoundRect()
{
    const double A = m_dAmplitude, L = m_dLength;
    m_rcBounds.SetRectPoints(m_Matrix.TransformPoint(CFPoint(0.0, -A)), m_Matrix.TransformPoint(CFPoint(L, A)));
    const CFPoint p3 = m_Matrix.TransformPoint(CFPoint(0.0, A));
    const CFPoint p4 = m_Matrix.TransformPoint(CFPoint(L, -A));
    m_rcBounds.IncludePoint(p3.x, p3.y);
    m_rcBounds.IncludePoint(p4.x, p4.y);
    m_bBoundsValid = 1;
}

void CSineCurve::GetPath(CPath& path)
{
    std::vector<CFPoint> points(static_cast<size_t>(GetOutlineCapacity()));
    int nCount = 0;
    BuildBezierPoints(points.data(), static_cast<int>(points.size()), nCount);
    if (nCount < 1)
        return;
    CFigure figure;
    figure.m_PointArray.SetSize(nCount);
    figure.m_PointArray[0] = CPLPoint(points[0], PL_MOVETO);
    // Control points and segment ends alike are stored as PL_BEZIERTO; only their order tells them
    // apart.
    for (int i = 1; i < nCount; ++i)
        figure.m_PointArray[i] = CPLPoint(points[i], PL_BEZIERTO);
    path.m_FigureArray.Add(figure);
}

// matrix works on document coordinates, after the item's own placement. The outline is left as the
// device context's current path for the caller to stroke or fill; without any points that path is
// empty and the result is still TRUE.
BOOL CSineCurve::DrawPathMatrix(CDC* pDC, CItemView* pView, const CFMatrix& matrix)
{
    std::vector<CFPoint> points(static_cast<size_t>(GetOutlineCapacity()));
    int nCount = 0;
    BuildBezierPoints(points.data(), static_cast<int>(points.size()), nCount);
    std::vector<POINT> logical(static_cast<size_t>(nCount));
    for (int i = 0; i < nCount; ++i)
        logical[i] = pView->DocToLogical(matrix.TransformPoint(points[i]));
    pDC->BeginPath();
    if (nCount > 0)
        pDC->PolyBezier(logical.data(), nCount);
    pDC->EndPath();
    return TRUE;
}

BOOL CSineCurve::DrawPath(CDC* pDC, CItemView* pView)
{
    // Normalize asserts a usable wave length, hence the test. It must come before the length
    // check, which would otherwise turn away a curve whose length is merely negative.
    if (HasDrawableWave())
        Normalize();
    if (!(m_dLength > 0.0))
        return FALSE;
    return DrawPathMatrix(pDC, pView, CFMatrix());
}

// An estimate from two points of the wave: the one at the same local x, and the nearest one at the
// same local height. Both are measured in the document, so the placement's scaling counts. A point
// outside the band is no hit, however close it is to a crest.
double CSineCurve::GetDistance(CFPoint point)
{
    CFPoint local;
    if (!ToLocal(point, local))
        return kNoHitDistance;
    const double A = m_dAmplitude, P = m_dWaveLength, L = m_dLength;
    // Only points strictly inside the band reach asin with an argument inside (-1, 1).
    if (PointRectOutcode(CFRect(0.0, -A, L, A), local) != 0)
        return kNoHitDistance;
    const CFPoint above = WavePoint(local.x);
    const double alpha = std::asin(local.y / A);
    // t1 and t2 are where, as fractions of a wave, the rising and the falling flank reach the
    // point's height. With A = 2, P = 8, phase 0 and local point (3, 1), alpha is pi/6, so t1 =
    // 1/12 and t2 = 5/12. Rounding to the nearest whole wave gives x1 = 0.67 and x2 = 3.33, and x2
    // is taken.
    const double t1 = (alpha - m_dPhase) / kTwoPi;
    const double t2 = (kPi - alpha - m_dPhase) / kTwoPi;
    const double x1 = std::floor(local.x / P - t1 + 0.5) * P + P * t1;
    const double x2 = std::floor(local.x / P - t2 + 0.5) * P + P * t2;
    const double x = std::fabs(x1 - local.x) < std::fabs(x2 - local.x) ? x1 : x2;
    const CFPoint level = WavePoint(x);
    return std::min(PointDistance(point, above), PointDistance(point, level));
}

// Snaps to the two ends and to the crests, troughs and axis crossings. Without a candidate nearer
// than nMaxPixels, *pOut is the given point and the result is kNoHitDistance.
double CSineCurve::GetNearestPoint(CItemView* pView, CFPoint point, CFPoint* pOut, unsigned int nMaxPixels)
{
    const double zoom = pView->GetViewZoom().m_dZoom;
    const double snap = static_cast<double>(nMaxPixels);
    double best = kNoHitDistance;
    CFPoint found = point;
    BOOL bFound = FALSE;
    const auto consider = [&](CFPoint candidate) {
        const double d = PointDistance(candidate, point);
        // Document distance times zoom is compared with the pixel limit. The strict test lets the
        // earlier candidate win a tie, so an end goes before a quarter point at the same place.
        if (d < best && snap > d * zoom) {
            best = d;
            found = candidate;
            bFound = TRUE;
        }
    };
    const double A = m_dAmplitude, P = m_dWaveLength, L = m_dLength;
    consider(WavePoint(0.0));
    consider(WavePoint(L));
    // The quarter-period points exist only on a wave that has an outline, which also bounds
    // their count.
    if (HasDrawableWave()) {
        // i counts quarter waves from phase angle 0; the limits keep x within 0 to L. With phase
        // 0, P = 8 and L = 10, i runs from 0 to 5, giving x = 0, 2, 4, 6, 8, 10 and heights 0, A,
        // 0, -A, 0, A.
        const double first = std::ceil(2.0 * m_dPhase / kPi);
        const double last = std::floor(4.0 * L / P + 2.0 * m_dPhase / kPi);
        for (double i = first; i <= last; i += 1.0) {
            const double x = (i / 4.0 - m_dPhase / kTwoPi) * P;
            const int quarter = static_cast<int>(i - 4.0 * std::floor(i / 4.0));
            const double y = quarter == 1 ? A : (quarter == 3 ? -A : 0.0);
            consider(m_Matrix.TransformPoint(CFPoint(x, y)));
        }
    }
    *pOut = found;
    return bFound ? best : kNoHitDistance;
}

void CSineCurve::DrawEditHandles(CDC* pDC, CItemView* pView)
{
    const CPoint start = pView->DocToClient(WavePoint(0.0));
    const CPoint end = pView->DocToClient(WavePoint(m_dLength));
    DrawNodeMark(pDC, start.x, start.y, FALSE);
    DrawNodeMark(pDC, end.x, end.y, FALSE);
}

void CSineCurve::DrawActiveHandle(CDC* pDC, CItemView* pView)
{
    const int nActive = pView->DragState().m_nActiveHandle;
    if (nActive != kSineHandleStart && nActive != kSineHandleEnd)
        return;
    const CPoint q = pView->DocToClient(WavePoint(nActive == kSineHandleStart ? 0.0 : m_dLength));
    DrawFilledHandleBox(pDC, q.x, q.y);
}

// Picks a handle or starts dragging the one already active. While a handle is active only a press
// on that same handle starts a drag; a press elsewhere, with no drag mode set, gives the handle
// up.
void CSineCurve::OnEditLButtonDown(CItemView* pView, UINT /*nFlags*/, CPoint point)
{
    CFPoint local;
    // The point is irrelevant: this only checks that the placement can be inverted, so that the
    // later ToLocal call, whose result is ignored, does fill local.
    if (!ToLocal(CFPoint(), local))
        return;
    const CFPoint p = pView->ClientToDoc(point);
    const CPoint start = pView->DocToClient(WavePoint(0.0));
    const CPoint end = pView->DocToClient(WavePoint(m_dLength));
    int& nActive = pView->DragState().m_nActiveHandle;
    int& nDragMode = pView->DragState().s_nDragMode;
    if (nActive != kSineHandleNone) {
        if (ClientDistance(point, nActive == kSineHandleStart ? start : end) < kHandleReach)
            nDragMode = kNodeDragHandle;
    } else {
        double best = kNoHitDistance;
        const double dStart = ClientDistance(point, start);
        if (dStart < kHandleReach) {
            nActive = kSineHandleStart;
            best = dStart;
        }
        // An equal distance keeps the start handle.
        const double dEnd = ClientDistance(point, end);
        if (dEnd < kHandleReach && dEnd < best)
            nActive = kSineHandleEnd;
        if (nActive != kSineHandleNone)
            nDragMode = kNodeDragHandle;
    }
    if (nDragMode == kNodeDragHandle) {
        CFPoint near;
        GetNearestPoint(pView, p, &near, pView->GetSnapDistance());
        // Only the local x of the snapped point is kept, which puts the anchor on the wave itself.
        ToLocal(near, local);
        const CFPoint node = WavePoint(local.x);
        pView->DragState().s_fptAnchor = node;
        pView->DragState().s_fptLastSnapped = node;
        const CPoint q = pView->DocToClient(node);
        pView->DragState().s_ptAnchorClient = q;
        // The first mouse move draws its mark here before it draws one at the new place.
        pView->DragState().s_ptTrackClient = q;
    }
    if (nDragMode == kNodeDragNone)
        nActive = kSineHandleNone;
}

// Moves only the mark along the wave; the curve keeps its values until the button is released.
void CSineCurve::OnEditMouseMove(CItemView* pView, UINT nFlags, CPoint point)
{
    CFPoint local;
    if (!ToLocal(CFPoint(), local))
        return;
    if (pView->DragState().s_nDragMode != kNodeDragHandle || !(nFlags & kLeftButton))
        return;
    CDC* pDC = pView->GetViewDC();
    // Under this mode a second drawing at the same place restores the pixels. The mark is
    // therefore drawn at its old position to erase it, then at the new one; mark refers to the
    // drag state, so the next move finds the position to erase.
    const int nOldRop = pDC->SetROP2(R2_NOTXORPEN);
    CPoint& mark = pView->DragState().s_ptTrackClient;
    DrawNodeMark(pDC, mark.x, mark.y, FALSE);
    DrawFilledHandleBox(pDC, mark.x, mark.y);
    CFPoint snapped;
    pView->SnapPoint(pView->ClientToDoc(point), &snapped);
    ToLocal(snapped, local);
    const CFPoint node = WavePoint(local.x);
    pView->DragState().s_fptAnchor = node;
    mark = pView->DocToClient(node);
    DrawNodeMark(pDC, mark.x, mark.y, FALSE);
    DrawFilledHandleBox(pDC, mark.x, mark.y);
    pDC->SetROP2(nOldRop);
    pView->ReleaseViewDC(pDC);
}

void CSineCurve::OnEditLButtonUp(CItemView* pView, UINT /*nFlags*/, CPoint point)
{
    CFPoint local;
    if (!ToLocal(CFPoint(), local))
        return;
    if (pView->DragState().s_nDragMode != kNodeDragHandle)
        return;
    CFPoint snapped;
    pView->SnapPoint(pView->ClientToDoc(point), &snapped);
    ToLocal(snapped, local);
    const double x = local.x;
    const CFMatrix oldMatrix = m_Matrix;
    const double dOldPhase = m_dPhase, dOldLength = m_dLength;
    // Repaints the area of the old shape; the call after the change covers the new one. Both are
    // needed, since the curve may shrink or move.
    Invalidate(pView, TRUE);
    const int nActive = pView->DragState().m_nActiveHandle;
    ASSERT(nActive != kSineHandleNone);
    const double P = m_dWaveLength;
    // The wave keeps its course in the document: moving the start along it shifts the local
    // frame by x and the phase by as much of the wave.
    if (nActive == kSineHandleStart) {
        if (x <= m_dLength) {
            // With P = 8, length 16 and phase 0, a start moved to x = 2 gets phase pi/2, length 14
            // and a frame shifted by 2. The new local 0 then has height A, as the old wave had at
            // x = 2.
            m_dPhase += kTwoPi * x / P;
            m_dLength -= x;
            m_Matrix = m_Matrix * LocalShift(x);
        } else {
            // The start dragged past the end: the wave now runs from the old end to x.
            m_dPhase += kTwoPi * m_dLength / P;
            m_Matrix = m_Matrix * LocalShift(m_dLength);
            // Set last, because the phase and the shift above need the old length. A start dragged
            // to 20 on a length of 16 leaves a run of 4 beginning at the old end.
            m_dLength = x - m_dLength;
        }
    } else if (nActive == kSineHandleEnd) {
        if (x > 0.0) {
            m_dLength = x;
        } else {
            // The end dragged back past the start: the wave runs from x to the old start.
            m_dPhase += kTwoPi * x / P;
            m_dLength = -x;
            m_Matrix = m_Matrix * LocalShift(x);
        }
    }
    Normalize();
    InvalidateBounds();
    Invalidate(pView, TRUE);
    // Node editing takes its items from a drawing, whose history takes the record.
    if (m_pGraphes != nullptr)
        m_pGraphes->AddSineShapeUndo(this, oldMatrix, dOldPhase, dOldLength);
}
