/*
 * Tests the XML script page, built over a bare "frmMain" form that the main-window fixture fills
 * with the window's controls. The fixture builds the window frame first and then the page, which
 * takes over the controls on it. The tests check where each control sits at rest and how it looks.
 * They check that the header box opens and closes its frame through two one-millisecond timers in
 * sixty steps, and the script text the generate handler writes. Helpers tick a timer until it
 * stops and look for the "please wait" notice among the top-level widgets.
 */
#include <algorithm>
#include <filesystem>
#include <string>

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QTest>

#include <gtest/gtest.h>

#include "app/image_button/brelo_button.h"
#include "app/main_window/frmMain/window_controls.h"
#include "app/main_window/frmMain/xml_script_page.h"
#include "platform/forms/forms.h"
#include "tests/app/main_window/frmMain/main_window_fixture.h"
#include "tests/platform/forms/app.h"
#include "tests/support/render_dir.h"

namespace {

using namespace platform::forms;

class XmlScriptPageTest : public ::testing::Test {
protected:
    // The application object must exist before any form or widget is made, so it is set up once
    // for the whole suite rather than per test.
    static void SetUpTestSuite() { formstest::App(); }

    // Each test gets a fresh form and page, so frame heights, timer states and texts never carry
    // over between tests.
    XmlScriptPageTest()
        : form("frmMain")
    {
        mainwindowtest::CreateWindowFrame(form);
        page = std::make_unique<quorvel::XmlScriptPage>(form);
    }

    CheckBox& Check1() { return form.Ctl<CheckBox>("Check1"); }
    Frame& Frame3() { return form.Ctl<Frame>("Frame3"); }
    RichTextBox& rtfXML() { return form.Ctl<RichTextBox>("rtfXML"); }
    TimerControl& Timer6() { return *form.FindTimer("Timer6"); }
    TimerControl& Timer5() { return *form.FindTimer("Timer5"); }
    TextBox& Field(const char* name) { return form.Ctl<TextBox>(name); }

    // Ticks `timer` until it stops; the number of ticks, or -1 when it runs on past `limit`.
    static int TicksUntilStopped(TimerControl& timer, int limit = 1000)
    {
        // FireTick reports false once the timer is disabled. The limit turns a timer that never
        // stops into a failed count of -1 instead of a hung test.
        int ticks = 0;
        while (timer.FireTick())
            if (++ticks > limit)
                return -1;
        return ticks;
    }

    // What the generate button does when clicked; in the window it stays disabled.
    void Generate() { RaiseEvent("btnCreateXML_Click", form.Find("btnCreateXML")->Click); }

    // Whether the "please wait" notice is on the screen.
    static bool NoticeShown()
    {
        // The notice is matched by its window title alone and counts only while visible, so a
        // hidden leftover notice does not count.
        for (const QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->windowTitle() == "please wait")
                return true;
        return false;
    }

    // Precondition for the closing tests: the box ticked and the frame driven to its full 1335
    // height, which takes exactly 60 ticks from the stored 135.
    void Open()
    {
        Check1().SetValue(vbChecked);
        ASSERT_EQ(TicksUntilStopped(Timer6()), 60);
    }

    Form form;
    std::unique_ptr<quorvel::XmlScriptPage> page;
};

TEST_F(XmlScriptPageTest, DesignStateOfThePage)
{
    struct Case {
        const char* name;
        int left, top, width, height;
        const char* toolTip;
    };
    // A width of -1 skips the size check, used for Check1 whose size is not pinned here.
    const Case cases[] = {
        {"Check1", 120, 360, -1, -1, ""},
        {"Frame3", 120, 600, 7815, 135, ""},
        {"txtHeadModName", 120, 240, 1695, 285, "Name der Mod"},
        {"txtHeadModVersion", 1920, 240, 375, 285, "Scriptversion"},
        {"txtHeadModURL", 2400, 240, 2655, 285, "Homepage"},
        {"txtHeadModAutor", 5160, 240, 2175, 285, "Autor"},
        {"txtHeadModDescr", 120, 600, 7215, 615, "Beschreibung der Mod"},
        {"rtfXML", 120, 840, 9615, 4455, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Control& control = *form.Find(c.name);
        EXPECT_EQ(control.Left(), c.left);
        EXPECT_EQ(control.Top(), c.top);
        if (c.width >= 0) {
            EXPECT_EQ(control.Width(), c.width);
            EXPECT_EQ(control.Height(), c.height);
        }
        EXPECT_EQ(control.ToolTipText(), c.toolTip);
    }
    // The page's own controls sit on page 4, the fields inside the frame.
    for (const char* name : {"Check1", "Frame3", "rtfXML", "btnCreateXML"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(form.Find(name)->Page(), 4);
    }
    for (const char* name : {"txtHeadModName", "txtHeadModVersion", "txtHeadModURL",
                             "txtHeadModAutor", "txtHeadModDescr"}) {
        SCOPED_TRACE(name);
        const TextBox& field = Field(name);
        // The header fields must live inside Frame3, so hiding or resizing the frame carries them
        // along.
        EXPECT_EQ(field.Parent(), static_cast<Container*>(&Frame3()));
        EXPECT_EQ(field.ForeColor(), RGB(0, 255, 255));
        EXPECT_EQ(field.BackColor(), RGB(0, 0, 0));
    }
    EXPECT_EQ(Field("txtHeadModName").Text(), "MyFaction Mod");
    EXPECT_EQ(Field("txtHeadModVersion").Text(), "1.0");
    EXPECT_FALSE(Field("txtHeadModURL").Text().empty());
    EXPECT_EQ(Field("txtHeadModAutor").Text(), "MyName");
    EXPECT_EQ(Field("txtHeadModDescr").Text(), "Mod description");
    EXPECT_EQ(Check1().Caption(), "Header benutzen");
    EXPECT_EQ(Check1().Value(), vbUnchecked);
    EXPECT_EQ(Frame3().Caption(), "Header Einstellungen");
    EXPECT_FALSE(Frame3().Visible());
    EXPECT_EQ(rtfXML().Text(), "");
    const auto& button = form.Ctl<quorvel::BreloButton>("btnCreateXML");
    EXPECT_EQ(quorvel::ButtonCaption(button), "Generiere XML");
    EXPECT_FALSE(button.Enabled());
    EXPECT_EQ(button.FontName(), "MS Sans Serif");
    EXPECT_EQ(button.ForeColor(), static_cast<std::int32_t>(kSysButtonText));
    EXPECT_EQ(Timer6().Interval(), 1);
    EXPECT_EQ(Timer5().Interval(), 1);
    EXPECT_FALSE(Timer6().Running());
    EXPECT_FALSE(Timer5().Running());
}

// The check event must start only the opening timer and disable the box, which stays disabled
// until the last step.
TEST_F(XmlScriptPageTest, TickingTheBoxOpensTheFrameInSixtySteps)
{
    EventLog log;
    Check1().SetValue(vbChecked);
    EXPECT_EQ(log.Take(), (formstest::Events{"Check1_Click"}));
    EXPECT_TRUE(Timer6().Running());
    EXPECT_FALSE(Timer5().Running());
    EXPECT_FALSE(Check1().Enabled());
    for (int tick = 1; tick <= 60; ++tick) {
        SCOPED_TRACE(tick);
        ASSERT_TRUE(Timer6().FireTick());
        EXPECT_TRUE(Frame3().Visible());
        // Each tick adds 20 to the frame and moves rtfXML down by 20. After tick 60 that gives 135
        // + 1200 = 1335 and 840 + 1200 = 2040.
        EXPECT_EQ(Frame3().Height(), 135 + 20 * tick);
        EXPECT_EQ(rtfXML().Top(), 840 + 20 * tick);
        // The box's bottom is held at 840 + 4455 = 5295, so its height shrinks as its top moves.
        // At rest open it is 5295 - 2040 = 3255.
        EXPECT_EQ(rtfXML().Top() + rtfXML().Height(), 5295);
        EXPECT_EQ(Check1().Enabled(), tick == 60);
        EXPECT_EQ(Timer6().Running(), tick < 60);
    }
    EXPECT_FALSE(Timer6().FireTick());
    EXPECT_EQ(Frame3().Height(), 1335);
    EXPECT_EQ(rtfXML().Top(), 2040);
    EXPECT_EQ(rtfXML().Height(), 3255);
}

// Closing also takes 60 ticks. The frame stays visible and the box disabled until the last one,
// which hides the frame and restores the stored layout.
TEST_F(XmlScriptPageTest, UntickingTheBoxClosesAndHidesTheFrame)
{
    Open();
    Check1().SetValue(vbUnchecked);
    EXPECT_TRUE(Timer5().Running());
    EXPECT_FALSE(Timer6().Running());
    for (int tick = 1; tick < 60; ++tick) {
        ASSERT_TRUE(Timer5().FireTick());
        EXPECT_TRUE(Frame3().Visible());
        EXPECT_FALSE(Check1().Enabled());
    }
    ASSERT_TRUE(Timer5().FireTick());
    EXPECT_FALSE(Timer5().Running());
    EXPECT_FALSE(Frame3().Visible());
    EXPECT_TRUE(Check1().Enabled());
    EXPECT_EQ(Frame3().Height(), 135);
    EXPECT_EQ(rtfXML().Top(), 840);
    EXPECT_EQ(rtfXML().Height(), 4455);
    // And it opens again the same way.
    Open();
    EXPECT_EQ(Frame3().Height(), 1335);
}

// Real mouse clicks need the form shown with tab 4 active so the check box widget has a size and
// can be hit at its vertical middle.
TEST_F(XmlScriptPageTest, ClicksWhileTheFrameMovesHaveNoEffect)
{
    form.Show();
    form.Ctl<TabDialog>("SSTab1").SetTab(4);
    QWidget* box = Check1().Widget();
    const QPoint inside(10, box->height() / 2);

    // A second click before the first tick: the box is disabled already, so the closing
    // timer never joins the opening one.
    Check1().SetValue(vbChecked);
    QTest::mouseClick(box, Qt::LeftButton, {}, inside);
    EXPECT_EQ(Check1().Value(), vbChecked);
    EXPECT_FALSE(Timer5().Running());
    Timer6().FireTick();
    // After one tick the box is still disabled, so this click too leaves the value and the closing
    // timer untouched. That leaves 59 ticks for the opening.
    QTest::mouseClick(box, Qt::LeftButton, {}, inside);
    EXPECT_EQ(Check1().Value(), vbChecked);
    EXPECT_FALSE(Timer5().Running());
    EXPECT_EQ(TicksUntilStopped(Timer6()), 59);
    EXPECT_EQ(Frame3().Height(), 1335);

    // Once at rest the box takes the user's click again.
    QTest::mouseClick(box, Qt::LeftButton, {}, inside);
    EXPECT_EQ(Check1().Value(), vbUnchecked);
    EXPECT_TRUE(Timer5().Running());
}

// The timers stop once the height crosses its bound, not only when it lands on it. From 145, 60
// steps of 20 reach 1345 and pass 1335. From 1345, 61 steps reach 125, below 135.
TEST_F(XmlScriptPageTest, AFrameHeightOffTheStepGridStillStops)
{
    struct Case {
        const char* name;
        const char* timer;
        int startHeight;
        int ticks;
        int endHeight;
    };
    const Case cases[] = {
        {"opening from 145", "Timer6", 145, 60, 1345},
        {"closing from 1345", "Timer5", 1345, 61, 125},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Frame3().SetHeight(c.startHeight);
        TimerControl& timer = *form.FindTimer(c.timer);
        timer.SetEnabled(true);
        EXPECT_EQ(TicksUntilStopped(timer), c.ticks);
        EXPECT_EQ(Frame3().Height(), c.endHeight);
        EXPECT_TRUE(Check1().Enabled());
    }
}

// With the header, each field stands on its own CRLF-delimited line inside its tag. The URL's &
// and the description's <, & and quotes go in as typed.
TEST_F(XmlScriptPageTest, GeneratedScriptText)
{
    const std::string header = "<script>\r\n"
                               "<header name=\"MyFaction Mod\">\r\n"
                               "\r\n"
                               "<scriptversion>\r\n1.0\r\n</scriptversion>\r\n"
                               "\r\n"
                               "<modurl>\r\nhttp://mods.test/x?a=1&b=2\r\n</modurl>\r\n"
                               "\r\n"
                               "<author>\r\nMyName\r\n</author>\r\n"
                               "\r\n"
                               "<description>\r\nA <b> & \"c\"\r\nline two\r\n</description>\r\n"
                               "</header>\r\n"
                               "\r\n"
                               "\r\n"
                               "</script>";
    struct Case {
        const char* name;
        int check;
        const char* expected;
    };
    const Case cases[] = {
        {"without header", vbUnchecked, "<script>\r\n</script>"},
        {"with header, fields unescaped", vbChecked, header.c_str()},
        {"a grey box is no tick", vbGrayed, "<script>\r\n</script>"},
    };
    Field("txtHeadModURL").SetText("http://mods.test/x?a=1&b=2");
    Field("txtHeadModDescr").SetText("A <b> & \"c\"\r\nline two");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Check1().SetValue(c.check);
        rtfXML().SetText("typed by the user");
        // Each change the generator makes to the box must happen while the notice is up. There
        // must be at least three of them, and the notice must be gone once Generate returns.
        int changes = 0, changesWithNotice = 0;
        rtfXML().Change = [&] {
            ++changes;
            changesWithNotice += NoticeShown();
        };
        Generate();
        rtfXML().Change = nullptr;
        EXPECT_EQ(rtfXML().Text(), c.expected);
        EXPECT_GE(changes, 3);
        EXPECT_EQ(changesWithNotice, changes);
        EXPECT_FALSE(NoticeShown());
        // A second run over the generated text gives the same text again, so the old contents are
        // replaced rather than appended to.
        Generate(); // the old text is cleared first
        EXPECT_EQ(rtfXML().Text(), c.expected);
    }
}

// The quote character around the header's name attribute is read from Label6's caption, here a
// single quote instead of the double one in the stored layout.
TEST_F(XmlScriptPageTest, HeaderQuoteComesFromLabel6)
{
    form.Ctl<Label>("Label6").SetCaption("'");
    Check1().SetValue(vbChecked);
    Generate();
    const std::string start = "<script>\r\n<header name='MyFaction Mod'>\r\n";
    EXPECT_EQ(rtfXML().Text().substr(0, start.size()), start);
}

// Clicking the disabled button through the widget still logs events from the control, but no
// btnCreateXML_Click. The script box stays empty.
TEST_F(XmlScriptPageTest, TheDisabledButtonGeneratesNothing)
{
    form.Show();
    form.Ctl<TabDialog>("SSTab1").SetTab(4);
    EventLog log;
    QWidget* button = form.Find("btnCreateXML")->Widget();
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    // The control sees the press; the window's Click is never raised.
    const formstest::Events events = log.Take();
    EXPECT_FALSE(events.empty());
    EXPECT_EQ(std::count(events.begin(), events.end(), "btnCreateXML_Click"), 0);
    EXPECT_EQ(rtfXML().Text(), "");
}

// Both renders need the form shown on tab 4 and events processed before the grab, or the image
// would lack the laid-out page.
TEST_F(XmlScriptPageTest, RenderThePageClosedAndOpen)
{
    form.Show();
    form.Ctl<TabDialog>("SSTab1").SetTab(4);
    rtfXML().SetText("<script>\r\n</script>");
    DoEvents();
    QImage closed = form.Window()->grab().toImage();
    ASSERT_TRUE(testing_support::SaveRender(closed, "xml_page_closed.png"));
    Open();
    Field("txtHeadModName").SetFocus();
    DoEvents();
    QImage open = form.Window()->grab().toImage();
    ASSERT_TRUE(testing_support::SaveRender(open, "xml_page_open.png"));
    // The header fields show cyan on black inside the opened frame.
    const QWidget* name = Field("txtHeadModName").Widget();
    // A point three pixels into the name field, mapped to window coordinates, falls on its
    // background, which must be black.
    const QPoint corner = name->mapTo(form.Window(), QPoint(3, 3));
    EXPECT_EQ(open.pixelColor(corner), QColor(0, 0, 0));
}

} // namespace
