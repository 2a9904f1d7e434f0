/*
 * Drives the progress bar control through its dispatch interface against a FakeSite that records
 * each change notification and each repaint. The tests cover which setters repaint in the plain
 * and the animated modes, and how Value, Min and Max limit one another. They also check how
 * BarColorType starts and stops the site's timer, how timer ticks move the animation offset, and
 * how property bags are read and written. Most tests use the Bar fixture, which sites a new
 * control, runs UserControl_InitProperties and then empties the log, so a test sees only what its
 * own calls report. The last groups check the repaint yield running other timers and the type
 * library's member table.
 */
#include <climits>
#include <string>
#include <vector>

#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include "controls/progress_bar/ProgressBar.h"
#include "controls/progress_bar/dlgAbout.h"
#include "controls/progress_bar/do_events.h"
#include "controls/progress_bar/type_library.h"
#include "fake_site.h"
#include "platform/forms/forms.h"
#include "platform/forms/label.h"
#include "tests/platform/forms/app.h"

namespace {

using namespace platform::com;
using kolvetra::ProgressBar;
using kolvetra_test::FakeSite;
using Log = std::vector<std::string>;

// Dispatch identifiers for the properties the tests address by number. Apart from BarColorType,
// each equals the identifier listed under the same name in the first test's table, where GetDispId
// is checked against it.
constexpr DispId kMax = 0x68030006;
constexpr DispId kValue = 0x68030003;
constexpr DispId kMin = 0x68030007;
constexpr DispId kBarColorType = 0x68030013;
constexpr DispId kAnimatedInterval = 0x6803000D;
constexpr DispId kAlignment = 0x6803000E;
constexpr DispId kMousePointer = 0x68030000;

// A newly placed bar on a 200 x 20 surface, its log cleared.
class Bar : public ::testing::Test {
protected:
    // Take discards the notifications and repaints that InitProperties reports, so each test's
    // expected log starts empty.
    void SetUp() override
    {
        formstest::App();
        bar = MakeObject<ProgressBar>();
        bar->SetSite(&site);
        bar->UserControl_InitProperties();
        site.Take();
    }
    void TearDown() override { bar->SetSite(nullptr); }

    IDispatch* disp() { return bar.get(); }
    void Put(DispId id, const Variant& v) { PutProperty(disp(), id, v); }
    Variant Get(DispId id) { return GetProperty(disp(), id); }
    // Enters BarColorType 3, the mode that starts the timer (interval 10, per the BarColorType
    // test), and drops the BarColorType and Paint entries this logs.
    void Animate()
    {
        Put(kBarColorType, Variant(3));
        site.Take();
    }

    FakeSite site;
    ComPtr<ProgressBar> bar;
};

// A 4 x 4 solid image wrapped as a Picture gives the Picture and MouseIcon cases a non-empty value
// that ValuesEqual can compare after the put.
Picture SomePicture()
{
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::green);
    return Picture(image);
}

// Each row sets one property on a fresh control, first in the plain mode and then in mode 3. The
// site must log the property's name, followed by a Paint only when the row's flag for that mode is
// set. Reading the property must return the value put, and GetDispId must return the row's
// identifier.
TEST_F(Bar, EverySetterReportsItsNameAndRepaintsByTheAnimationRule)
{
    struct Case {
        const char* name;
        DispId id;
        Variant value;
        bool repaints;         // outside the animated mode
        bool repaintsAnimated; // while BarColorType is zemAnimated
    };
    const StdFont font{"Courier New", 12};
    const Case cases[] = {
        {"Font", 0x68030018, Variant(font), true, false},
        {"Caption", 0x68030017, Variant("abc"), true, false},
        {"SpecialEffects", 0x68030016, Variant(2), true, false},
        {"FieldEffects", 0x68030015, Variant(8), true, false},
        {"OnlyValueFields", 0x68030014, Variant(false), true, true},
        {"ValueType", 0x68030012, Variant(2), true, false},
        {"Scrolling", 0x68030011, Variant(1), true, false},
        {"AspectRatio", 0x68030010, Variant(2.25), true, false},
        {"Picture", 0x6803000F, Variant(SomePicture()), true, false},
        {"Alignment", 0x6803000E, Variant(1), true, false},
        {"AnimatedInterval", 0x6803000D, Variant(-7), true, false},
        {"TextAlignment", 0x6803000C, Variant(3), true, false},
        {"BorderColor", 0x6803000B, Variant(OleColor{0xFF}), true, false},
        {"StartFillColor", 0x6803000A, Variant(OleColor{0x123456}), true, false},
        {"EndFillColor", 0x68030009, Variant(OleColor{0x80000005}), true, false},
        {"BackColor", 0x68030008, Variant(OleColor{0xFFFFFF}), true, false},
        {"Min", 0x68030007, Variant(-10.5), true, false},
        {"Max", 0x68030006, Variant(250.0), true, false},
        {"TextAfterValue", 0x68030005, Variant(" %"), true, false},
        {"TextBeforeValue", 0x68030004, Variant("ca. "), true, true},
        {"Value", 0x68030003, Variant(37.5), true, false},
        {"ForeColor", 0x68030002, Variant(OleColor{0x80000012}), true, false},
        {"MouseIcon", 0x68030001, Variant(SomePicture()), false, false},
        {"MousePointer", 0x68030000, Variant(std::int16_t(11)), false, false},
    };
    // The table runs twice, so each row's two repaint flags are each checked once.
    for (bool animated : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (animated ? " animated" : ""));
            // A new control for every row keeps an earlier row's value or animation mode from
            // changing what the next setter reports.
            bar = MakeObject<ProgressBar>();
            bar->SetSite(&site);
            bar->UserControl_InitProperties();
            if (animated)
                Put(kBarColorType, Variant(3));
            site.Take();

            Put(c.id, c.value);
            Log expected{c.name};
            // For example, OnlyValueFields and TextBeforeValue expect a Paint in both modes, Font
            // only outside mode 3, and MouseIcon and MousePointer never.
            if (animated ? c.repaintsAnimated : c.repaints)
                expected.push_back("Paint");
            EXPECT_EQ(site.Take(), expected);
            EXPECT_TRUE(ValuesEqual(Get(c.id), c.value));
            EXPECT_EQ(GetDispId(disp(), c.name), c.id);
        }
    }
}

// Setting mode 3 twice logs a repaint each time, so a repeated value is not filtered out. Moving
// to mode 1 sets the interval to 0.
TEST_F(Bar, BarColorTypeRunsTheTimerOnlyWhenAnimatedAndAlwaysRepaints)
{
    Put(kBarColorType, Variant(3));
    EXPECT_EQ(site.Take(), (Log{"BarColorType", "Paint"}));
    // FakeSite starts the interval at -1, so the 10 can only have come from this setter.
    EXPECT_EQ(site.interval, 10);
    Put(kBarColorType, Variant(3));
    EXPECT_EQ(site.Take(), (Log{"BarColorType", "Paint"}));
    Put(kBarColorType, Variant(1));
    EXPECT_EQ(site.Take(), (Log{"BarColorType", "Paint"}));
    EXPECT_EQ(site.interval, 0);
}

// With the default Max of 100, the value 150 is refused: Value keeps 40, yet the name is still
// reported. The value 100 is kept because only values above Max are refused.
TEST_F(Bar, ValueAboveMaxIsDroppedYetReported)
{
    Put(kValue, Variant(40.0));
    // Drawing once and clearing the log means the check after the refused put sees only what that
    // put reports.
    bar->DrawProgress();
    site.Take();
    Put(kValue, Variant(150.0));
    EXPECT_EQ(Get(kValue).ToDouble(), 40.0);
    // The picture stays as it was, so nothing is painted.
    EXPECT_EQ(site.Take(), (Log{"Value"}));
    Put(kValue, Variant(100.0)); // equal to Max: kept
    EXPECT_EQ(Get(kValue).ToDouble(), 100.0);
    Put(kValue, Variant(-5.0)); // below Min: not checked
    EXPECT_EQ(Get(kValue).ToDouble(), -5.0);
}

// Lowering Max from 100 to 50 under a Value of 80 clamps Value to 50, and Value and its repaint
// are logged before Max. Raising Max back to 100 leaves Value at 50.
TEST_F(Bar, MaxBelowValuePullsValueDownAndReportsValueFirst)
{
    Put(kValue, Variant(80.0));
    site.Take();
    Put(kMax, Variant(50.0));
    EXPECT_EQ(Get(kValue).ToDouble(), 50.0);
    // Value's repaint already shows the full bar at the new Max; Max's own would repeat it.
    EXPECT_EQ(site.Take(), (Log{"Value", "Paint", "Max"}));
    Put(kMax, Variant(100.0));
    EXPECT_EQ(Get(kValue).ToDouble(), 50.0);
    EXPECT_EQ(site.Take(), (Log{"Max", "Paint"}));

    // A host that sets Value before Max loses the value; the main program sets Max first.
    Put(kMax, Variant(50.0));
    // 60 is above the Max of 50 in force, so it is refused and Value stays 50, which the later Max
    // of 100 does not restore.
    Put(kValue, Variant(60.0));
    Put(kMax, Variant(100.0));
    EXPECT_EQ(Get(kValue).ToDouble(), 50.0);

    // In the animated mode the clamp reports both without painting.
    Animate();
    // Value 50 is above 20, so the clamp runs here too, but in mode 3 neither name is followed by
    // a Paint.
    Put(kMax, Variant(20.0));
    EXPECT_EQ(site.Take(), (Log{"Value", "Max"}));
}

// Min is stored even above Max and Value: 500 is kept and Value stays 0.
TEST_F(Bar, MinIsNotChecked)
{
    Put(kMin, Variant(500.0));
    EXPECT_EQ(Get(kMin).ToDouble(), 500.0);
    EXPECT_EQ(Get(kValue).ToDouble(), 0.0);
}

// MousePointer accepts a 32-bit Variant but needs the value to fit in 16 bits. Each rejected value
// raises run-time error 6 and leaves the property, the site's pointer and the log as the put of 11
// left them.
TEST_F(Bar, MousePointerOutside16BitsRaisesOverflowAndChangesNothing)
{
    Put(kMousePointer, Variant(std::int32_t(11)));
    site.Take();
    // 32768 and -32769 each lie one past an end of the signed 16-bit range; the final put of
    // -32768 shows that the low end itself is accepted.
    for (std::int32_t bad : {32768, -32769, INT_MAX}) {
        SCOPED_TRACE(bad);
        try {
            Put(kMousePointer, Variant(bad));
            ADD_FAILURE() << "no error";
        } catch (const platform::RunTimeError& e) {
            EXPECT_EQ(e.number(), 6);
        }
        EXPECT_EQ(Get(kMousePointer).ToInt32(), 11);
        EXPECT_EQ(site.pointer, 11);
        EXPECT_TRUE(site.Take().empty());
    }
    Put(kMousePointer, Variant(std::int32_t(-32768)));
    EXPECT_EQ(site.pointer, -32768);
}

// Each tick adds or subtracts the interval from m_AnimOffset and always repaints. The direction
// turns back once the offset reaches or passes the bar's length along its alignment, and turns
// forward again at 0.
TEST_F(Bar, AnimationTicksTurnAtTheEndsAndAlwaysRepaint)
{
    struct Case {
        const char* name;
        int width, height;
        std::int32_t alignment, interval;
        std::vector<std::int32_t> offsets;
    };
    // Worked case, 250 wide with interval 100: 100 and 200 are below 250, so the offset goes on to
    // 300, then turns: 200, 100, 0, and forward to 100. When vertical, 200 passes the height of
    // 150 and turns.
    const Case cases[] = {
        {"horizontal 250", 250, 20, 0, 100, {100, 200, 300, 200, 100, 0, 100}},
        {"vertical uses the height", 20, 150, 1, 100, {100, 200, 100, 0, 100}},
        {"interval 0 stays", 250, 20, 0, 0, {0, 0, 0}},
        // 0 + INT_MIN is fine, INT_MIN + INT_MIN would overflow: the offset stays.
        {"overflow leaves the offset", 250, 20, 0, INT_MIN, {INT_MIN, INT_MIN, INT_MIN}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs its own site of the case's size, because the turning point depends on
        // the surface's width or height.
        FakeSite s(c.width, c.height);
        auto b = MakeObject<ProgressBar>();
        b->SetSite(&s);
        b->UserControl_InitProperties();
        PutProperty(b.get(), kAlignment, Variant(c.alignment));
        PutProperty(b.get(), kAnimatedInterval, Variant(c.interval));
        PutProperty(b.get(), kBarColorType, Variant(3));
        // The entries from the three puts are discarded so that each tick can be checked to log
        // exactly one Paint.
        s.Take();
        std::vector<std::int32_t> seen;
        for (std::size_t i = 0; i < c.offsets.size(); ++i) {
            b->Timer1_Timer();
            seen.push_back(b->Animation().m_AnimOffset);
            EXPECT_EQ(s.Take(), Log{"Paint"});
        }
        EXPECT_EQ(seen, c.offsets);
        b->SetSite(nullptr);
    }
}

// Two ticks on the default 200-pixel bar with the default interval of 100 reach 200. Leaving mode
// 3 and entering it again keeps that offset, so the next tick, already at the end, turns back to
// 100.
TEST_F(Bar, LeavingTheAnimatedModeKeepsThePosition)
{
    Animate();
    bar->Timer1_Timer();
    bar->Timer1_Timer();
    ASSERT_EQ(bar->Animation().m_AnimOffset, 200);
    Put(kBarColorType, Variant(0));
    Put(kBarColorType, Variant(3));
    EXPECT_EQ(bar->Animation().m_AnimOffset, 200);
    bar->Timer1_Timer();
    // Turned at the end of the 200 px bar; from a reset position it would have gone forward.
    EXPECT_EQ(bar->Animation().m_AnimOffset, 100);
    EXPECT_FALSE(bar->Animation().m_AnimForward);
}

// Before InitProperties, numeric properties such as Max and AspectRatio read as 0. InitProperties
// then assigns the defaults, reporting them in the logged order, and leaves the site's timer
// interval at 0 instead of FakeSite's initial -1.
TEST(ProgressBarNew, FieldsAreZeroUntilInitPropertiesSetsTheDefaults)
{
    formstest::App();
    FakeSite site;
    auto bar = MakeObject<ProgressBar>();
    bar->SetSite(&site);
    EXPECT_EQ(GetProperty(bar.get(), kMax).ToDouble(), 0.0);
    EXPECT_EQ(GetProperty(bar.get(), "AspectRatio").ToDouble(), 0.0);

    bar->UserControl_InitProperties();
    // Min and Max change nothing on a bar that has no fields and no text yet: no repaint.
    EXPECT_EQ(site.Take(), (Log{"Value",          "Paint", "Min",          "Max",
                                "BorderColor",    "Paint", "BackColor",    "Paint",
                                "StartFillColor", "Paint", "EndFillColor", "Paint",
                                "ForeColor",      "Paint", "AspectRatio",  "Paint",
                                "TextAlignment",  "Paint", "Value",        "Paint"}));
    struct Case {
        const char* name;
        Variant value;
    };
    // Font defaults to the site's ambient font rather than a fixed one.
    const Case defaults[] = {
        {"Font", Variant(site.ambient)},
        {"Caption", Variant("")},
        {"SpecialEffects", Variant(0)},
        {"FieldEffects", Variant(4)},
        {"OnlyValueFields", Variant(true)},
        {"BarColorType", Variant(0)},
        {"ValueType", Variant(1)},
        {"Scrolling", Variant(0)},
        {"AspectRatio", Variant(1.5)},
        {"Picture", Variant(Picture())},
        {"Alignment", Variant(0)},
        {"AnimatedInterval", Variant(100)},
        {"TextAlignment", Variant(0)},
        {"BorderColor", Variant(OleColor{0x404040})},
        {"StartFillColor", Variant(OleColor{0x80})},
        {"EndFillColor", Variant(OleColor{0x80})},
        {"BackColor", Variant(OleColor{0x8000000A})},
        {"Min", Variant(0)},
        {"Max", Variant(100)},
        {"TextAfterValue", Variant("")},
        {"TextBeforeValue", Variant("")},
        {"Value", Variant(0)},
        {"ForeColor", Variant(OleColor{0x80000008})},
        {"MouseIcon", Variant(Picture())},
        {"MousePointer", Variant(0)},
    };
    for (const Case& c : defaults) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(ValuesEqual(GetProperty(bar.get(), c.name), c.value));
    }
    EXPECT_EQ(site.interval, 0);
    bar->SetSite(nullptr);
}

// A control loaded from `bag` on a fresh surface; the site's log holds what loading reported.
struct Loaded {
    // Only UserControl_ReadProperties runs here, never InitProperties, so any property missing
    // from the bag must get its default from the read itself.
    explicit Loaded(const PropertyBag& bag, int width = 200, int height = 20)
        : site(width, height)
        , bar(MakeObject<ProgressBar>())
    {
        bar->SetSite(&site);
        bar->UserControl_ReadProperties(bag);
    }
    ~Loaded() { bar->SetSite(nullptr); }
    double Number(const char* name) { return GetProperty(bar.get(), name).ToDouble(); }

    FakeSite site;
    ComPtr<ProgressBar> bar;
};

// Reading even an empty bag reports the properties in a fixed order, with Value twice: once before
// Min and Max, and again after TextAfterValue. Paint entries are dropped because only the order of
// names is checked.
TEST(ProgressBarBag, ReadingReportsInBagOrderWithTheSecondValue)
{
    formstest::App();
    Loaded loaded{PropertyBag()};
    Log reported;
    for (const std::string& e : loaded.site.Take()) {
        if (e != "Paint")
            reported.push_back(e);
    }
    EXPECT_EQ(reported, (Log{"Font",         "SpecialEffects",  "AnimatedInterval",
                             "BarColorType", "Caption",         "ValueType",
                             "Alignment",    "TextAlignment",   "BorderColor",
                             "BackColor",    "StartFillColor",  "EndFillColor",
                             "ForeColor",    "Value",           "Min",
                             "Max",          "TextBeforeValue", "TextAfterValue",
                             "Value",        "AspectRatio",     "Picture",
                             "Scrolling",    "MouseIcon"}));
    // An empty bag gives the defaults of a new instance.
    EXPECT_EQ(loaded.Number("Max"), 100.0);
    EXPECT_EQ(loaded.Number("FieldEffects"), 4.0);
    EXPECT_TRUE(GetProperty(loaded.bar.get(), "OnlyValueFields").ToBool());
    EXPECT_TRUE(ValuesEqual(GetProperty(loaded.bar.get(), "Font"), Variant(loaded.site.ambient)));
}

TEST(ProgressBarBag, TheSecondReadOfValueRestoresAValueUpToMax)
{
    formstest::App();
    struct Case {
        const char* name;
        double value, min, max;
        bool storeValue;
        double expected;
    };
    // Traces: 60 is within the Max of 80 and is kept. 90 is above 80, so the later read refuses it
    // and Value stays 0. With no stored value, Value takes Min (10). -3 is kept because Min is not
    // checked.
    const Case cases[] = {
        {"value within Max", 60, 0, 80, true, 60},
        {"value above the stored Max", 90, 0, 80, true, 0},
        {"no stored value: Min", 0, 10, 80, false, 10},
        {"negative value", -3, -10, 80, true, -3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PropertyBag bag;
        if (c.storeValue)
            bag.Set("Value", Variant(c.value));
        bag.Set("Min", Variant(c.min));
        bag.Set("Max", Variant(c.max));
        Loaded loaded(bag);
        EXPECT_EQ(loaded.Number("Value"), c.expected);
    }
}

TEST(ProgressBarBag, AnimatedBagStartsTheTimerWhileLoading)
{
    formstest::App();
    PropertyBag bag;
    // Mode 3 read from the bag sets the timer interval to 10 while loading, with no separate put.
    bag.Set("BarColorType", Variant(3));
    Loaded loaded(bag);
    EXPECT_EQ(loaded.site.interval, 10);
}

// An initialized control writes an empty bag. After Min 10, Value 10 and Max 100 are put, only Min
// is written, because Max equals its default and Value equals the current Min.
TEST(ProgressBarBag, DefaultsAreNotStoredAndEverythingElseRoundTrips)
{
    formstest::App();
    FakeSite site;
    auto bar = MakeObject<ProgressBar>();
    bar->SetSite(&site);
    bar->UserControl_InitProperties();
    PropertyBag untouched;
    bar->UserControl_WriteProperties(untouched);
    // gtest evaluates the streamed message only when the expectation fails, so front() runs only
    // when the bag holds an entry.
    EXPECT_TRUE(untouched.Empty()) << untouched.Entries().front().first;

    // Whole-number doubles equal whole-number defaults by value, and Value equal to the
    // current Min is not stored.
    PutProperty(bar.get(), "Min", Variant(10.0));
    PutProperty(bar.get(), "Value", Variant(10.0));
    PutProperty(bar.get(), "Max", Variant(100.0));
    PropertyBag minOnly;
    bar->UserControl_WriteProperties(minOnly);
    ASSERT_EQ(minOnly.Entries().size(), 1u);
    EXPECT_EQ(minOnly.Entries()[0].first, "Min");

    const Picture picture = SomePicture();
    // Each of these 25 values differs from its default, so all of them must be written, and a new
    // control loaded from the bag must return them. Max is put before Value, so 999.125 stays
    // below the Max of 1000.5 in force instead of being refused against the old Max of 100.
    const std::vector<std::pair<const char*, Variant>> changed = {
        {"Font", Variant(StdFont{"Arial", 14, true})},
        {"SpecialEffects", Variant(2)},
        {"FieldEffects", Variant(10)},
        {"OnlyValueFields", Variant(false)},
        {"AnimatedInterval", Variant(7)},
        {"Caption", Variant("Lade")},
        {"ValueType", Variant(3)},
        {"Alignment", Variant(1)},
        {"TextAlignment", Variant(2)},
        {"BorderColor", Variant(OleColor{1})},
        {"BackColor", Variant(OleColor{2})},
        {"StartFillColor", Variant(OleColor{3})},
        {"EndFillColor", Variant(OleColor{0x80000001})},
        {"ForeColor", Variant(OleColor{5})},
        {"Min", Variant(-20.25)},
        {"Max", Variant(1000.5)},
        {"Value", Variant(999.125)},
        {"TextBeforeValue", Variant("<")},
        {"TextAfterValue", Variant(" %")},
        {"AspectRatio", Variant(0.75)},
        {"Picture", Variant(picture)},
        {"Scrolling", Variant(1)},
        {"MouseIcon", Variant(picture)},
        {"MousePointer", Variant(std::int16_t(99))},
        {"BarColorType", Variant(2)},
    };
    for (const auto& [name, value] : changed)
        PutProperty(bar.get(), name, value);
    PropertyBag bag;
    bar->UserControl_WriteProperties(bag);
    EXPECT_EQ(bag.Entries().size(), 25u);

    Loaded loaded(bag);
    for (const auto& [name, value] : changed) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(ValuesEqual(GetProperty(loaded.bar.get(), name), value));
    }
    // The loaded MousePointer reaches the new site through SetMousePointer as well as being
    // stored.
    EXPECT_EQ(loaded.site.pointer, 99);
    bar->SetSite(nullptr);
}

// Click through Resize are raised again through the Advise sink with ids 1 to 6. MouseDown's
// arguments are passed by reference, so the sink's writes to the button and the y argument come
// back in the caller's variables.
TEST_F(Bar, SurfaceEventsAreRaisedAgainWithTheirArgumentsByReference)
{
    std::vector<std::string> events;
    std::uint32_t cookie = 0;
    ASSERT_EQ(bar->Advise(
                  [&](const Event& e) {
                      events.push_back(std::to_string(e.id) + " " + std::string(e.name));
                      if (e.name == "MouseDown") {
                          EXPECT_EQ(e.args.size(), 4u);
                          EXPECT_EQ(e.args[0].ToInt32(), 1);
                          EXPECT_EQ(e.args[2].ToDouble(), 12.5);
                          e.args[0] = Variant(std::int16_t(2));
                          e.args[3] = Variant(7.0);
                      }
                      // Writing into the site's log interleaves events with repaints, which shows
                      // that Resize is raised after its repaint.
                      site.log.push_back("event " + std::string(e.name));
                  },
                  &cookie),
              S_OK);
    std::int16_t button = 1, shift = 0;
    float x = 12.5f, y = 3;
    bar->UserControl_Click();
    bar->UserControl_DblClick();
    bar->UserControl_MouseDown(button, shift, x, y);
    EXPECT_EQ(button, 2);
    EXPECT_EQ(y, 7.0f);
    bar->UserControl_MouseMove(button, shift, x, y);
    bar->UserControl_MouseUp(button, shift, x, y);
    // Clears the mouse and click entries, so only what Resize and Show log is compared.
    site.Take();
    bar->UserControl_Resize();
    EXPECT_EQ(site.Take(), (Log{"Paint", "event Resize"}));
    bar->UserControl_Show();
    EXPECT_EQ(site.Take(), Log{"Paint"});
    EXPECT_EQ(events, (Log{"1 Click", "2 DblClick", "3 MouseDown", "4 MouseMove", "5 MouseUp",
                           "6 Resize"}));
}

TEST_F(Bar, RepaintDrawsOnTheSiteImageAndYieldsLast)
{
    // Zeroing the counter makes the expected count of 1 cover only this put.
    site.doEvents = 0;
    Put(kValue, Variant(50.0));
    EXPECT_EQ(site.doEvents, 1);
    EXPECT_EQ(site.Take(), (Log{"Value", "Paint"}));
    // The left half carries the dark red fill, the right half the background.
    EXPECT_NE(site.image.pixel(40, 10), site.image.pixel(180, 10));
    // Magenta is FakeSite's initial fill, so this shows the right half was painted over, not left
    // as it was.
    EXPECT_NE(site.image.pixel(180, 10), QColor(Qt::magenta).rgb());
}

// The standard about-box identifier and the ShowAboutBox name each show a visible dialog. The
// observer reads its two labels and clicks Command1 on each, and the site's log stays empty
// throughout.
TEST_F(Bar, ShowAboutBoxShowsAFreshDialogOnEveryCall)
{
    std::vector<const kolvetra::dlgAbout*> seen;
    std::vector<std::string> texts;
    auto previous = kolvetra::SetAboutObserver([&](kolvetra::dlgAbout& dialog) {
        seen.push_back(&dialog);
        EXPECT_TRUE(dialog.Visible());
        texts.push_back(dialog.Ctl<platform::forms::Label>("lblVersion").Caption() + " / " +
                        dialog.Ctl<platform::forms::Label>("Label1").Caption());
        dialog.Ctl<platform::forms::Control>("Command1").Click();
    });
    CallMethod(disp(), DISPID_ABOUTBOX);
    CallMethod(disp(), "ShowAboutBox");
    // Restores the observer that was installed before, so later tests see it unchanged.
    kolvetra::SetAboutObserver(previous);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(texts, (Log{"Version 1.0 / Revision 11", "Version 1.0 / Revision 11"}));
    EXPECT_TRUE(site.Take().empty());
}

} // namespace

namespace {

// The other timer's handler disables itself and raises error 5. Pumping with DoEventsWithoutInput
// inside RunHandler must run it once, show its error through the scripted dialogs, and still let
// the outer handler finish.
TEST(RepaintYield, TimersRunInsideItAsHandlersOfTheirOwn)
{
    formstest::App();
    platform::forms::ScriptedDialogs dialogs;
    int ticks = 0;
    platform::forms::TimerControl timer("tmrOther", 1, true);
    timer.Timer = [&] {
        ++ticks;
        // Disabling before raising limits the timer to the single tick that ticks == 1 expects.
        timer.SetEnabled(false);
        platform::Raise(5);
    };
    // A repaint inside a running handler (a compiler setting Value in its loop): the timer's
    // error is shown at the timer's own boundary and the running handler goes on.
    bool finished = false;
    EXPECT_TRUE(platform::forms::RunHandler([&] {
        // Waits up to 200 one-millisecond rounds for the timer to fire, and stops as soon as it
        // has.
        for (int i = 0; i < 200 && ticks == 0; ++i) {
            kolvetra::DoEventsWithoutInput();
            QThread::msleep(1);
        }
        finished = true;
    }));
    EXPECT_EQ(ticks, 1);
    EXPECT_TRUE(finished);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_NE(dialogs.shown[0].prompt.find("Run-time error '5'"), std::string::npos);
}

} // namespace

namespace {

// Each help entry must name the dispatch member that has the same identifier and must carry help
// text. The only exception is the about-box entry, whose help text is empty.
TEST(TypeLibrary, DescribesEveryDispatchMemberUnderItsIdentifier)
{
    const auto& members = kolvetra::ProgressBarMembers();
    ASSERT_EQ(members.size(), 26u);
    for (const kolvetra::MemberHelp& m : members) {
        SCOPED_TRACE(m.name);
        const auto* member = ProgressBar::Members().Find(m.id);
        ASSERT_NE(member, nullptr);
        EXPECT_STREQ(member->name, m.name);
        EXPECT_EQ(*m.help == '\0', m.id == DISPID_ABOUTBOX);
    }
    // The identifiers count down from 0x68030018 in interface order, the about box between.
    EXPECT_EQ(members.front().id, 0x68030018);
    // The 25 property identifiers run from 0x68030018 down to 0x68030000. Index 23 holds -552, so
    // the about box sits just before the last two properties, MouseIcon and MousePointer.
    EXPECT_EQ(members[23].id, -552);
    EXPECT_EQ(members.back().id, 0x68030000);

    // zemNone belongs to two enumerations with different values, first 7 and then 0, so the name
    // alone does not fix its value.
    std::vector<std::int32_t> noneValues;
    for (const auto& e : kolvetra::Enumerations()) {
        for (const auto& m : e.members) {
            if (std::string(m.name) == "zemNone")
                noneValues.push_back(m.value);
        }
    }
    EXPECT_EQ(noneValues, (std::vector<std::int32_t>{7, 0}));
    EXPECT_EQ(kolvetra::Enumerations().size(), 8u);
}

} // namespace
