/*
 * Checks the wheel's geometry helpers against hand-made points. GetCirclePoint turns a clockwise
 * angle from twelve o'clock and a radius in twips (15 to a pixel) into a pixel, with halves going
 * to the even neighbour. BuildWheelGeometry splits the circle into an outer ring of cells and an
 * inner ring that starts at a given angle. Its cell size comes from WheelStep. Each cell is a
 * polygon of Coordinates. The tests rebuild the expected corners with P and compare them with
 * Same.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "controls/private/paint_helpers.h"
#include "controls/private/wheel_geometry.h"

namespace {

using kolvetra::BuildWheelGeometry;
using kolvetra::GetCirclePoint;
using platform::gdi::Point;

// Both helpers take angles in degrees and convert them with this value before calling
// GetCirclePoint.
constexpr double kPi = 3.14159265358979;

// A wheel of 1500 twips radius (100 pixels) around the pixel (100, 100).
constexpr double kRadius = 1500;
const Point kCentre{100, 100};

Point P(double fraction, double degrees)
{
    // The -999 start means a point that GetCirclePoint left untouched shows up as a mismatch and
    // is not mistaken for a real corner.
    Point p{-999, -999};
    // The fraction is of the whole 1500-twip radius: P(0.9, 20) is 90 pixels out at 20 degrees.
    GetCirclePoint(kCentre, degrees * kPi / 180, fraction * kRadius, p);
    return p;
}

bool Same(const kolvetra::Coordinate& c, const Point& p)
{
    // Coordinate and Point name their fields differently (X/Y against x/y), so the comparison is
    // written out by hand.
    return c.X == p.x && c.Y == p.y;
}

TEST(GetCirclePoint, AnglesRunClockwiseFromTwelveAndRadiusIsTwips)
{
    struct Case {
        const char* name;
        double angle;
        double radius;
        Point expected;
    };
    // A radius of 150 twips is 10 pixels. Going "up" lowers y, because image rows grow downwards:
    // (100, 100) becomes (100, 90).
    const Case cases[] = {
        {"radius 0 is the centre", 1.0, 0, {100, 100}},
        {"0 is straight up", 0, 150, {100, 90}},
        {"pi/2 is to the right", kPi / 2, 150, {110, 100}},
        {"pi is straight down", kPi, 150, {100, 110}},
        {"3pi/2 is to the left", 3 * kPi / 2, 150, {90, 100}},
        // 22.5 twips are 1.5 pixels, 37.5 twips 2.5: halves go to the even neighbour.
        {"1.5 pixels round to 2", kPi / 2, 22.5, {102, 100}},
        {"2.5 pixels round to 2", kPi, 37.5, {100, 102}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Point p{-1, -1};
        GetCirclePoint(kCentre, c.angle, c.radius, p);
        EXPECT_EQ(p.x, c.expected.x);
        EXPECT_EQ(p.y, c.expected.y);
    }
}

TEST(GetCirclePoint, ARadiusBeyondAnyPixelLeavesTheResultAlone)
{
    Point p{7, 8};
    // 1e300 twips cannot be a pixel coordinate, so the caller's (7, 8) must survive unchanged.
    GetCirclePoint(kCentre, 1, 1e300, p);
    EXPECT_EQ(p.x, 7);
    EXPECT_EQ(p.y, 8);
}

TEST(WheelGeometry, StepAndCellCountsFollowTheRequestedFields)
{
    struct Case {
        int fields, step, outer, inner;
    };
    // The counts in this table fit outer = ceil(359 / step) and inner = floor(360 / step) + 1. For
    // example, step 14 gives 26 and 26, and step 1 gives 359 and 361.
    const Case cases[] = {
        {1, 360, 1, 2},
        {2, 180, 2, 3},
        {7, 52, 7, 7},
        {12, 30, 12, 13},
        {18, 20, 18, 19},
        {25, 14, 26, 26},
        {36, 10, 36, 37},
        {50, 7, 52, 52},
        {100, 4, 90, 91},
        {360, 1, 359, 361},
        // No fields: the division fails and the step becomes 1.
        {0, 1, 359, 361},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        EXPECT_EQ(kolvetra::WheelStep(c.fields), c.step);
        const auto g = BuildWheelGeometry(c.fields, 0, kRadius, kCentre);
        EXPECT_EQ(g.outer.size(), std::size_t(c.outer));
        EXPECT_EQ(g.inner.size(), std::size_t(c.inner));
    }
}

TEST(WheelGeometry, DegenerateFieldCountsBuildAFewCellsAndEnd)
{
    // These checks only set bounds (one or two outer cells, at most two inner ones) so that
    // extreme counts finish quickly with a tiny wheel.
    for (int fields : {-1, -360, 100000, 2147483647, -2147483647}) {
        SCOPED_TRACE(fields);
        const auto g = BuildWheelGeometry(fields, 0, kRadius, kCentre);
        EXPECT_GE(g.outer.size(), 1u);
        EXPECT_LE(g.outer.size(), 2u);
        EXPECT_LE(g.inner.size(), 2u);
    }
}

TEST(WheelGeometry, EighteenFieldsGiveTwentyDegreeCellsWithAOneDegreeGap)
{
    const auto g = BuildWheelGeometry(18, 0, kRadius, kCentre);
    const auto& first = g.outer[0];
    // Point 0 is the inner corner at 1 degree. Points 1 to 20 run along 0.9 R from 1 to 20
    // degrees. Points 21 to 36 come back along 0.7 R from 20 down to 5 degrees.
    ASSERT_EQ(first.size(), 37u);
    EXPECT_TRUE(Same(first[0], P(0.7, 1)));
    for (int d = 1; d <= 20; ++d)
        EXPECT_TRUE(Same(first[std::size_t(d)], P(0.9, d))) << d;
    // Index 41 - d maps 20 degrees to point 21 and 5 degrees to point 36.
    for (int d = 20; d >= 5; --d)
        EXPECT_TRUE(Same(first[std::size_t(41 - d)], P(0.7, d))) << d;

    // Cell 2 starts on the inner edge at 22 degrees, its outer edge at 21.
    const auto& second = g.outer[1];
    ASSERT_EQ(second.size(), 37u);
    EXPECT_TRUE(Same(second[0], P(0.7, 22)));
    // Cell 1's outer edge ends at 20 degrees and cell 2's starts at 21, leaving the one-degree gap
    // between cells.
    EXPECT_TRUE(Same(second[1], P(0.9, 21)));
    EXPECT_TRUE(Same(second[20], P(0.9, 40)));
    EXPECT_TRUE(Same(second[36], P(0.7, 25)));

    // The last outer cell closes on 359 degrees, twice.
    const auto& last = g.outer[17];
    ASSERT_EQ(last.size(), 37u);
    EXPECT_TRUE(Same(last[0], P(0.7, 342)));
    EXPECT_TRUE(Same(last[1], P(0.9, 341)));
    // The outer edge stops at 359 rather than 360, so the ring never closes exactly on twelve
    // o'clock.
    EXPECT_TRUE(Same(last[19], P(0.9, 359)));
    EXPECT_TRUE(Same(last[20], P(0.7, 359)));
    EXPECT_TRUE(Same(last[21], P(0.7, 359)));
    EXPECT_TRUE(Same(last[36], P(0.7, 344)));
}

TEST(WheelGeometry, TheInnerRingTurnsAndEndsInASliver)
{
    // A is the inner ring's start angle, chosen away from zero so a wrong start shows.
    const int A = 216;
    const auto g = BuildWheelGeometry(18, A, kRadius, kCentre);
    ASSERT_EQ(g.inner.size(), 19u);
    // Inner cells span 0.5 R to 0.65 R, beginning at the start angle.
    EXPECT_TRUE(Same(g.inner[0][0], P(0.5, A)));
    EXPECT_TRUE(Same(g.inner[0][1], P(0.65, A)));
    EXPECT_TRUE(Same(g.inner[0][20], P(0.65, A + 19)));
    EXPECT_TRUE(Same(g.inner[1][0], P(0.5, A + 21)));
    const auto& sliver = g.inner[18];
    ASSERT_EQ(sliver.size(), 3u);
    // The 19th inner cell has only three points. It reaches one degree past a full turn and back
    // to one degree before the start, overlapping the first cell.
    EXPECT_TRUE(Same(sliver[0], P(0.5, A + 361)));
    EXPECT_TRUE(Same(sliver[1], P(0.65, A + 360)));
    EXPECT_TRUE(Same(sliver[2], P(0.5, A - 1)));
}

} // namespace
