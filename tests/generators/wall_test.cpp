/*
 * Checks the wall texture's geometry and its dependence on the random seed. A wall is built from a
 * seeded generator and flattened into vectors of items and points, so that courses and joints can
 * be compared by index. The courses come first among the wall's children and a nested group of
 * joints comes last, an order the index arithmetic relies on.
 */
#include "Dudoviza/generators/wall.h"
#include "Dudoviza/items/gpolyline.h"
#include "Dudoviza/items/groupitem.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

std::vector<CGItem*> WallChildren(CGroupItem& group)
{
    std::vector<CGItem*> items;
    // GetNext moves pos on, so the loop header has no step of its own.
    for (POSITION pos = group.GetHeadPosition(); pos != nullptr;)
        items.push_back(group.GetNext(pos).m_pItem);
    return items;
}

// The cast is unchecked: the item must be a CPolyLine, not the group of joints.
std::vector<CPLPoint> CourseAt(CGItem* pItem)
{
    std::vector<CPLPoint> points;
    for (const CPLPoint& p : static_cast<CPolyLine*>(pItem)->m_PointList)
        points.push_back(p);
    return points;
}

// Starts a fresh generator on each call, so the result depends on the seed alone; the caller owns
// the wall.
std::unique_ptr<CGroupItem> Wall(std::uint32_t nSeed)
{
    platform::CRandom15 random(nSeed);
    return std::unique_ptr<CGroupItem>(CTexture().MakeWall(random));
}

TEST(WallTexture, CoursesStayInTheirBandsAndJointsAreStaggered)
{
    for (std::uint32_t nSeed : {1u, 2u, 99u, 31337u}) {
        auto pWall = Wall(nSeed);
        const auto children = WallChildren(*pWall);
        ASSERT_EQ(children.size(), 21u);
        std::vector<std::vector<CPLPoint>> courses;
        for (int i = 0; i < kWallCourses; ++i) {
            ASSERT_EQ(children[i]->GetItemType(), ITEM_POLYLINE);
            courses.push_back(CourseAt(children[i]));
            const auto& course = courses.back();
            ASSERT_EQ(course.size(), 20u);
            EXPECT_EQ(course[0].type, PL_MOVETO);
            EXPECT_EQ(course[0].x, 0.0);
            for (int j = 0; j < kWallPointsPerCourse; ++j) {
                // Bands are 15 apart and 10 high: course 1 keeps to 15..25, clear of course 0 at
                // 0..10.
                EXPECT_GE(course[j].y, 15 * i);
                EXPECT_LE(course[j].y, 15 * i + 10);
                if (j > 0) {
                    EXPECT_EQ(course[j].type, PL_LINETO);
                    // Point 3 lies in 38..45 and point 4 in 53..60, so x always rises along a
                    // course.
                    EXPECT_GE(course[j].x, 15 * j - 7);
                    EXPECT_LE(course[j].x, 15 * j);
                }
            }
        }
        auto* pJoints = static_cast<CGroupItem*>(children[20]);
        ASSERT_EQ(pJoints->GetItemType(), ITEM_GROUP);
        const auto joints = WallChildren(*pJoints);
        ASSERT_EQ(joints.size(), 190u);
        for (int i = 0; i < kWallCourses - 1; ++i) {
            for (int k = 0; k < kWallPointsPerCourse / 2; ++k) {
                // Even courses use points 0, 2, ... 18 and odd ones 1, 3, ... 19, which staggers
                // the joints.
                const int index = 2 * k + i % 2;
                // Joints are stored ten to a row: i = 3, k = 4 gives joint 34, linking point 9 of
                // courses 3 and 4.
                const auto joint = CourseAt(joints[i * 10 + k]);
                ASSERT_EQ(joint.size(), 2u);
                EXPECT_EQ(joint[0].x, courses[i][index].x);
                EXPECT_EQ(joint[0].y, courses[i][index].y);
                EXPECT_EQ(joint[1].x, courses[i + 1][index].x);
                EXPECT_EQ(joint[1].y, courses[i + 1][index].y);
            }
        }
    }
}

TEST(WallTexture, SeedsGiveDifferentWallsAndOneSeedTheSameWall)
{
    auto wallPoints = [](std::uint32_t nSeed) {
        auto pWall = Wall(nSeed);
        std::vector<double> values;
        for (CGItem* pCourse : WallChildren(*pWall)) {
            // Skips the group of joints, which CourseAt cannot read.
            if (pCourse->GetItemType() != ITEM_POLYLINE)
                continue;
            for (const CPLPoint& p : CourseAt(pCourse)) {
                values.push_back(p.x);
                values.push_back(p.y);
            }
        }
        return values;
    };
    EXPECT_EQ(wallPoints(5), wallPoints(5));
    EXPECT_NE(wallPoints(5), wallPoints(6));
}

} // namespace
