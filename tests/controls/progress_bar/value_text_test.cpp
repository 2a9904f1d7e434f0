/*
 * Checks how the progress bar paints its value text, using the fixture's fixed text measure and
 * its pixel-counting helpers. The ValueText fixture sets a custom caption "37" followed by " %",
 * so every case works on the string "37 %". Each test then sets alignment, range, font or value
 * type on props and paints. Placement is checked by the bounding box and count of kText pixels,
 * the font and string by the records in measured, and the choice of string by WrittenTexts. Most
 * tests paint through Paint; two build their own surface so they can set a decimal separator or
 * call DrawValueText directly.
 */
#include <gtest/gtest.h>

#include "tests/controls/progress_bar/bar_fixture.h"

namespace {

using namespace kolvetra;
using bar_test::kText;

// The value text through the fixed measure: "37 %" is 24 pixels wide with ascent 8 and
// descent 3, so the painted box shows the reference point, the alignment and the direction.
class ValueText : public bar_test::Bar {
protected:
    // Runs the base SetUp before touching props, so these value settings apply on top of what the
    // base fixture prepares.
    void SetUp() override
    {
        Bar::SetUp();
        // zemCustom takes Caption as the value part, so the text measured and drawn is "37" plus
        // the suffix, "37 %".
        props.ValueType = zemValueType::zemCustom;
        props.Caption = "37";
        props.TextAfterValue = " %";
    }
};

// Each row paints a bar of the given size and checks where "37 %" lands. Horizontally the box is
// 24 wide and 11 high (ascent 8 plus descent 3). Centred on a width of 200 it starts at (200 - 24)
// / 2 = 88, and right-aligned at 200 - 24 = 176. Vertical rows turn the box to 11 by 24, so on a
// height of 150 bottom placement gives 150 - 24 = 126 and centred placement gives 63.
TEST_F(ValueText, PlacementTable)
{
    struct Case {
        const char* name;
        zemAlignment alignment;
        zemTextAlignment textAlignment;
        int width, height;
        double value, min, max;
        // Expected bounding rectangle of the kText pixels as x, y, width and height.
        QRect box;
    };
    using A = zemAlignment;
    using TA = zemTextAlignment;
    // clang-format off
    const Case cases[] = {
        // (100, 13): 8.5 + 4.125 = 12.625 rounds to 13; centred on the baseline.
        {"centre",                                A::zemHorizontal, TA::zemCenter,     200,  17,   0,   0, 100, {88, 5, 24, 11}},
        {"left",                                  A::zemHorizontal, TA::zemLeftBottom, 200,  17,   0,   0, 100, {0, 5, 24, 11}},
        {"right",                                 A::zemHorizontal, TA::zemRightTop,   200,  17,   0,   0, 100, {176, 5, 24, 11}},
        // (14, 150): 10 + 4.125 rounds to 14; reading upwards from the bottom edge.
        {"vertical bottom",                       A::zemVertical,   TA::zemLeftBottom,  20, 150,   0,   0, 100, {6, 126, 11, 24}},
        {"vertical centre",                       A::zemVertical,   TA::zemCenter,      20, 150,   0,   0, 100, {6, 63, 11, 24}},
        {"vertical top",                          A::zemVertical,   TA::zemRightTop,    20, 150,   0,   0, 100, {6, 0, 11, 24}},
        // By value the text is centred at a + 0.55 M(full), a running from 0 to E - M("100%").
        {"by value at 0 %",                       A::zemHorizontal, TA::zemByValue,    200,  17,   0,   0, 100, {1, 5, 24, 11}},
        {"by value at 100 % overhangs the end",   A::zemHorizontal, TA::zemByValue,    200,  17, 100,   0, 100, {177, 5, 23, 11}},
        {"by value from Min",                     A::zemHorizontal, TA::zemByValue,    200,  17, 150, 100, 200, {89, 5, 24, 11}},
        {"by value with Max = Min counts as 0 %", A::zemHorizontal, TA::zemByValue,    200,  17,   5,   5,   5, {1, 5, 24, 11}},
        {"vertical by value at 0 %",              A::zemVertical,   TA::zemByValue,     20, 150,   0,   0, 100, {6, 125, 11, 24}},
        // Out of range: no font is made and the text goes to (0, 0) with the DC's flags, here
        // still left and top.
        {"unknown alignment",                     A::zemHorizontal, TA(7),             200,  17,   0,   0, 100, {0, 0, 24, 11}},
    };
    // clang-format on
    for (const Case& c : cases) {
        // Labels any failure with the row's name, since all rows share one test.
        SCOPED_TRACE(c.name);
        props.Alignment = c.alignment;
        props.TextAlignment = c.textAlignment;
        props.Value = c.value;
        props.Min = c.min;
        props.Max = c.max;
        Paint(c.width, c.height);
        // The 100 % row expects a width of 23 because 177 + 24 = 201 runs one column past the
        // 200-pixel image.
        EXPECT_EQ(BoxOf(kText), c.box);
        // The pixel count equals the box area, so the text area is filled solid and clipped pixels
        // are not counted.
        EXPECT_EQ(CountOf(kText), c.box.width() * c.box.height());
    }
}

// Checks the font the value text is measured with, taken from props.Font. The expected heights fit
// rounding the point size half to even and then scaling by 4/3 with rounding: 8.5 gives 8 and then
// -11, 9.75 gives 10 and then -13, and 12 gives -16. Weight is 700 for bold and 0 otherwise, and
// only the vertical alignment expects a nonzero escapement.
TEST_F(ValueText, FontFromTheControlsFont)
{
    struct Case {
        const char* name;
        double size;
        bool bold, italic;
        zemAlignment alignment;
        int height, weight, escapement;
    };
    const Case cases[] = {
        {"8.25 points", 8.25, false, false, zemAlignment::zemHorizontal, -11, 0, 0},
        {"bold", 8.25, true, false, zemAlignment::zemHorizontal, -11, 700, 0},
        {"8.5 rounds to the even 8", 8.5, false, false, zemAlignment::zemHorizontal, -11, 0, 0},
        {"9.75 rounds to 10", 9.75, false, true, zemAlignment::zemHorizontal, -13, 0, 0},
        {"12 points upright", 12, false, false, zemAlignment::zemVertical, -16, 0, 900},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        props.Font.size = c.size;
        props.Font.bold = c.bold;
        props.Font.italic = c.italic;
        props.Font.name = "Verdana";
        props.Alignment = c.alignment;
        Paint(60, 60);
        // Stops the case before measured[0] is read if the paint measured nothing or measured more
        // than once.
        ASSERT_EQ(measured.size(), 1u);
        EXPECT_EQ(measured[0].text, "37 %");
        EXPECT_EQ(measured[0].font.height, c.height);
        EXPECT_EQ(measured[0].font.weight, c.weight);
        EXPECT_EQ(measured[0].font.escapement, c.escapement);
        EXPECT_EQ(measured[0].font.italic, c.italic);
        EXPECT_EQ(measured[0].font.faceName, "Verdana");
    }
}

// Checks which string is written for each value type. Percentages count from Min across the range
// and round half to even: 75 in 50..150 gives 25, 12.5 gives 12 and 13.5 gives 14. A range of zero
// width, or a percentage outside -32768..32767 such as 40000, writes nothing. zemValue uses the
// surface's decimal separator and is written even when Max equals Min.
TEST_F(ValueText, TextChosenByValueType)
{
    struct Case {
        const char* name;
        zemValueType type;
        double value, min, max;
        char separator;
        std::vector<std::string> written;
    };
    // clang-format off
    const Case cases[] = {
        {"percentage 12.5 rounds to even",    zemValueType::zemPrecentage,  12.5,  0, 100, '.', {"12 %"}},
        {"percentage 13.5",                   zemValueType::zemPrecentage,  13.5,  0, 100, '.', {"14 %"}},
        {"percentage counts from Min",        zemValueType::zemPrecentage,    75, 50, 150, '.', {"25 %"}},
        {"no percentage when Max = Min",      zemValueType::zemPrecentage,     5,  5,   5, '.', {}},
        {"no percentage past 16 bits",        zemValueType::zemPrecentage, 40000,  0, 100, '.', {}},
        {"negative percentage",               zemValueType::zemPrecentage,   -25,  0, 100, '.', {"-25 %"}},
        {"percentage at the 16-bit top",      zemValueType::zemPrecentage, 32767,  0, 100, '.', {"32767 %"}},
        {"percentage at the 16-bit bottom",   zemValueType::zemPrecentage,-32768,  0, 100, '.', {"-32768 %"}},
        {"zero percent",                      zemValueType::zemPrecentage,     0,  0, 100, '.', {"0 %"}},
        {"value in the locale's number text", zemValueType::zemValue,       12.5,  0, 100, ',', {"12,5 %"}},
        {"value even when Max = Min",         zemValueType::zemValue,          5,  5,   5, '.', {"5 %"}},
        {"custom caption",                    zemValueType::zemCustom,         0,  0, 100, '.', {"37 %"}},
        {"no text",                           zemValueType::zemNone,          50,  0, 100, '.', {}},
        {"unknown type",                      zemValueType(8),                50,  0, 100, '.', {}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        props.ValueType = c.type;
        props.Value = c.value;
        props.Min = c.min;
        props.Max = c.max;
        // A fresh image and surface are made for each case so the decimal separator can be chosen
        // before DrawProgress runs.
        image = QImage(200, 17, QImage::Format_RGB32);
        surface = std::make_unique<PaintSurface>(image);
        surface->SetDecimalSeparator(c.separator);
        // Cleared by hand so that records left over from the previous case are not counted in this
        // one.
        measured.clear();
        DrawProgress(props, animation, *surface);
        // An empty list means no text was drawn.
        EXPECT_EQ(WrittenTexts(), c.written);
    }
}

// DrawValueText receives the value part in text and hands back the whole string, TextBeforeValue +
// value + TextAfterValue.
TEST_F(ValueText, CallerGetsTheFullTextBack)
{
    props.TextBeforeValue = "Stand: ";
    image = QImage(200, 17, QImage::Format_RGB32);
    surface = std::make_unique<PaintSurface>(image);
    std::string text = "37";
    DrawValueText(props, *surface, text);
    EXPECT_EQ(text, "Stand: 37 %");
    EXPECT_EQ(platform::gdi::GetTextAlign(surface->hDC()), 30u); // the flags stay on the DC
}

// With both the caption and the suffix empty, no kText pixel is painted.
TEST_F(ValueText, EmptyTextWritesNothing)
{
    props.Caption = "";
    props.TextAfterValue = "";
    Paint(200, 17);
    EXPECT_EQ(CountOf(kText), 0);
}

} // namespace
