/*
 * Tests for the shell layer: the cursor position comes from a source the test injects, a screen
 * point maps to the handle of the user control or form under it, handles stop resolving once their
 * windows are gone, and `ShellExecuteA` passes documents to an injected opener. The fixture's
 * destructor clears both injected callbacks, so a lambda that captures one test's locals never
 * outlives that test.
 */
#include <QLabel>

#include <gtest/gtest.h>

#include "platform/hosting/hosting.h"
#include "platform/shell/cursor.h"
#include "platform/shell/shell_execute.h"
#include "tests/platform/forms/app.h"

namespace {

using namespace platform;
using platform::forms::Kind;

// A user control that adds nothing, so the tests see only the hosting layer's default behaviour.
class Plain : public hosting::UserControl {};

class ShellTest : public ::testing::Test {
protected:
    // Called once before the first test of the suite, not for each test.
    static void SetUpTestSuite() { formstest::App(); }
    ~ShellTest() override
    {
        shell::SetCursorSource(nullptr);
        shell::SetDocumentOpener(nullptr);
    }
};

TEST_F(ShellTest, TheCursorComesFromTheSourceGiven)
{
    shell::SetCursorSource([] { return QPoint(321, -7); });
    gdi::Point p{1, 1};
    // The point from the source is copied into `p` as it is, a negative coordinate included; a
    // null output pointer makes the call return false.
    ASSERT_TRUE(shell::GetCursorPos(&p));
    EXPECT_EQ(p.x, 321);
    EXPECT_EQ(p.y, -7);
    EXPECT_FALSE(shell::GetCursorPos(nullptr));
}

TEST_F(ShellTest, TheWindowUnderAPointIsTheUserControlAlsoOverItsParts)
{
    forms::Form form("frmCursor");
    form.SetClientSize(3000, 1500);
    Plain& control = hosting::AddUserControl<Plain>(
        form, {Kind::PictureBox, "Plain1", "", 150, 150, 1500, 375}, hosting::Placement{});
    // A child widget stands for a part the original drew without a window of its own.
    auto* part = new QLabel(control.Widget());
    // Pixel geometry relative to the control's widget, so `at(part, 2, 2)` falls inside the
    // control's area.
    part->setGeometry(10, 5, 40, 10);
    form.Show();
    // Turns a point local to a widget into global screen coordinates, the form that
    // `WindowFromPoint` takes.
    auto at = [](QWidget* w, int x, int y) {
        QPoint p = w->mapToGlobal(QPoint(x, y));
        return gdi::Point{p.x(), p.y()};
    };
    struct Case {
        const char* name;
        gdi::Point point;
        hosting::HWND expected;
    };
    const Case cases[] = {
        {"over the control", at(control.Widget(), 80, 20), control.hWnd()},
        {"over a part of it", at(part, 2, 2), control.hWnd()},
        {"over the form beside it", at(form.Window(), 2, 2), hosting::HandleOf(form.Window())},
        {"beyond every window", {-30000, -30000}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(shell::WindowFromPoint(c.point), c.expected);
    }
    EXPECT_EQ(hosting::UserControlOf(control.hWnd()), &control);
    // The form's own handle does not belong to a user control, so the lookup gives null.
    EXPECT_EQ(hosting::UserControlOf(hosting::HandleOf(form.Window())), nullptr);
}

TEST_F(ShellTest, HandlesOfDestroyedWindowsNameNothing)
{
    // The handle is kept after its form and control are destroyed at the end of the inner block.
    hosting::HWND hwnd;
    {
        forms::Form form("frmGone");
        Plain& control = hosting::AddUserControl<Plain>(
            form, {Kind::PictureBox, "Plain1", "", 0, 0, 150, 150}, hosting::Placement{});
        hwnd = control.hWnd();
        EXPECT_EQ(hosting::WidgetOf(hwnd), control.Widget());
    }
    EXPECT_EQ(hosting::WidgetOf(hwnd), nullptr);
    EXPECT_EQ(hosting::UserControlOf(hwnd), nullptr);
}

TEST_F(ShellTest, DocumentsAreHandedOnAndNothingWaits)
{
    std::vector<std::string> opened;
    shell::SetDocumentOpener([&](const std::string& file) { opened.push_back(file); });
    // A result above 32 counts as success here. `opened` is checked right after the calls, so the
    // opener must have run before `ShellExecuteA` returned.
    EXPECT_GT(shell::ShellExecuteA(0, "Open", "https://example.org/mod?a=1", "", "",
                                   shell::SW_SHOWNORMAL),
              32);
    // An empty file name returns 2, and the opener is never called for it.
    EXPECT_EQ(shell::ShellExecuteA(0, "Open", "", "", "", shell::SW_SHOWNORMAL), 2);
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/mod?a=1"});
}

} // namespace
