/*
 * Builds regions from polygons, rectangles and combinations, and checks their pixels in three
 * ways: as a QRegion through RegionPixels, point by point through PtInRegion, or by filling a
 * canvas and reading its letter map. It also draws Polygon and Polyline outlines with the DC's pen
 * colour, with and without a selected brush. Every region, brush and bitmap a test creates is
 * deleted before the test ends.
 */
#include <vector>

#include <gtest/gtest.h>

#include "platform/gdi/bitmap.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/draw.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/region.h"
#include "tests/platform/gdi/canvas.h"

namespace {

using namespace platform::gdi;
using gdi_test::Canvas;
using gdi_test::Rows;

TEST(PolygonRegion, RectangleCoversLeftAndTopEdgesOnly)
{
    struct Case {
        const char* name;
        std::vector<Point> points;
        QRegion expected;
    };
    // Corners (2, 2) and (100, 15) cover x 2 to 99 and y 2 to 14, which is QRegion(2, 2, 98, 13):
    // the right and bottom sides stay out whatever the vertex order. The zero-width and
    // zero-height cases give an empty region, yet still a non-null handle.
    const Case cases[] = {
        {"clockwise", {{2, 2}, {100, 2}, {100, 15}, {2, 15}}, QRegion(2, 2, 98, 13)},
        {"counter-clockwise", {{2, 2}, {2, 15}, {100, 15}, {100, 2}}, QRegion(2, 2, 98, 13)},
        {"starting bottom right", {{100, 15}, {2, 15}, {2, 2}, {100, 2}}, QRegion(2, 2, 98, 13)},
        {"turned inside out", {{12, 12}, {8, 12}, {8, 3}, {12, 3}}, QRegion(8, 3, 4, 9)},
        {"one column", {{5, 0}, {6, 0}, {6, 3}, {5, 3}}, QRegion(5, 0, 1, 3)},
        {"zero width", {{5, 1}, {5, 1}, {5, 9}, {5, 9}}, QRegion()},
        {"zero height", {{1, 4}, {9, 4}, {9, 4}, {1, 4}}, QRegion()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A rectangle has no crossing sides, so both fill modes must pick the same pixels.
        for (int mode : {ALTERNATE, WINDING}) {
            HRGN region = CreatePolygonRgn(c.points.data(), 4, mode);
            ASSERT_TRUE(region);
            EXPECT_EQ(RegionPixels(region), c.expected);
            EXPECT_TRUE(DeleteObject(region));
        }
    }
}

TEST(PolygonRegion, SlopedSideTakesPixelCentres)
{
    // The hypotenuse from (4, 0) to (0, 4) meets row y at x = 4 - y; pixels whose centre lies
    // left of it are in.
    const Point triangle[] = {{0, 0}, {4, 0}, {0, 4}};
    Canvas canvas(5, 5);
    HRGN region = CreatePolygonRgn(triangle, 3, ALTERNATE);
    HBRUSH brush = CreateSolidBrush(Rgb(255, 0, 0));
    EXPECT_TRUE(FillRgn(canvas.hdc(), region, brush));
    // Worked row: in row 1 the hypotenuse is at x = 3, so centres 0.5, 1.5 and 2.5 are in and 3.5
    // is not, which gives "###..". Row 4 lies on the bottom vertex and stays empty.
    EXPECT_EQ(canvas.Map({{Rgb(255, 0, 0), '#'}}),
              Rows({"####.", "###..", "##...", "#....", "....."}));
    DeleteObject(brush);
    DeleteObject(region);
}

TEST(PolygonRegion, FillModesDifferOnlyForCrossingSides)
{
    // Visited in this order, the five points form a self-crossing star whose middle pentagon is
    // circled twice. Alternate drops the pentagon and winding keeps it, while a tip of the star is
    // inside in both modes.
    const Point star[] = {{50, 0}, {80, 100}, {0, 38}, {100, 38}, {20, 100}};
    HRGN alternate = CreatePolygonRgn(star, 5, ALTERNATE);
    HRGN winding = CreatePolygonRgn(star, 5, WINDING);
    EXPECT_FALSE(PtInRegion(alternate, 50, 55)); // the pentagon in the middle
    EXPECT_TRUE(PtInRegion(winding, 50, 55));
    EXPECT_TRUE(PtInRegion(alternate, 50, 10)); // a point of the star
    EXPECT_TRUE(PtInRegion(winding, 50, 10));
    DeleteObject(alternate);
    DeleteObject(winding);
    // A single point, or a fill mode of 3, yields no region.
    EXPECT_FALSE(CreatePolygonRgn(star, 1, ALTERNATE));
    EXPECT_FALSE(CreatePolygonRgn(star, 5, 3));
}

TEST(PolygonRegion, HugeCoordinatesStayBounded)
{
    // Sides at the int maximum still give a region that answers point queries: the far inside
    // point (5000, 5000) is in, and (1, 5), left of the left side, is out.
    const Point points[] = {{2, 2}, {2147483647, 2}, {2147483647, 2147483647}, {2, 2147483647}};
    HRGN region = CreatePolygonRgn(points, 4, ALTERNATE);
    EXPECT_TRUE(PtInRegion(region, 2, 2));
    EXPECT_TRUE(PtInRegion(region, 5000, 5000));
    EXPECT_FALSE(PtInRegion(region, 1, 5));
    DeleteObject(region);
}

TEST(FillRgn, PatternIsTiledFromTheDeviceOrigin)
{
    // A 2 x 2 tile a b / c d. The filled rectangle starts at the odd column 3 and row 1: tiled
    // from the device origin its corner pixel is d; anchored at the region it would be a.
    QImage tile(2, 2, QImage::Format_RGB32);
    tile.setPixel(0, 0, qRgb(255, 0, 0));
    tile.setPixel(1, 0, qRgb(0, 255, 0));
    tile.setPixel(0, 1, qRgb(0, 0, 255));
    tile.setPixel(1, 1, qRgb(255, 255, 255));
    HBITMAP bitmap = CreateBitmapFromImage(tile);
    HBRUSH brush = CreatePatternBrush(bitmap);
    ASSERT_TRUE(brush);
    EXPECT_TRUE(DeleteObject(bitmap)); // the brush keeps its own copy

    Canvas canvas(8, 5);
    HRGN region = CreateRectRgn(3, 1, 8, 4);
    EXPECT_TRUE(FillRgn(canvas.hdc(), region, brush));
    // Canvas row 1 uses tile row 1, c d, and columns 3 to 7 alternate between tile columns 1 and
    // 0, giving dcdcd. Row 2 uses tile row 0 and gives babab.
    EXPECT_EQ(canvas.Map({{Rgb(255, 0, 0), 'a'},
                          {Rgb(0, 255, 0), 'b'},
                          {Rgb(0, 0, 255), 'c'},
                          {Rgb(255, 255, 255), 'd'}}),
              Rows({"........", "...dcdcd", "...babab", "...dcdcd", "........"}));
    DeleteObject(region);
    DeleteObject(brush);
    // A null bitmap gives no pattern brush.
    EXPECT_FALSE(CreatePatternBrush(HBITMAP{}));
}

TEST(CombineRgn, UnitesIntersectsAndReportsTheKind)
{
    HRGN a = CreateRectRgn(0, 0, 4, 2);
    HRGN b = CreateRectRgn(2, 0, 6, 4);
    // An empty rectangle serves as the destination that each CombineRgn overwrites.
    HRGN target = CreateRectRgn(0, 0, 0, 0);
    EXPECT_TRUE(RegionPixels(target).isEmpty());

    // The union of the two overlapping rectangles is not itself a rectangle, so it reports
    // COMPLEXREGION. Their intersection, x 2 to 3 and y 0 to 1, is SIMPLEREGION, and a minus
    // itself is NULLREGION.
    EXPECT_EQ(CombineRgn(target, a, b, RGN_OR), COMPLEXREGION);
    EXPECT_EQ(RegionPixels(target), QRegion(0, 0, 4, 2).united(QRegion(2, 0, 4, 4)));
    EXPECT_EQ(CombineRgn(target, a, b, RGN_AND), SIMPLEREGION);
    EXPECT_EQ(RegionPixels(target), QRegion(2, 0, 2, 2));
    EXPECT_EQ(CombineRgn(target, a, a, RGN_DIFF), NULLREGION);
    // RGN_COPY reads only the first source, so a null second handle is accepted here.
    EXPECT_EQ(CombineRgn(target, b, HRGN{}, RGN_COPY), SIMPLEREGION);
    EXPECT_EQ(RegionPixels(target), QRegion(2, 0, 4, 4));
    // The destination as its own source, as the scan of a window shape does.
    EXPECT_EQ(CombineRgn(target, target, a, RGN_OR), COMPLEXREGION);
    EXPECT_TRUE(PtInRegion(target, 0, 0));
    // The other modes fail on a null second source, and so does an unknown mode such as 9, both
    // with ERROR_REGION.
    EXPECT_EQ(CombineRgn(target, a, HRGN{}, RGN_OR), ERROR_REGION);
    EXPECT_EQ(CombineRgn(target, a, b, 9), ERROR_REGION);
    for (HRGN r : {a, b, target})
        DeleteObject(r);
}

TEST(PolygonOutline, CoversEveryVertexAndSegment)
{
    Canvas canvas(6, 5);
    // The outline uses the DC pen colour and, unlike a filled region, includes the right and
    // bottom vertices: the frame reaches column 5 and row 4.
    SetDCPenColor(canvas.hdc(), Rgb(255, 0, 0));
    const Point frame[] = {{1, 1}, {5, 1}, {5, 4}, {1, 4}};
    EXPECT_TRUE(Polygon(canvas.hdc(), frame, 4));
    EXPECT_EQ(canvas.Map({{Rgb(255, 0, 0), '#'}}),
              Rows({"......", ".#####", ".#...#", ".#...#", ".#####"}));

    Canvas open(5, 4);
    SetDCPenColor(open.hdc(), Rgb(255, 0, 0));
    const Point zigzag[] = {{0, 0}, {3, 3}, {4, 0}};
    // Polyline does not close the shape, so row 0 holds only the two end points and there is no
    // segment joining (4, 0) back to (0, 0).
    EXPECT_TRUE(Polyline(open.hdc(), zigzag, 3));
    EXPECT_EQ(open.Map({{Rgb(255, 0, 0), '#'}}), Rows({"#...#", ".#..#", "..##.", "...#."}));
}

TEST(PolygonOutline, FillsOnlyWithASelectedBrush)
{
    Canvas canvas(5, 5);
    const Point square[] = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
    SetDCPenColor(canvas.hdc(), Rgb(255, 0, 0));
    HBRUSH brush = CreateSolidBrush(Rgb(0, 0, 255));
    HGDIOBJ previous = SelectObject(canvas.hdc(), brush);
    // A canvas DC starts with the null brush, so a plain Polygon draws only its outline. Once the
    // blue brush is selected, the inside fills with 'o' and the red pen still covers the border
    // from 0 to 4 inclusive.
    EXPECT_EQ(previous, GetStockObject(NULL_BRUSH));
    Polygon(canvas.hdc(), square, 4);
    EXPECT_EQ(canvas.Map({{Rgb(255, 0, 0), '#'}, {Rgb(0, 0, 255), 'o'}}),
              Rows({"#####", "#ooo#", "#ooo#", "#ooo#", "#####"}));
    SelectObject(canvas.hdc(), previous);
    EXPECT_TRUE(DeleteObject(brush));
}

} // namespace
