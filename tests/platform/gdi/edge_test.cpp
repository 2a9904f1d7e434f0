/*
 * Draws 3-D edges into small canvases and compares the result as letter maps, with each letter
 * standing for one system colour and '.' for untouched background. The tables cover every edge
 * kind and flag mix, how BF_ADJUST moves the rectangle's sides in, and clipping to the image
 * together with the refusal of a null DC. A pixel in a colour missing from the legend shows as
 * '?', so any stray colour breaks the expected map.
 */
#include <gtest/gtest.h>

#include "platform/gdi/colour.h"
#include "platform/gdi/edge.h"
#include "tests/platform/gdi/canvas.h"

namespace {

using namespace platform::gdi;
using gdi_test::Canvas;
using gdi_test::Rows;

// 3-D light and button face share one RGB value, as do highlight and window.
const std::map<COLORREF, char> kLegend = {
    {GetSysColor(COLOR_3DLIGHT), 'L'},     {GetSysColor(COLOR_3DDKSHADOW), 'D'},
    {GetSysColor(COLOR_BTNSHADOW), 'S'},   {GetSysColor(COLOR_BTNHIGHLIGHT), 'H'},
    {GetSysColor(COLOR_WINDOWFRAME), 'K'},
};

TEST(DrawEdge, PixelMapOfEveryEdgeKind)
{
    struct Case {
        const char* name;
        unsigned edge;
        unsigned flags;
        // The expected canvas as rows of legend letters, from the top row down, built with Rows.
        std::string map;
    };
    // clang-format off
    const Case cases[] = {
        {"raised inner alone on the outer ring", BDR_RAISEDINNER, BF_RECT | BF_ADJUST,         Rows({"HHHHHS", "H....S", "H....S", "H....S", "SSSSSS"})},
        {"sunken inner alone on the outer ring", BDR_SUNKENINNER, BF_RECT | BF_ADJUST,         Rows({"DDDDDL", "D....L", "D....L", "D....L", "LLLLLL"})},
        {"raised outer",                         BDR_RAISEDOUTER, BF_RECT,                     Rows({"LLLLLD", "L....D", "L....D", "L....D", "DDDDDD"})},
        {"sunken outer",                         BDR_SUNKENOUTER, BF_RECT,                     Rows({"SSSSSH", "S....H", "S....H", "S....H", "HHHHHH"})},
        {"raised",                               EDGE_RAISED,     BF_RECT | BF_ADJUST,         Rows({"LLLLLD", "LHHHSD", "LH..SD", "LSSSSD", "DDDDDD"})},
        {"sunken",                               EDGE_SUNKEN,     BF_RECT | BF_ADJUST,         Rows({"SSSSSH", "SDDDLH", "SD..LH", "SLLLLH", "HHHHHH"})},
        {"etched",                               EDGE_ETCHED,     BF_RECT | BF_ADJUST,         Rows({"SSSSSH", "SHHHSH", "SH..SH", "SSSSSH", "HHHHHH"})},
        {"bump",                                 EDGE_BUMP,       BF_RECT | BF_ADJUST,         Rows({"LLLLLD", "LDDDLD", "LD..LD", "LLLLLD", "DDDDDD"})},
        {"soft changes only top and left",       EDGE_RAISED,     BF_RECT | BF_SOFT,           Rows({"HHHHHD", "HLLLSD", "HL..SD", "HSSSSD", "DDDDDD"})},
        {"flat",                                 EDGE_SUNKEN,     BF_RECT | BF_FLAT,           Rows({"SSSSSS", "SLLLLS", "SL..LS", "SLLLLS", "SSSSSS"})},
        {"mono wins over flat",                  EDGE_RAISED,     BF_RECT | BF_MONO | BF_FLAT, Rows({"KKKKKK", "KHHHHK", "KH..HK", "KHHHHK", "KKKKKK"})},
        {"middle fills the inside",              EDGE_SUNKEN,     BF_RECT | BF_MIDDLE,         Rows({"SSSSSH", "SDDDLH", "SDLLLH", "SLLLLH", "HHHHHH"})},
        {"only top and left",                    EDGE_SUNKEN,     BF_TOP | BF_LEFT,            Rows({"SSSSS.", "SDDDD.", "SD....", "SD....", "......"})},
        {"only bottom and right",                EDGE_SUNKEN,     BF_BOTTOM | BF_RIGHT,        Rows({"....LH", "....LH", "....LH", "LLLLLH", "HHHHHH"})},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh 6 x 5 canvas, so nothing from an earlier case leaks into its map.
        // The rectangle covers the whole image, so the outer band lies on the image border. The
        // two-band kinds leave a hole of two background pixels in row 2, or fill it when BF_MIDDLE
        // is set.
        Canvas canvas(6, 5);
        Rect rect{0, 0, 6, 5};
        EXPECT_TRUE(DrawEdge(canvas.hdc(), rect, c.edge, c.flags));
        EXPECT_EQ(canvas.Map(kLegend), c.map);
    }
}

TEST(DrawEdge, AdjustShrinksByThePaintedBands)
{
    struct Case {
        const char* name;
        unsigned edge;
        unsigned flags;
        Rect expected;
    };
    // Worked numbers for the rectangle {10, 20, 50, 40}: two bands on all four sides move each
    // side in by 2, giving {12, 22, 48, 38}. One band moves each side by 1. BF_LEFT alone moves
    // only the left side, to 12. Without BF_ADJUST the rectangle is left as it was, even though
    // bands are painted.
    const Case cases[] = {
        {"two bands", EDGE_SUNKEN, BF_RECT | BF_ADJUST, {12, 22, 48, 38}},
        {"one band", BDR_RAISEDINNER, BF_RECT | BF_ADJUST, {11, 21, 49, 39}},
        {"two bands, left only", EDGE_ETCHED, BF_LEFT | BF_ADJUST, {12, 20, 50, 40}},
        {"without adjust", EDGE_SUNKEN, BF_RECT, {10, 20, 50, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas canvas(60, 50);
        Rect rect{10, 20, 50, 40};
        DrawEdge(canvas.hdc(), rect, c.edge, c.flags);
        EXPECT_EQ(rect.left, c.expected.left);
        EXPECT_EQ(rect.top, c.expected.top);
        EXPECT_EQ(rect.right, c.expected.right);
        EXPECT_EQ(rect.bottom, c.expected.bottom);
    }
}

TEST(DrawEdge, ClipsAtTheImageAndRejectsABadDc)
{
    Canvas canvas(4, 3);
    // Every side of this rectangle lies outside the 4 x 3 image, and its width of 4e9 does not fit
    // in an int. All the bands are clipped away, yet the call reports success and the map stays
    // background.
    Rect huge{-2000000000, -5, 2000000000, 2000000000};
    EXPECT_TRUE(DrawEdge(canvas.hdc(), huge, EDGE_SUNKEN, BF_RECT));
    EXPECT_EQ(canvas.Map(kLegend), Rows({"....", "....", "...."}));
    Rect small{0, 0, 4, 3};
    // A null DC makes DrawEdge return false.
    EXPECT_FALSE(DrawEdge(HDC{}, small, EDGE_SUNKEN, BF_RECT));
}

} // namespace
