#include <chrono>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

#include "platform/errors/run_time_error.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/events.h"
#include "platform/forms/form.h"
#include "platform/forms/text_box.h"
#include "tests/platform/forms/app.h"

namespace {

using namespace platform::forms;
using formstest::Events;

class BoundaryTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { formstest::App(); }
    ScriptedDialogs dialogs;
};

TEST_F(BoundaryTest, RunTimeErrorIsShownAndWhatWasWrittenStays)
{
    std::vector<std::string> written;
    bool ok = RunHandler([&] {
        written.push_back("first");
        throw platform::RunTimeError(53);
        written.push_back("second");
    });
    EXPECT_FALSE(ok);
    EXPECT_EQ(written, std::vector<std::string>{"first"});
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_FALSE(dialogs.shown[0].input);
    EXPECT_EQ(dialogs.shown[0].prompt, "Run-time error '53':\r\n\r\nFile not found");
    EXPECT_EQ(dialogs.shown[0].buttons, vbOKOnly | vbCritical);
    EXPECT_EQ(dialogs.shown[0].title, AppTitle());
}

TEST_F(BoundaryTest, OtherExceptionsAreShownAsGenericErrors)
{
    struct Case {
        const char* name;
        std::function<void()> thrower;
        std::string prompt;
    };
    // clang-format off
    const Case cases[] = {
        {"std exception", [] { throw std::runtime_error("bad thing"); }, "Run-time error '51':\r\n\r\nbad thing"},
        {"out of memory", [] { throw std::bad_alloc(); },                "Run-time error '7':\r\n\r\nOut of memory"},
        {"anything",      [] { throw 42; },                              "Run-time error '51':\r\n\r\nInternal error"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.shown.clear();
        EXPECT_FALSE(RunHandler(c.thrower));
        ASSERT_EQ(dialogs.shown.size(), 1u);
        EXPECT_EQ(dialogs.shown[0].prompt, c.prompt);
    }
}

TEST_F(BoundaryTest, ErrorOfANestedHandlerEndsTheOuterHandlerWithOneBox)
{
    Form form("frmTest");
    auto& txt = static_cast<TextBox&>(form.Create({Kind::TextBox, "txtA", "", 0, 0, 900, 285}));
    std::vector<std::string> steps;
    txt.Change = [&] {
        steps.push_back("change " + txt.Text());
        if (txt.Text() == "bad")
            platform::Raise(5);
    };
    RaiseEvent("cboFP_group_Click", [&] {
        txt.SetText("good");
        txt.SetText("bad");
        steps.push_back("after bad");
    });
    EXPECT_EQ(steps, (std::vector<std::string>{"change good", "change bad"}));
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].prompt,
              "Run-time error '5':\r\n\r\nInvalid procedure call or argument");
    EXPECT_EQ(txt.Text(), "bad");
}

TEST_F(BoundaryTest, TheLoopKeepsRunningAfterAnErrorInATimerTick)
{
    // Real ticks from the loop: the failing handler must not stop the loop or the timer.
    TimerControl failing("Timer1", 1, true);
    int ticks = 0;
    failing.Timer = [&] {
        ++ticks;
        throw platform::RunTimeError(76);
    };
    QEventLoop loop;
    QTimer::singleShot(200, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_GE(ticks, 2);
    EXPECT_EQ(dialogs.shown.size(), static_cast<size_t>(ticks));
    EXPECT_EQ(dialogs.shown.front().prompt, "Run-time error '76':\r\n\r\nPath not found");
}

TEST_F(BoundaryTest, EventsHandledByDoEventsAreBoundariesOfTheirOwn)
{
    std::vector<std::string> steps;
    RaiseEvent("BreloButton6_Click", [&] {
        QTimer::singleShot(0, [&] {
            RaiseEvent("Timer7_Timer", [&] {
                steps.push_back("tick");
                platform::Raise(9);
            });
        });
        DoEvents();
        steps.push_back("load goes on");
    });
    EXPECT_EQ(steps, (std::vector<std::string>{"tick", "load goes on"}));
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].prompt, "Run-time error '9':\r\n\r\nSubscript out of range");
}

// A bar yields after each of its repaints, hundreds of thousands of times in a compile. The
// first yield of a handler runs what is due; a yield after a full pass of the loop is
// skipped until the next one, a millisecond later, which delivers what was posted meanwhile
// (the repaints) in order; timers keep ticking through a long run of yields. The plain path
// (every yield delivers what was posted) shows the same.
TEST_F(BoundaryTest, YieldsInAHandlerDeliverPostedEventsAndKeepTimersRunning)
{
    struct Case {
        const char* name;
        bool everyYield;
    };
    const Case cases[] = {{"yields between full passes skipped", false},
                          {"every yield delivers (plain path)", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetYieldBetweenPasses(c.everyYield);
        QObject receiver;
        int due = 0, posted = 0, ticks = 0;
        QTimer timer;
        QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
        EXPECT_TRUE(RunHandler([&] {
            QTimer::singleShot(0, [&] { ++due; });
            DoEventsWithoutInput();
            EXPECT_EQ(due, 1);
            for (int i = 1; i <= 200; ++i) {
                QMetaObject::invokeMethod(
                    &receiver, [&] { ++posted; }, Qt::QueuedConnection);
                DoEventsWithoutInput();
                if (c.everyYield)
                    ASSERT_EQ(posted, i);
                else
                    ASSERT_LE(posted, i);
            }
            // A millisecond on, the next yield is a full pass.
            const auto pass = std::chrono::steady_clock::now() + std::chrono::milliseconds(2);
            while (std::chrono::steady_clock::now() < pass)
                ;
            DoEventsWithoutInput();
            EXPECT_EQ(posted, 200);
            timer.start(2);
            const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(60);
            while (std::chrono::steady_clock::now() < until)
                DoEventsWithoutInput();
        }));
        EXPECT_GE(ticks, 3);
    }
    SetYieldBetweenPasses(false);
}

// What a compile's yields let run, against the plain path: the events posted during a run of
// yields (a bar's repaints, a handler's queued calls) run in the order they were posted, each
// at the latest at the next full pass of the loop (when a timer of no interval ticks), and
// timers tick at every full pass, about once a millisecond: a timer's handler, run by one of
// those passes, does not make the next yield a full pass as well.
TEST_F(BoundaryTest, SkippedYieldsKeepTheEventSequenceOfThePlainPath)
{
    struct Run {
        Events events; // the raised events, the timer's ticks left out
        int ticks = 0;
        int late = 0; // posted events run after a second full pass
        std::chrono::milliseconds took{};
    };
    struct Case {
        const char* name;
        bool everyYield;
    };
    const Case cases[] = {{"yields between full passes skipped", false},
                          {"every yield delivers (plain path)", true}};
    Run runs[2];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetYieldBetweenPasses(c.everyYield);
        Run& run = runs[c.everyYield];
        EventLog log;
        QObject receiver;
        QTimer pass; // ticks once at every full pass
        pass.setInterval(0);
        QObject::connect(&pass, &QTimer::timeout,
                         [&] { RaiseEvent("tmrPass_Timer", [&] { ++run.ticks; }); });
        EXPECT_TRUE(RunHandler([&] {
            pass.start();
            const auto start = std::chrono::steady_clock::now();
            const auto until = start + std::chrono::milliseconds(40);
            for (int i = 0; std::chrono::steady_clock::now() < until || i < 2000; ++i) {
                if (i % 50 == 0 && i / 50 < 300) {
                    const std::string name = "picBar" + std::to_string(i / 50) + "_Paint";
                    QMetaObject::invokeMethod(
                        &receiver,
                        [&run, at = run.ticks, name] {
                            if (run.ticks > at + 1)
                                ++run.late;
                            RaiseEvent(name, nullptr);
                        },
                        Qt::QueuedConnection);
                }
                DoEventsWithoutInput();
            }
            pass.stop();
            run.took = std::chrono::duration_cast<std::chrono::milliseconds>(
                std::chrono::steady_clock::now() - start);
        }));
        QCoreApplication::processEvents();
        for (const std::string& e : log.Take())
            if (e != "tmrPass_Timer")
                run.events.push_back(e);
        EXPECT_EQ(run.late, 0);
        EXPECT_GE(run.ticks, 8);
        EXPECT_LE(run.ticks, run.took.count() + 2);
    }
    SetYieldBetweenPasses(false);
    EXPECT_EQ(runs[0].events, runs[1].events);
    ASSERT_FALSE(runs[0].events.empty());
    EXPECT_EQ(runs[0].events.front(), "picBar0_Paint");
}

TEST_F(BoundaryTest, ModalShowReturnsWhenTheFormIsHidden)
{
    Form owner("frmMain");
    owner.Show();
    Form dialog("frmFPBodyparts");
    dialog.SetBorderStyle(BorderStyle::FixedToolWindow);
    bool shownWhileModal = false;
    QTimer::singleShot(0, [&] {
        shownWhileModal = dialog.Visible();
        dialog.Unload();
    });
    dialog.Show(vbModal, &owner);
    EXPECT_TRUE(shownWhileModal);
    EXPECT_FALSE(dialog.Visible());
    EXPECT_FALSE(dialog.Loaded());
}

TEST_F(BoundaryTest, EventsAreLoggedWhetherOrNotAHandlerIsAttached)
{
    EventLog outer;
    RaiseEvent("a_Click", nullptr);
    {
        EventLog inner;
        RaiseEvent("b_Click", [] {});
        EXPECT_EQ(inner.Take(), Events{"b_Click"});
    }
    RaiseEvent("c_Click", [] {});
    EXPECT_EQ(outer.Take(), (Events{"a_Click", "c_Click"}));
}

TEST(Dialogs, SinkAnswersAndRecords)
{
    formstest::App();
    ScriptedDialogs dialogs;
    dialogs.msgBoxAnswers = {vbNo};
    dialogs.inputBoxAnswers = {"0.3"};
    EXPECT_EQ(MsgBox("Sure?", vbYesNo | vbQuestion, "Quorvel 2.0"), vbNo);
    EXPECT_EQ(MsgBox("Again?", vbYesNo), vbYes);
    EXPECT_EQ(MsgBox("Fine", vbOKCancel), vbCancel);
    EXPECT_EQ(InputBox("Reputation", "REP", "0.0"), "0.3");
    EXPECT_EQ(InputBox("Reputation", "REP", "0.0"), "");
    ASSERT_EQ(dialogs.shown.size(), 5u);
    EXPECT_EQ(dialogs.shown[0].title, "Quorvel 2.0");
    EXPECT_EQ(dialogs.shown[1].title, AppTitle());
    EXPECT_TRUE(dialogs.shown[3].input);
    EXPECT_EQ(dialogs.shown[3].defaultText, "0.0");
    EXPECT_EQ(dialogs.shown[3].title, "REP");
}

TEST(Dialogs, DefaultSinkNeverBlocksOffscreen)
{
    formstest::App();
    EXPECT_EQ(MsgBox("x", vbYesNoCancel), vbCancel);
    EXPECT_EQ(MsgBox("x", vbAbortRetryIgnore), vbAbort);
    EXPECT_EQ(InputBox("x"), "");
}

} // namespace
