/*
 * Builds the wall as a group of polylines from a stream of random numbers. The courses are made
 * first, since the joints take their end points back out of the finished courses. The caller
 * receives a group made with new, which nothing here deletes.
 */
#include "Dudoviza/generators/wall.h"

#include "Dudoviza/geometry/fpoint.h"
#include "Dudoviza/items/gpolyline.h"
#include "Dudoviza/items/groupitem.h"

namespace {

constexpr double kWallRandomRange = 32767.0;

// The integer arithmetic is deliberate: the level is an int product divided as a double,
// and half the spacing is the integer 7.
CPolyLine* MakeCourse(int i, platform::CRandom15& random)
{
    constexpr int W = kWallSpacing;
    constexpr int H = kWallBandHeight;
    auto* pCourse = new CPolyLine;
    int level = int(random.Next() * H / kWallRandomRange);
    pCourse->m_PointList.AddTail(CPLPoint(CFPoint(0, i * W + level), PL_MOVETO));
    for (int j = 1; j < kWallPointsPerCourse; ++j) {
        // The shift runs from -7 to 0 for fractions 0 to 1, so neighbouring points stay at least 8
        // apart and x keeps rising.
        const int x = j * W + int(random.Next() / kWallRandomRange * W * 0.5) - W / 2;
        // Equal parity draws between the old level and H, unequal between 0 and the old level: at
        // fraction 0.5, 4 goes to 7, then 7 to 3.
        if (i % 2 == j % 2)
            level = int(random.Next() / kWallRandomRange * (H - level) + level);
        else
            level = int(random.Next() / kWallRandomRange * level);
        pCourse->m_PointList.AddTail(CPLPoint(CFPoint(x, i * W + level), PL_LINETO));
    }
    return pCourse;
}

CFPoint CoursePoint(CGroupItem& wall, int nCourse, int nPoint)
{
    // The cast holds because the courses fill indexes 0 to 19.
    auto* pCourse = static_cast<CPolyLine*>(wall.GetItemAt(wall.FindChildIndex(nCourse)).m_pItem);
    return pCourse->m_PointList.GetAt(pCourse->m_PointList.FindIndex(nPoint));
}

CGroupItem* MakeJoints(CGroupItem& wall)
{
    auto* pJoints = new CGroupItem;
    for (int i = 0; i + 1 < kWallCourses; ++i) {
        for (int k = 0; k < kWallPointsPerCourse / 2; ++k) {
            // Odd courses start at point 1; the largest index is 2 * 9 + 1 = 19, the last point.
            const int index = 2 * k + (i % 2);
            auto* pJoint = new CPolyLine;
            pJoint->m_PointList.AddTail(CPLPoint(CoursePoint(wall, i, index), PL_MOVETO));
            pJoint->m_PointList.AddTail(CPLPoint(CoursePoint(wall, i + 1, index), PL_LINETO));
            pJoints->AddItem(CGExtItem(pJoint));
        }
    }
    return pJoints;
}

} // namespace

CTexture::~CTexture() = default;

CGroupItem* CTexture::MakeWall()
{
    platform::CRandom15 random = platform::CRandom15::FromClock();
    return MakeWall(random);
}

CGroupItem* CTexture::MakeWall(platform::CRandom15& random)
{
    auto* pWall = new CGroupItem;
    for (int i = 0; i < kWallCourses; ++i)
        pWall->AddItem(CGExtItem(MakeCourse(i, random)));
    pWall->AddItem(CGExtItem(MakeJoints(*pWall)));
    return pWall;
}
