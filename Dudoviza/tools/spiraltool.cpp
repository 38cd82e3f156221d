/*
 * Turns a drag into a spiral path, with ring count and direction first read from the profile. The
 * release snaps the point, erases the rubber band, builds the box with the modifier keys and adds
 * a Bezier path, unless the drag was flat.
 */
#include "Dudoviza/tools/spiraltool.h"

#include <cerrno>
#include <cstdlib>

#include "Dudoviza/items/gpolyline.h"
#include "Dudoviza/tools/newitemrecord.h"
#include "Dudoviza/tools/shapebox.h"
#include "Dudoviza/tools/tempshapes.h"
#include "Dudoviza/tools/toolview.h"
#include "platform/core/profile.h"

const char kSpiralProfileSection[] = "CSpiralToolPropDlg";
const char kSpiralRingsKey[] = "m_RingNum";
const char kSpiralClockwiseKey[] = "m_bClockwise";

namespace {

const char kProfileFalse[] = "FALSE";

} // namespace

int ParseSpiralRings(const char* pszText)
{
    if (pszText == nullptr)
        return kSpiralRingsDefault;
    char* pEnd = nullptr;
    // strtol sets errno on overflow but does not clear it on success.
    errno = 0;
    const long nValue = std::strtol(pszText, &pEnd, 10);
    // No digits were read, as in "abc"; "12abc" gives 12.
    if (pEnd == pszText)
        return kSpiralRingsDefault;
    if (errno == ERANGE)
        return nValue < 0 ? kSpiralRingsMin : kSpiralRingsMax;
    if (nValue < kSpiralRingsMin)
        return kSpiralRingsMin;
    if (nValue > kSpiralRingsMax)
        return kSpiralRingsMax;
    return static_cast<int>(nValue);
}

CSpiralTool::CSpiralTool() : CBoxDragTool(kShapeSpiral)
{
    const CProfile& profile = platform::AppProfile();
    m_nRings = ParseSpiralRings(profile.GetProfileString(kSpiralProfileSection, kSpiralRingsKey, ""));
    const CString strClockwise = profile.GetProfileString(kSpiralProfileSection, kSpiralClockwiseKey, kProfileFalse);
    // Whatever differs from FALSE counts as clockwise.
    m_bClockwise = strClockwise != kProfileFalse;
}

void CSpiralTool::SetRings(int nRings)
{
    m_nRings = ClampSpiralRings(nRings);
}

CTempBoxFigure* CSpiralTool::NewFigure()
{
    return new CTempSpiral(this, m_nRings, m_bClockwise);
}

void CSpiralTool::OnLButtonUp(CToolView* pView, UINT nFlags, const CPoint& point)
{
    if (!s_bButtonDown || m_pTemp == nullptr) {
        s_bButtonDown = 0;
        CDrawTool::OnLButtonUp(pView, nFlags, point);
        return;
    }
    s_bButtonDown = 0;
    CFPoint q = pView->ClientToDoc(point);
    pView->SnapPoint(q, &q);
    EraseFigure(pView);
    const CShapeBox box = BuildShapeRect(m_bShift, m_bCtrl, s_fptAnchor, q, m_bClockwise);
    // The flat test comes before the box is used, since Shift would widen a drag from (0, 0) to
    // (10, 0) into a square.
    const std::vector<CFPoint> points =
        q.x == s_fptAnchor.x || q.y == s_fptAnchor.y ? std::vector<CFPoint>() : BuildSpiralPoints(box, m_nRings);
    if (!points.empty()) {
        // Five rings give 61 points: one start point and 60 Bezier points, three to a curve.
        auto* pPath = new CPolyLine;
        pPath->m_PointList.AddTail(CPLPoint(points.front(), PL_MOVETO));
        for (size_t i = 1; i < points.size(); ++i)
            pPath->m_PointList.AddTail(CPLPoint(points[i], PL_BEZIERTO));
        AddCreatedItem(pView, pPath);
    }
    CDrawTool::OnLButtonUp(pView, nFlags, point);
}
