// CTexture: the stone wall. Twenty wavy courses, each a zigzag polyline of twenty points
// wandering inside its band of the course spacing, and joint lines between neighbouring
// courses at every second point, staggered from course to course. The result group holds
// the courses in order and, last, a group of the joints.
#pragma once

#include "platform/core/random15.h"

class CGroupItem;

constexpr int kWallCourses = 20;
constexpr int kWallPointsPerCourse = 20;
// Horizontal point spacing and vertical course spacing, in points.
constexpr int kWallSpacing = 15;
// Height of the band a course's points lie in.
constexpr int kWallBandHeight = 10;

class CTexture {
public:
    virtual ~CTexture();

    // A wall seeded from the clock.
    CGroupItem* MakeWall();
    // A wall from the given generator.
    CGroupItem* MakeWall(platform::CRandom15& random);
};
