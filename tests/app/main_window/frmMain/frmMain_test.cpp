/*
 * Tests the main project window through its fixture. Each test loads the window over a temporary
 * program folder, then acts on its controls by name: it clicks, types, raises events and steps
 * timers by hand with Tick. It then checks captions, list contents, files on disk and the message
 * boxes the fixture records in m_dialogs->shown. Because timers only fire when ticked, the
 * animated parts (the name box, the sliding panes and the notice label) can be checked step by
 * step. Load must succeed before any control acts. After that, BreloButton6 loads the selected
 * project and BreloButton5 deletes it.
 */
#include <functional>

#include <QListWidget>
#include <QTest>

#include "app/image_button/brelo_button.h"
#include "app/main_window/frmAbout/frmAbout.h"
#include "app/main_window/frmFPBodyparts/frmFPBodyparts.h"
#include "app/main_window/frmImport/frmImport.h"
#include "app/main_window/frmMain/window_controls.h"
#include "app/project_store/project_paths.h"
#include "platform/errors/run_time_error.h"
#include "window_fixture.h"

namespace {

using namespace platform::forms;
using Strings = std::vector<std::string>;

class MainWindow : public mainwin_test::WindowTest {};

TEST_F(MainWindow, StartsOnPageZeroWithItsStoredState)
{
    // "Mod" is present without being made here, and the list is sorted without regard to case, so
    // "Alpha" comes before "beta" and both come before "Mod".
    MakeProject("beta");
    MakeProject("Alpha");
    ASSERT_TRUE(m_main->Load());
    EXPECT_EQ(m_main->Caption(), "Quorvel 2.0 beta 2 || Ternhallow");
    EXPECT_EQ(m_main->ScaleWidth(), 10125);
    EXPECT_EQ(m_main->ScaleHeight(), 5985);
    EXPECT_EQ(Ctl<TabDialog>("SSTab1").Tab(), 0);
    EXPECT_EQ(Ctl<TabDialog>("SSTab1").TabCaption(2), "Faction_Prop.ini");
    auto& list = Ctl<ListBox>("lstProjects");
    EXPECT_EQ((Strings{list.List(0), list.List(1), list.List(2)}),
              (Strings{"Alpha", "beta", "Mod"}));
    EXPECT_TRUE(Ctl<Frame>("Frame1").Visible());
    EXPECT_FALSE(Ctl<Frame>("Frame2").Visible());
    EXPECT_FALSE(Ctl<TextBox>("txtdateiname").Visible());
    EXPECT_EQ(Ctl<TextBox>("txtZeit").Text(), "80");
    EXPECT_EQ(Ctl<Slider>("Slider1").Value(), 80);
    EXPECT_EQ(quorvel::ButtonCaption(Ctl("BreloButton2")), "Englische Version");
    EXPECT_EQ(Ctl<Label>("Label6").Caption(), "\"");
    for (const char* timer : {"Timer1", "Timer2", "Timer3", "Timer4", "Timer7"})
        EXPECT_FALSE(Running(timer)) << timer;
    EXPECT_TRUE(m_dialogs->shown.empty());
}

TEST_F(MainWindow, MissingFolderAtStartShowsTheErrorAndFailsTheLoad)
{
    // Each pass removes one folder the window needs at start-up and expects Load to fail with
    // error 76 in a single box.
    for (const char* folder : {"projects", "data/emphaty/original_factions"}) {
        SCOPED_TRACE(folder);
        // This recreates "projects" so that the second pass lacks only its own deeper folder and
        // not the one the first pass removed.
        m_tmp.MakeFolder("projects");
        ::system(("rm -rf '" + (m_tmp / folder) + "'").c_str());
        m_dialogs->shown.clear();
        // A new window is built on each pass, so each Load starts from a fresh state rather than
        // from the failed one before it.
        m_main = std::make_unique<quorvel::frmMain>();
        EXPECT_FALSE(m_main->Load());
        ASSERT_EQ(m_dialogs->shown.size(), 1u);
        EXPECT_EQ(m_dialogs->shown[0].prompt.substr(0, 20), "Run-time error '76':");
    }
}

// m_ended counts the calls that end the program: the quit button makes one call and unloading the
// window makes a second.
TEST_F(MainWindow, QuitButtonAndClosingEndTheProgram)
{
    ASSERT_TRUE(m_main->Load());
    Click("BreloButton1");
    EXPECT_EQ(m_ended, 1);
    m_main->Unload();
    EXPECT_EQ(m_ended, 2);
}

TEST_F(MainWindow, NoticeShowsForOneTimerPeriodWhenNothingIsSelected)
{
    ASSERT_TRUE(m_main->Load());
    for (const char* button : {"BreloButton5", "BreloButton6"}) {
        SCOPED_TRACE(button);
        Click(button);
        EXPECT_TRUE(Ctl<Label>("lblNoProject").Visible());
        EXPECT_EQ(m_main->FindTimer("Timer7")->Interval(), 2000);
        // Only 1 of the 5 ticks fires, which means the notice hides itself after one 2000 ms
        // period and stops its timer. Neither button acts without a selection: nothing is deleted
        // and nothing becomes active.
        EXPECT_EQ(Tick("Timer7", 5), 1);
        EXPECT_FALSE(Ctl<Label>("lblNoProject").Visible());
        EXPECT_TRUE(quorvel::ActiveProject().empty());
        EXPECT_TRUE(m_tmp.Exists("projects/Mod"));
    }
}

TEST_F(MainWindow, NameBoxOpensCreatesOnEnterAndCloses)
{
    ASSERT_TRUE(m_main->Load());
    auto& box = Ctl<TextBox>("txtdateiname");
    Click("BreloButton7");
    // Opening takes 44 ticks to grow the box from 150 to 1470, that is 1320 / 44 = 30 per tick.
    EXPECT_EQ(Tick("Timer1", 100), 44);
    EXPECT_EQ(box.Width(), 1470);
    EXPECT_TRUE(box.Visible());

    box.SetText("Neu Eins");
    int key = 'x';
    // KeyPress takes the key by reference. Enter (13) is consumed by setting it to 0, which
    // creates the project. Any other key is left as it is so it is typed.
    box.KeyPress(key);
    EXPECT_EQ(key, 'x') << "other keys are typed";
    key = 13;
    box.KeyPress(key);
    EXPECT_EQ(key, 0);
    EXPECT_TRUE(m_tmp.Exists("projects/Neu Eins/Protocol/protocol.txt"));
    // In sorted order the new name comes right after "Mod", at index 1.
    EXPECT_EQ(Ctl<ListBox>("lstProjects").List(1), "Neu Eins");
    EXPECT_TRUE(Running("Timer2"));
    EXPECT_EQ(Tick("Timer2", 100), 44);
    EXPECT_EQ(box.Width(), 150);
    EXPECT_FALSE(box.Visible());
    EXPECT_EQ(box.Text(), "Neu Eins");

    // A name that exists shows the creation error and still closes the box.
    Click("BreloButton7");
    // The box still holds "Neu Eins" from the first pass, so Enter tries to create a project that
    // already exists.
    Tick("Timer1", 100);
    key = 13;
    box.KeyPress(key);
    ASSERT_EQ(m_dialogs->shown.size(), 1u);
    EXPECT_EQ(m_dialogs->shown[0].prompt.substr(0, 44),
              "An error occured during create your project.");
    EXPECT_EQ(m_dialogs->shown[0].buttons, vbCritical);
    EXPECT_TRUE(Running("Timer2"));
}

TEST_F(MainWindow, NameBoxNeverRunsBothTimersAndComesToRest)
{
    ASSERT_TRUE(m_main->Load());
    auto& box = Ctl<TextBox>("txtdateiname");
    auto& button = Ctl<quorvel::BreloButton>("BreloButton7");
    auto enter = [&] {
        int key = 13;
        box.KeyPress(key);
    };
    struct Case {
        const char* name;
        // For example, {-1, 10} opens the box fully, clicks again to start closing, and then
        // interrupts after 10 closing ticks.
        int opened; // ticks of Timer1 before the second call (-1: open it fully first)
        int closed; // then ticks of Timer2 before it
        bool byEnter;
    };
    const Case cases[] = {
        {"Neu again before the first tick", 0, 0, false},
        {"Neu again while opening", 10, 0, false},
        {"Enter while opening", 10, 0, true},
        {"Neu again while closing", -1, 10, false},
        {"Enter while closing", -1, 10, true},
    };
    // Each case types a new name, so an Enter never meets the duplicate-name error.
    int project = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        box.SetText("Name " + std::to_string(++project));
        Click("BreloButton7");
        // The button stays disabled while either timer moves the box, so a second click could only
        // come from the Enter path or from the timers being interrupted.
        EXPECT_FALSE(button.Enabled()) << "the button waits while the box moves";
        if (c.opened < 0) {
            Tick("Timer1", 100);
            EXPECT_TRUE(button.Enabled());
            Click("BreloButton7");
        } else {
            Tick("Timer1", c.opened);
        }
        Tick("Timer2", c.closed);
        if (c.byEnter)
            enter();
        else
            Click("BreloButton7");
        // The loop steps whichever timer runs, for at most 200 ticks, and fails if both run at
        // once. When it ends, the box must be at rest: either fully open (1470 and visible) or
        // fully closed (150 and hidden).
        for (int tick = 0; tick < 200 && (Running("Timer1") || Running("Timer2")); ++tick) {
            ASSERT_FALSE(Running("Timer1") && Running("Timer2")) << "tick " << tick;
            Tick(Running("Timer1") ? "Timer1" : "Timer2", 1);
        }
        EXPECT_FALSE(Running("Timer1"));
        EXPECT_FALSE(Running("Timer2"));
        const bool open = box.Visible() && box.Width() == 1470;
        const bool closed = !box.Visible() && box.Width() == 150;
        EXPECT_TRUE(open || closed) << box.Visible() << " " << box.Width();
        EXPECT_TRUE(button.Enabled());
        // An open box is closed again so that the next case starts from rest.
        if (open) {
            Click("BreloButton7");
            Tick("Timer2", 100);
        }
    }
}

TEST_F(MainWindow, ClickingAProjectShowsItsProtocolOnly)
{
    MakeProject("Other");
    m_tmp.Put("projects/Other/Protocol/protocol.txt",
              "01/02/24    10:00:00: Project created.\r\n\r\n");
    ASSERT_TRUE(m_main->Load());
    SelectProject("Other");
    EXPECT_EQ(Ctl<RichTextBox>("rtfLog").Text(), "01/02/24    10:00:00: Project created.\r\n\r\n");
    SelectProject("Mod");
    // "Mod" has no protocol file, so the log is emptied rather than keeping Other's text.
    // Selecting a project only shows its protocol; it does not make it active.
    EXPECT_EQ(Ctl<RichTextBox>("rtfLog").Text(), "");
    EXPECT_EQ(quorvel::ActiveProject(), "");
}

TEST_F(MainWindow, ClickingTheSelectedProjectAgainShowsItsNewProtocol)
{
    m_tmp.Put("projects/Mod/Protocol/protocol.txt", "first\r\n");
    ASSERT_TRUE(m_main->Load());
    m_main->Show();
    // Real mouse clicks on the list widget are used here, because clicking the item that is
    // already selected must still reread the protocol file.
    auto* view = static_cast<QListWidget*>(Ctl("lstProjects").Widget());
    ASSERT_EQ(view->count(), 1);
    const QPoint mod = view->visualItemRect(view->item(0)).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, mod);
    EXPECT_EQ(Ctl<RichTextBox>("rtfLog").Text(), "first\r\n");
    // A compile or an import appended to it meanwhile.
    m_tmp.Put("projects/Mod/Protocol/protocol.txt", "first\r\nsecond\r\n");
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, mod);
    EXPECT_EQ(Ctl<RichTextBox>("rtfLog").Text(), "first\r\nsecond\r\n");
}

// An edit of a faction tab whose project is gone (deleted while loaded, or never loaded with a
// faction typed) is refused as its write is: 5 for an INI value, 76 for a list file, so that
// the user learns that what the box shows was not stored. Picking a faction and adding to a
// list do nothing without a project: nothing on screen then claims a stored value.
TEST_F(MainWindow, FactionTabEditsWithoutAProjectShowTheRefusedWrite)
{
    // dblClick raises the control's DblClick event the way a double click would. type sets the
    // text of a combo box or, failing that, of a text box.
    const auto dblClick = [](Control& control) { control.Raise("DblClick", control.DblClick); };
    const auto type = [&](const char* box, const char* text) {
        if (auto* combo = dynamic_cast<ComboBox*>(&Ctl(box)))
            combo->SetText(text);
        else
            Ctl<TextBox>(box).SetText(text);
    };

    // Never loaded: only the faction-property picker takes a typed faction.
    ASSERT_TRUE(m_main->Load());
    // With no project loaded, only this picker accepts a typed faction. The next edit then fails
    // its INI write with error 5, and no project folder is created.
    Ctl<ComboBox>("cboFP_group").SetText("zx_a");
    type("txtFPNameMale", "1");
    ASSERT_EQ(m_dialogs->shown.size(), 1u);
    EXPECT_EQ(m_dialogs->shown[0].prompt, RunTimeErrorText(5, platform::ErrorDescription(5)));
    EXPECT_FALSE(m_tmp.Exists("projects/faction_prop"));
    Ctl<ComboBox>("cboFP_group").SetText("");
    m_dialogs->shown.clear();

    // Loaded, picked on every tab, a list entry selected, the body-parts dialog filled; then
    // the project is deleted.
    m_tmp.Put("projects/Mod/misc/factions.ini", "[zx_a]\r\ngrp=Alpha\r\n");
    m_tmp.Put("projects/Mod/faction_prop/Shiplist_zx_a.lst", "zx_ship\r\n\r\n");
    // SelectProject and BreloButton6 load "Mod" with one faction, zx_a, and its one-ship list.
    // Every picker and list below then has an entry at index 0 or item 1 to select.
    SelectProject("Mod");
    Click("BreloButton6");
    for (const char* picker : {"cboFP_group", "cboemphaty_group", "cboInit_group"})
        Ctl<ComboBox>(picker).SetListIndex(0);
    Ctl<ListBox>("lstFPShips").SetListIndex(0);
    for (const char* view : {"lv_emphaty", "lv_Init"})
        Ctl<ListView>(view).SetSelectedItem(&Ctl<ListView>(view).ListItems()(1));
    Click("BreloButton8");
    quorvel::frmFPBodyparts& bodyparts = m_main->FactionProperties().BodypartsDialog();
    for (const char* combo : {"Combo1", "Combo2", "Combo3"})
        bodyparts.Ctl<ComboBox>(combo).SetText("part");
    // Filling the tabs while the project still exists must not show any box.
    ASSERT_TRUE(m_dialogs->shown.empty()) << m_dialogs->shown[0].prompt;
    // Deleting the loaded project clears the active project but leaves the tabs showing what they
    // had loaded.
    SelectProject("Mod");
    Click("BreloButton5");
    ASSERT_EQ(quorvel::ActiveProject(), "");

    struct Case {
        const char* name;
        std::function<void()> edit;
        // For example, "list entry removed" expects 76, because a list file write fails with the
        // path error. The value edits expect 5 from the INI writer.
        int error; // 0: nothing happens and nothing is shown
    };
    const Case cases[] = {
        {"property text", [&] { type("txtFPNameMale", "196"); }, 5},
        {"property combo", [&] { type("cboFPmc", "mc_br"); }, 5},
        {"legality option", [&] { Ctl<OptionButton>("Option2").SetValue(true); }, 5},
        {"cargo scan", [&] { type("cboFPScanFracht", "True"); }, 5},
        {"list entry removed", [&] { dblClick(Ctl("lstFPShips")); }, 76},
        {"body-parts OK", [&] { Click(bodyparts.Ctl<Control>("BreloButton1")); }, 76},
        {"empathy factor", [&] { type("Combo1", "0.9"); }, 5},
        {"empathy reputation", [&] { dblClick(Ctl("lv_emphaty")); }, 5},
        {"initial-world ID", [&] { type("txtInitName", "196"); }, 5},
        {"property pick", [&] { Ctl<ComboBox>("cboFP_group").SetListIndex(0); }, 0},
        {"empathy pick", [&] { Ctl<ComboBox>("cboemphaty_group").SetListIndex(0); }, 0},
        {"initial-world pick", [&] { Ctl<ComboBox>("cboInit_group").SetListIndex(0); }, 0},
        {"list entry added",
         [&] {
             type("cboFPShips", "zx_other_ship");
             Click("BreloButton9");
         },
         0},
        {"initial-world reputation", [&] { dblClick(Ctl("lv_Init")); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_dialogs->shown.clear();
        c.edit();
        if (c.error == 0) {
            EXPECT_TRUE(m_dialogs->shown.empty()) << m_dialogs->shown[0].prompt;
        } else {
            ASSERT_EQ(m_dialogs->shown.size(), 1u);
            EXPECT_EQ(m_dialogs->shown[0].prompt,
                      RunTimeErrorText(c.error, platform::ErrorDescription(c.error)));
        }
        // After every case the folder must still be gone. The ship list must still hold only the
        // entry read from disk, and the body-parts list must stay empty, because a refused write
        // changes nothing on screen.
        EXPECT_FALSE(m_tmp.Exists("projects/Mod"));
        auto& ships = Ctl<ListBox>("lstFPShips");
        ASSERT_EQ(ships.ListCount(), 1) << "the lists keep what the disk had";
        EXPECT_EQ(ships.List(0), "zx_ship");
        EXPECT_EQ(Ctl<ListBox>("lstFPBodyparts").ListCount(), 0);
    }
    EXPECT_TRUE(bodyparts.Visible()) << "a refused OK leaves the dialog open";
}

// The empathy compile builds each block beside the factors in "emphaty\new": without that
// folder it stops at its first faction with the error, the earlier output as it was and no
// protocol line; with no faction to compile it has nothing to stop at.
TEST_F(MainWindow, EmpathyCompileWithoutItsFolderStops)
{
    struct Case {
        const char* name;
        const char* registry;
        bool shown;
    };
    const Case cases[] = {
        {"two factions", "[zx_a]\r\ngrp=Alpha\r\n[zx_b]\r\ngrp=Beta\r\n", true},
        {"no faction", "", false},
    };
    ASSERT_TRUE(m_main->Load());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each pass resets the registry and the earlier compiled file, and removes emphaty\new and
        // the protocol. That way the outcome depends only on whether there is a faction to
        // compile.
        m_tmp.Put("projects/Mod/misc/factions.ini", c.registry);
        m_tmp.Put("projects/Mod/compiled/emphaty.ini", "earlier\r\n");
        ::system(("rm -rf '" + (m_tmp / "projects/Mod/emphaty/new") + "' '" +
                  (m_tmp / "projects/Mod/Protocol/protocol.txt") + "'")
                     .c_str());
        SelectProject("Mod");
        Click("BreloButton6");
        m_dialogs->shown.clear();
        Click("btnEmphatySave");
        if (c.shown) {
            ASSERT_EQ(m_dialogs->shown.size(), 1u);
            EXPECT_EQ(m_dialogs->shown[0].prompt,
                      RunTimeErrorText(76, "Path not found (emphaty\\new)"));
            EXPECT_EQ(m_tmp.Get("projects/Mod/compiled/emphaty.ini"), "earlier\r\n");
            EXPECT_FALSE(m_tmp.Exists("projects/Mod/Protocol/protocol.txt"));
        } else {
            EXPECT_TRUE(m_dialogs->shown.empty()) << m_dialogs->shown[0].prompt;
            // With no faction, the compile does not stop. The earlier compiled file is gone
            // afterwards, and a protocol is written.
            EXPECT_FALSE(m_tmp.Exists("projects/Mod/compiled/emphaty.ini"));
            EXPECT_TRUE(m_tmp.Exists("projects/Mod/Protocol/protocol.txt"));
        }
    }
}

TEST_F(MainWindow, LoadFillsTheSixListsAndSlidesToTheRegistry)
{
    m_tmp.Put("projects/Mod/misc/factions.ini",
              "[zx_a]\r\ngrp=Alpha\r\nRep=0.5\r\n[zx_b]\r\n\r\n[zx_a]\r\ngrp=again\r\n");
    ASSERT_TRUE(m_main->Load());
    SelectProject("Mod");
    Click("BreloButton6");

    EXPECT_EQ(quorvel::ActiveProject(), "Mod");
    EXPECT_EQ(Ctl<Label>("lblActiveProject").Caption(), "Mod");
    const Strings keys = {"zx_a", "zx_b", "zx_a"};
    EXPECT_EQ(Column("lv_newfactions"), keys);
    EXPECT_EQ(Column("lv_newfactions", 1), (Strings{"Alpha", "[ERROR]", "Alpha"}));
    EXPECT_EQ(Column("lv_emphaty"), keys);
    EXPECT_EQ(Column("lv_emphaty", 2), (Strings{"0.5", "0.0", "0.5"}));
    EXPECT_EQ(Column("lv_Init", 1), (Strings{"Alpha", "[ERROR]", "Alpha"}));
    EXPECT_EQ(Column("lv_Init", 2), (Strings{"0.0", "0.0", "0.0"}));
    EXPECT_EQ(Entries("cboemphaty_group"), keys);
    EXPECT_EQ(Entries("cboInit_group"), keys);
    EXPECT_EQ(Ctl<ComboBox>("cboemphaty_group").ListIndex(), -1);
    // The bar and the count are both set to the 3 listed sections. Label4 gets "<--" and Timer3
    // starts sliding towards the registry.
    EXPECT_EQ(quorvel::BarMax(Ctl("pgLoadProject")), 3);
    EXPECT_EQ(quorvel::BarValue(Ctl("pgLoadProject")), 3);
    EXPECT_EQ(Ctl<Label>("lblFactionsGesamt").Caption(), "3");
    EXPECT_EQ(Ctl<Label>("Label4").Caption(), "<--");
    EXPECT_TRUE(Running("Timer3"));

    // A second Load of a project without registry empties the lists, keeps bar and count.
    MakeProject("Empty");
    // "Empty" was made after Load, so the project list is rebuilt before it can be selected.
    quorvel::RefreshProjectList();
    SelectProject("Empty");
    Click("BreloButton6");
    EXPECT_EQ(Column("lv_newfactions"), Strings{});
    EXPECT_EQ(Entries("cboInit_group"), Strings{});
    // A load of an empty registry empties the lists and sets the count to 0, but leaves the bar's
    // maximum at 3.
    EXPECT_EQ(quorvel::BarMax(Ctl("pgLoadProject")), 3);
    EXPECT_EQ(Ctl<Label>("lblFactionsGesamt").Caption(), "0");
}

TEST_F(MainWindow, PanesSlideBothWaysInStepsOfTheSpeedBox)
{
    ASSERT_TRUE(m_main->Load());
    auto& frame1 = Ctl<Frame>("Frame1");
    auto& frame2 = Ctl<Frame>("Frame2");
    Click("Label4");
    EXPECT_FALSE(Running("Timer3")) << "no slide before a project is loaded";

    SelectProject("Mod");
    Click("BreloButton6");
    // At a step of 80, 122 ticks finish the slide. Frame2 grows from 15 to 15 + 122×80 = 9775,
    // frame1 shrinks from 9840 to 9840 − 122×80 = 80, and frame2's left edge moves from 9960 to
    // 9960 − 122×80 = 200.
    EXPECT_EQ(Tick("Timer3", 500), 122);
    EXPECT_EQ(frame1.Width(), 80);
    EXPECT_FALSE(frame1.Visible());
    EXPECT_EQ(frame2.Width(), 9775);
    EXPECT_EQ(frame2.Left(), 200);
    EXPECT_TRUE(frame2.Visible());

    Click("Label4");
    EXPECT_EQ(Ctl<Label>("Label4").Caption(), "-->");
    EXPECT_FALSE(Running("Timer3"));
    // Sliding back reverses the same 122 steps and restores the widths 9840 and 15 and the left
    // edge 9960.
    EXPECT_EQ(Tick("Timer4", 500), 122);
    EXPECT_EQ(frame1.Width(), 9840);
    EXPECT_EQ(frame2.Width(), 15);
    EXPECT_EQ(frame2.Left(), 9960);
    EXPECT_TRUE(frame1.Visible());
    EXPECT_FALSE(frame2.Visible());

    // The slider sets the step; at 0 a slide moves nothing and keeps ticking.
    auto& slider = Ctl<Slider>("Slider1");
    slider.SetValue(0);
    slider.Raise("Scroll", slider.Scroll);
    EXPECT_EQ(Ctl<TextBox>("txtZeit").Text(), "0");
    Click("Label4");
    // At step 0, every one of the 50 ticks fires without moving a frame, and the timer keeps
    // running.
    EXPECT_EQ(Tick("Timer3", 50), 50);
    EXPECT_EQ(frame1.Width(), 9840);
    EXPECT_TRUE(Running("Timer3"));

    // A step no frame can take is skipped statement by statement, without a message.
    Ctl<TextBox>("txtZeit").SetText("20000");
    // A step of 20000 would give frame1 a negative width. The tick skips those statements, hides
    // frame1, stops the timer after one tick, and shows no box.
    EXPECT_EQ(Tick("Timer3", 5), 1);
    EXPECT_EQ(frame1.Width(), 9840);
    EXPECT_FALSE(frame1.Visible());
    EXPECT_TRUE(m_dialogs->shown.empty());
}

// The speed box is read as the runtime's Val read it; a step that no size can take skips its
// statements, and a text that is no number is a step of 0.
TEST_F(MainWindow, OneSlideTickReadsTheSpeedBoxAsANumber)
{
    struct Case {
        const char* name;
        const char* text;
        // Each case starts from the rest state after sliding back: frame1 9840, frame2 at left
        // 9960 with width 15.
        int frame1Width; // after one tick towards the registry
        int frame2Width;
        int frame2Left;
        bool frame1Shown;
    };
    const Case cases[] = {
        {"plain", "80", 9760, 95, 9880, true},
        {"trailing text", "80abc", 9760, 95, 9880, true},
        {"blanks inside", " 8 0", 9760, 95, 9880, true},
        {"exponent with D", "2.5d1", 9815, 40, 9935, true},
        {"no number", "abc", 9840, 15, 9960, true},
        {"infinity is no number", "inf", 9840, 15, 9960, true},
        {"hexadecimal is no number", "0x10", 9840, 15, 9960, true},
        {"negative, frame 2 cannot shrink", "-80", 9920, 15, 10040, true},
        {"beyond any size", "1e30", 9840, 15, 9960, false},
    };
    ASSERT_TRUE(m_main->Load());
    SelectProject("Mod");
    Click("BreloButton6");
    auto& frame1 = Ctl<Frame>("Frame1");
    auto& frame2 = Ctl<Frame>("Frame2");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frame1.Move(frame1.Left(), frame1.Top(), 9840, frame1.Height());
        frame2.Move(9960, frame2.Top(), 15, frame2.Height());
        frame1.SetVisible(true);
        // Timer3 is enabled directly, so each case runs exactly one tick from the same state.
        m_main->FindTimer("Timer3")->SetEnabled(true);
        Ctl<TextBox>("txtZeit").SetText(c.text);
        EXPECT_EQ(Tick("Timer3", 1), 1);
        EXPECT_EQ(frame1.Width(), c.frame1Width);
        EXPECT_EQ(frame2.Width(), c.frame2Width);
        EXPECT_EQ(frame2.Left(), c.frame2Left);
        EXPECT_EQ(frame1.Visible(), c.frame1Shown);
    }
    EXPECT_TRUE(m_dialogs->shown.empty());
}

TEST_F(MainWindow, DeletingProjectsKeepsOrClearsTheLoadedOne)
{
    MakeProject("Other");
    m_tmp.Put("projects/Other/misc/factions.ini", "[zx]\r\ngrp=Z\r\n");
    ASSERT_TRUE(m_main->Load());
    SelectProject("Mod");
    Click("BreloButton6");
    Tick("Timer3", 500);

    SelectProject("Other");
    Click("BreloButton5");
    EXPECT_FALSE(m_tmp.Exists("projects/Other"));
    // Deleting a project other than the loaded one keeps "Mod" active.
    EXPECT_EQ(quorvel::ActiveProject(), "Mod");
    EXPECT_EQ(Ctl<ListBox>("lstProjects").ListCount(), 1);

    SelectProject("Mod");
    Click("BreloButton5");
    EXPECT_FALSE(m_tmp.Exists("projects/Mod"));
    EXPECT_EQ(quorvel::ActiveProject(), "");
    EXPECT_EQ(Ctl<Label>("lblActiveProject").Caption(), "");
    EXPECT_EQ(Ctl<ListBox>("lstProjects").ListCount(), 0);
    Click("Label4");
    // Deleting the loaded project clears it, so the arrow label has nothing to slide towards.
    EXPECT_FALSE(Running("Timer4")) << "the arrow no longer slides";
    EXPECT_TRUE(m_dialogs->shown.empty());
}

// Folders made outside the program whose names CP1252 cannot hold apart: Delete, Load and
// the protocol view must each reach the picked folder or none.
TEST_F(MainWindow, EveryListedProjectActsOnItsOwnFolder)
{
    const std::string latin1Cafe = "caf\xE9";
    const std::string utf8Cafe = "caf\xC3\xA9";
    const std::string mir = "\xD0\x9C\xD0\xB8\xD1\x80";
    const std::string dom = "\xD0\x94\xD0\xBE\xD0\xBC";
    // latin1Cafe and utf8Cafe are twins under one shown name, as are mir and dom. Only "caf\xE9"
    // and "Mod" are listed at first.
    for (const std::string& name : {latin1Cafe, utf8Cafe, mir, dom}) {
        MakeProject(name);
        m_tmp.Put("projects/" + name + "/Protocol/protocol.txt", "log of " + name);
    }
    ASSERT_TRUE(m_main->Load());
    auto& list = Ctl<ListBox>("lstProjects");
    std::vector<std::string> listed;
    for (int i = 0; i < list.ListCount(); ++i)
        listed.push_back(list.List(i));
    EXPECT_EQ(listed, (std::vector<std::string>{"caf\xE9", "Mod"}));

    SelectProject("caf\xE9");
    Click("lstProjects");
    // The listed "caf\xE9" reaches the utf8Cafe folder. It reads only that folder's log, and
    // deleting it removes only that folder.
    EXPECT_EQ(Ctl<RichTextBox>("rtfLog").Text(), "log of " + utf8Cafe);
    Click("BreloButton5");
    EXPECT_FALSE(m_tmp.Exists("projects/" + utf8Cafe));
    for (const std::string& kept : {latin1Cafe, mir, dom})
        EXPECT_EQ(m_tmp.Get("projects/" + kept + "/Protocol/protocol.txt"), "log of " + kept);
    // With its twin gone the Latin-1 folder is one of a kind: it is listed and reached.
    EXPECT_EQ(list.ListCount(), 2);
    SelectProject("caf\xE9");
    Click("lstProjects");
    EXPECT_EQ(Ctl<RichTextBox>("rtfLog").Text(), "log of " + latin1Cafe);
    EXPECT_TRUE(m_dialogs->shown.empty());
}

// Folders a user made elsewhere: each one the program can name is listed under that name and
// opened again by it; only what it cannot name, or could not tell from another, stays out.
TEST_F(MainWindow, ProjectsMadeElsewhereAreListedAndOpenedByTheirNames)
{
    struct Case {
        const char* what;
        std::string onDisk;
        const char* listedAs; // nullptr: not listed
    };
    const Case cases[] = {
        {"decomposed UTF-8", "Mo\xCC\x88we", "M\xF6we"},
        {"Latin-1 bytes", "S\xF6ldner", "S\xF6ldner"},
        {"composed UTF-8", "caf\xC3\xA9", "caf\xE9"},
        {"Latin-1 twin of a composed name", "caf\xE9", nullptr},
        {"Cyrillic", "\xD0\x9C\xD0\xB8\xD1\x80", nullptr},
        {"decomposed, with a Latin-1 twin in other case", "A\xCC\x88pfel", nullptr},
        {"Latin-1, with a decomposed twin in other case", "\xE4pfel", nullptr},
    };
    for (const Case& c : cases) {
        MakeProject(c.onDisk);
        m_tmp.Put("projects/" + c.onDisk + "/Protocol/protocol.txt", "log of " + c.onDisk);
    }
    ASSERT_TRUE(m_main->Load());
    auto& list = Ctl<ListBox>("lstProjects");
    Strings listed;
    for (int i = 0; i < list.ListCount(); ++i)
        listed.push_back(list.List(i));
    // Each listed entry must reach its own folder on disk. Showing, loading, adding a faction and
    // deleting are all checked by the name shown in the list.
    EXPECT_EQ(listed, (Strings{"caf\xE9", "Mod", "M\xF6we", "S\xF6ldner"}));

    for (const Case& c : cases) {
        if (!c.listedAs)
            continue;
        SCOPED_TRACE(c.what);
        SelectProject(c.listedAs);
        Click("lstProjects");
        EXPECT_EQ(Ctl<RichTextBox>("rtfLog").Text(), "log of " + c.onDisk);
        Click("BreloButton6");
        EXPECT_EQ(quorvel::ActiveProject(), c.listedAs);
        Ctl<TextBox>("txtNewNick").SetText("fc_x");
        Click("btnnewfactionnew");
        // A new faction with an empty description is written to the registry with grp equal to its
        // key.
        EXPECT_EQ(m_tmp.Get("projects/" + c.onDisk + "/misc/factions.ini"),
                  "[fc_x]\r\ngrp=fc_x\r\n");
        EXPECT_EQ(Column("lv_newfactions"), Strings{"fc_x"});
    }
    for (const Case& c : cases) {
        if (!c.listedAs)
            continue;
        SCOPED_TRACE(c.what);
        SelectProject(c.listedAs);
        Click("BreloButton5");
        EXPECT_FALSE(m_tmp.Exists("projects/" + c.onDisk));
    }
    // The folders that were not listed must keep their protocols through the deletions of the
    // listed ones.
    for (const Case& c : cases) {
        if (!c.listedAs)
            EXPECT_EQ(m_tmp.Get("projects/" + c.onDisk + "/Protocol/protocol.txt"),
                      "log of " + c.onDisk)
                << c.what;
    }
    EXPECT_TRUE(m_dialogs->shown.empty());
}

// The project list, the folder list that feeds it and the stock file list of the import
// dialog put names in one order.
TEST_F(MainWindow, EveryListPutsNamesInOneOrder)
{
    // The project list, the folder list and the import dialog's stock list must all show these
    // names in exactly this order.
    const Strings order = {"Mod", "mod_a", "Mod1", "moda", "\xC4pfel"};
    for (const std::string& name : order) {
        if (name != "Mod")
            MakeProject(name);
        PutStock(name, "", "", "");
    }
    ASSERT_TRUE(m_main->Load());
    auto& projects = Ctl<ListBox>("lstProjects");
    auto& folders = static_cast<ListBox&>(Ctl<DirListBox>("Dir1"));
    Strings inProjects;
    Strings inFolders;
    for (int i = 0; i < projects.ListCount(); ++i)
        inProjects.push_back(projects.List(i));
    for (int i = 0; i < folders.ListCount(); ++i)
        inFolders.push_back(folders.List(i));
    EXPECT_EQ(inProjects, order);
    EXPECT_EQ(inFolders, order);

    SelectProject("Mod");
    Click("BreloButton6");
    m_main->ShowImport();
    auto& stock = m_main->ImportDialog().Ctl<FileListBox>("File1");
    Strings inStock;
    for (int i = 0; i < stock.ListCount(); ++i)
        inStock.push_back(stock.List(i));
    EXPECT_EQ(inStock, order);
}

TEST_F(MainWindow, AboutBoxOpensAndClosesOnItsX)
{
    ASSERT_TRUE(m_main->Load());
    Click("BreloButton3");
    quorvel::frmAbout& about = m_main->AboutBox();
    EXPECT_TRUE(about.Visible());
    EXPECT_EQ(about.ScaleWidth(), 6105);
    EXPECT_EQ(about.ScaleHeight(), 3255);
    EXPECT_EQ(about.Ctl<Label>("Label2").Caption(), "Quorvel 2.0");
    EXPECT_TRUE(about.Ctl<Label>("Label2").GetFont().bold);
    // The about box closes when its Label1, the X, is clicked.
    Click(about.Ctl<Label>("Label1"));
    EXPECT_FALSE(about.Visible());
}

} // namespace
