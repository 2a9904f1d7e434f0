/*
 * Tests the initial-world tab of the main window. The fixture builds the form with its tab dialog,
 * attaches InitialWorldPage, and fills the list and the picker as the faction loader does. Picks,
 * edits of the three ID boxes, row double-clicks and the compile button are then driven through
 * raised events. The checks read grp.ini and the compiled output on disk, the list's reputation
 * column, the dialogs the page opened and the progress bars. Values loaded by a pick are shown but
 * not written back; user edits and answered input boxes write at once.
 */
#include <filesystem>
#include <memory>

#include <QImage>
#include <QPixmap>
#include <QRect>

#include <gtest/gtest.h>

#include "app/main_window/frmMain/initial_world_page.h"
#include "app/project_store/modINI.h"
#include "tests/app/main_window/frmMain/initial_world_fixture.h"
#include "tests/platform/forms/app.h"
#include "tests/support/render_dir.h"

namespace {

using namespace platform::forms;
using initworld_test::kCompiledHeader;
using initworld_test::ProtocolEntry;
using quorvel::InitialWorldPage;

// The only control the form is created with; the page places its own controls on the
// Initialworld.ini tab of it.
constexpr ControlDef kFrame[] = {
    {Kind::TabDialog, "SSTab1", "", 0, 0, 10095, 5415,
     "Projektmanager|Emphaty.ini|Faction_Prop.ini|Initialworld.ini|XML-Script"},
};

struct Faction {
    const char* key;
    const char* group;
};
// The key goes to the row text and into the picker; the group name only into the first sub-item.
const Faction kFactions[] = {
    {"qv_alpha", "Alpha Guard"}, {"qv_bravo", "Bravo Traders"}, {"qv_cyan", "Cyan Order"}};

// The main window's frame with the page on it, filled as the faction-list loader fills it.
class InitialWorldPageTest : public initworld_test::InitialWorldProjectTest {
protected:
    void SetUp() override
    {
        // Project folders and the active project exist before the form, so the page starts with P
        // loaded.
        InitialWorldProjectTest::SetUp();
        formstest::App();
        m_form = std::make_unique<Form>("frmMain");
        m_form->SetClientSize(10125, 5985);
        m_form->Create(kFrame);
        // The page finds its tab on the form, so it is built after Create.
        m_page = std::make_unique<InitialWorldPage>(*m_form);
        for (const Faction& f : kFactions) {
            // Rows are 1-based; each starts with 0.0 in the reputation column, which a pick
            // replaces.
            ListItem& row = Lv().ListItems().Add(0, "", f.key);
            row.SetSubItem(1, f.group);
            row.SetSubItem(2, "0.0");
            Group().AddItem(f.key);
        }
    }
    void TearDown() override
    {
        // The page is dropped before the form it was built on.
        m_page.reset();
        m_form.reset();
        InitialWorldProjectTest::TearDown();
    }

    ComboBox& Group() const { return m_form->Ctl<ComboBox>("cboInit_group"); }
    TextBox& Box(const char* name) const { return m_form->Ctl<TextBox>(name); }
    ListView& Lv() const { return m_form->Ctl<ListView>("lv_Init"); }
    CheckBox& Force() const { return m_form->Ctl<CheckBox>("chkForceRep2"); }
    std::string Rep(int row) const { return Lv().ListItems()(row).SubItem(2); }
    std::vector<std::string> Shown() const
    {
        return {Box("txtInitName").Text(), Box("txtInitShortName").Text(),
                Box("txtInitInfo").Text()};
    }
    // Setting the index raises the picker's Click, as a user's pick does.
    void Pick(int index) const { Group().SetListIndex(index); }
    void SelectRow(int row) const { Lv().SetSelectedItem(&Lv().ListItems()(row)); }
    void DoubleClick() const { Lv().Raise("DblClick", Lv().DblClick); }
    void Compile() const
    {
        Control& button = *m_form->Find("BreloButton13");
        // Raising Click runs the compile with the picker entries as blocks and the list rows as
        // rep lines.
        button.Raise("Click", button.Click);
    }

    std::unique_ptr<Form> m_form;
    std::unique_ptr<InitialWorldPage> m_page;
};

TEST_F(InitialWorldPageTest, PickWithoutSectionShowsErrorAndStoresIt)
{
    PutFile("initialworld/grp.ini", "[qv_bravo]\r\nqv_alpha=0.4\r\n");
    EventLog log;
    // qv_alpha has no section, so the pick shows and writes 'error' for each ID key and empties
    // every reputation cell.
    Pick(0);
    // The picker's Click comes first, then one Change per box in name, short name, info order.
    EXPECT_EQ(log.Events(),
              (std::vector<std::string>{"cboInit_group_Click", "txtInitName_Change",
                                        "txtInitShortName_Change", "txtInitInfo_Change"}));
    EXPECT_EQ(Shown(), (std::vector<std::string>{"error", "error", "error"}));
    EXPECT_EQ(Rep(1), "");
    EXPECT_EQ(Rep(2), "");
    EXPECT_EQ(Rep(3), "");
    // The new section is appended after the existing one, whose line is left as it was.
    EXPECT_EQ(Source(), "[qv_bravo]\r\nqv_alpha=0.4\r\n"
                        "[qv_alpha]\r\nids_name=error\r\nids_short_name=error\r\n"
                        "ids_info=error\r\n");

    // The stored "error" reaches the compiled file as it stands.
    Compile();
    EXPECT_NE(Compiled().find("nickname = qv_alpha\r\nids_name = error\r\nids_info = error\r\n"
                              "ids_short_name = error\r\nrep = 0.0, qv_alpha\r\n"),
              std::string::npos);
}

TEST_F(InitialWorldPageTest, PickShowsStoredValuesAndLeavesTheFileAsItWas)
{
    const std::string source = "[QV_Bravo]\r\n"
                               "ids_name=196611\r\n"
                               "ids_short_name=196612\r\n"
                               "ids_info=first/20&\\second\r\n"
                               "qv_alpha=-0.3\r\n"
                               "qv_bravo=0.9\r\n";
    PutFile("initialworld/grp.ini", source);
    // Index 1 is qv_bravo; its section is found though spelled QV_Bravo.
    Pick(1);
    // The stored marker in ids_info is shown as a CRLF in the box.
    EXPECT_EQ(Shown(), (std::vector<std::string>{"196611", "196612", "first\r\nsecond"}));
    EXPECT_EQ(Rep(1), "-0.3");
    EXPECT_EQ(Rep(2), "0.9");
    // A key missing from the section leaves the cell empty, not 0.0.
    EXPECT_EQ(Rep(3), "");
    // Filling the boxes raises their Change events, yet nothing is written back.
    EXPECT_EQ(Source(), source);
}

TEST_F(InitialWorldPageTest, ValueCutByTheReadIsNeverWrittenBackByAPick)
{
    const std::string longInfo(300, 'i');
    const std::string source =
        "[qv_alpha]\r\nids_name=n\r\nids_short_name=s\r\nids_info=" + longInfo + "\r\n";
    PutFile("initialworld/grp.ini", source);
    Pick(0);
    // The read keeps only 254 characters; writing that back would cut the stored 300.
    EXPECT_EQ(Box("txtInitInfo").Text(), std::string(254, 'i'));
    EXPECT_EQ(Source(), source);

    // An edit of the user is the user's: it is stored.
    Box("txtInitInfo").SetText("short");
    EXPECT_EQ(Source(), "[qv_alpha]\r\nids_name=n\r\nids_short_name=s\r\nids_info=short\r\n");
}

TEST_F(InitialWorldPageTest, EditsWriteTheirKeyOnEveryChange)
{
    Pick(2);
    struct Case {
        const char* box;
        const char* key;
    };
    const Case cases[] = {{"txtInitName", "ids_name"},
                          {"txtInitShortName", "ids_short_name"},
                          {"txtInitInfo", "ids_info"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        Box(c.box).SetText("12");
        // The key is written on the Change itself, with no separate save.
        EXPECT_EQ(quorvel::ReadIni("qv_cyan", c.key, "?", quorvel::InitialWorldFile()), "12");
        Box(c.box).SetText("two\r\nlines");
        // A CRLF in a box is stored as the marker that the read turns back into a line break.
        EXPECT_NE(Source().find(std::string(c.key) + "=two/20&\\lines\r\n"), std::string::npos);
    }
}

TEST_F(InitialWorldPageTest, NothingIsWrittenWithoutAFactionOrAProject)
{
    // Before any pick the picker's text is empty.
    Box("txtInitInfo").SetText("typed");
    // With no faction picked the edit is dropped and grp.ini is not even created.
    EXPECT_FALSE(HasFile("initialworld/grp.ini"));

    Pick(0);
    const std::string afterPick = Source();
    Box("txtInitName").SetText("kept");
    const std::string afterEdit = Source();
    // Proves an edit after a pick writes, so the later equality shows that unloading stopped the
    // writes.
    ASSERT_NE(afterEdit, afterPick);

    // The loaded project is deleted: the lists stay as they were; an edit of an ID is
    // refused as its write is, so the user learns that the shown text was not stored; the
    // other handlers stop.
    quorvel::SetActiveProject("");
    ScriptedDialogs dialogs;
    // An answer is queued so that any input box shown in error would be recorded.
    dialogs.inputBoxAnswers = {"0.5"};
    Box("txtInitName").SetText("after unload");
    ASSERT_EQ(dialogs.shown.size(), 1u);
    // The refused ID write surfaces as run-time error 5 in a dialog.
    EXPECT_EQ(dialogs.shown[0].prompt.substr(0, 19), "Run-time error '5':");
    dialogs.shown.clear();
    Pick(1);
    EXPECT_EQ(Box("txtInitName").Text(), "after unload"); // nothing was loaded
    SelectRow(2);
    DoubleClick();
    Compile();
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(Source(), afterEdit);
    EXPECT_EQ(m_tmp.CountEntries("projects/P/compiled"), 0);
    EXPECT_FALSE(HasFile("Protocol/protocol.txt"));
    // Row 2's cell stays as the earlier pick of qv_alpha left it.
    EXPECT_EQ(Rep(2), "");
}

TEST_F(InitialWorldPageTest, DoubleClickStoresTheReputation)
{
    // pick is a picker index, row a 1-based list row, force the check box value and file the whole
    // grp.ini expected afterwards.
    struct Case {
        const char* name;
        int pick;
        int row;
        int force;
        const char* answer;
        const char* file;
    };
    // clang-format off
    const Case cases[] = {
        {"mirrored",                0, 2, vbChecked,   "0.5",      "[qv_alpha]\r\nids_name=error\r\nids_short_name=error\r\nids_info=error\r\n"
                                                                   "qv_bravo=0.5\r\n[qv_bravo]\r\nqv_alpha=0.5\r\n"},
        {"one way",                 0, 2, vbUnchecked, "0.5",      "[qv_alpha]\r\nids_name=error\r\nids_short_name=error\r\nids_info=error\r\n"
                                                                   "qv_bravo=0.5\r\n"},
        {"own row, twice the same", 0, 1, vbChecked,   "-0.2",     "[qv_alpha]\r\nids_name=error\r\nids_short_name=error\r\nids_info=error\r\n"
                                                                   "qv_alpha=-0.2\r\n"},
        {"letters kept",            2, 1, vbUnchecked, "friendly", "[qv_cyan]\r\nids_name=error\r\nids_short_name=error\r\nids_info=error\r\n"
                                                                   "qv_alpha=friendly\r\n"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ::remove((m_tmp / "projects/P/initialworld/grp.ini").c_str());
        // Checked also writes the value into the row's section under the picked key; for the own
        // row that is the same key, so one line results.
        Force().SetValue(c.force);
        Pick(c.pick);
        SelectRow(c.row);
        ScriptedDialogs dialogs;
        dialogs.inputBoxAnswers = {c.answer};
        DoubleClick();
        ASSERT_EQ(dialogs.shown.size(), 1u);
        EXPECT_TRUE(dialogs.shown[0].input);
        EXPECT_EQ(dialogs.shown[0].prompt, "Reputation");
        EXPECT_EQ(dialogs.shown[0].title, "Initialworld");
        // The box offers 0.0 as default whatever the cell holds.
        EXPECT_EQ(dialogs.shown[0].defaultText, "0.0");
        EXPECT_EQ(Source(), c.file);
        EXPECT_EQ(Rep(c.row), c.answer);
        // The other rows keep the empty cells the pick left.
        for (int r = 1; r <= 3; ++r) {
            if (r != c.row) {
                EXPECT_EQ(Rep(r), "") << "row " << r;
            }
        }
    }
}

TEST_F(InitialWorldPageTest, DoubleClickThatCannotStoreChangesNothing)
{
    Pick(0);
    const std::string source = Source();

    {
        SCOPED_TRACE("cancelled");
        SelectRow(2);
        ScriptedDialogs dialogs; // answers "" as a cancelled box does
        DoubleClick();
        // A cancelled box writes nothing and leaves the cell empty.
        EXPECT_EQ(dialogs.shown.size(), 1u);
        EXPECT_EQ(Rep(2), "");
    }
    {
        SCOPED_TRACE("no row selected");
        Lv().SetSelectedItem(nullptr);
        ScriptedDialogs dialogs;
        dialogs.inputBoxAnswers = {"0.5"};
        DoubleClick();
        // Without a selected row the input box is not shown at all.
        EXPECT_TRUE(dialogs.shown.empty());
    }
    EXPECT_EQ(Source(), source);
    for (int r = 1; r <= 3; ++r)
        EXPECT_EQ(Rep(r), "");
}

TEST_F(InitialWorldPageTest, CompileButtonUsesThePickerAndTheRows)
{
    PutFile("initialworld/grp.ini", "[qv_bravo]\r\nqv_cyan=0.7\r\n");
    // Nothing is picked or typed; only grp.ini, the picker and the rows feed the compile.
    Compile();
    const std::string block2 = "[Group]\r\nnickname = qv_bravo\r\nids_name = \r\nids_info = \r\n"
                               "ids_short_name = \r\nrep = 0.0, qv_alpha\r\n"
                               "rep = 0.0, qv_bravo\r\nrep = 0.7, qv_cyan\r\n\r\n";
    EXPECT_EQ(Compiled().substr(0, kCompiledHeader.size()), kCompiledHeader);
    EXPECT_NE(Compiled().find(block2), std::string::npos);
    EXPECT_EQ(Protocol(), ProtocolEntry("Initialworld.ini created..."));
    // Both bars end at their maximum, 3, as the picker and the rows each hold three factions.
    EXPECT_EQ(m_page->BarMax("pgInit2"), 3);
    EXPECT_EQ(m_page->BarValue("pgInit2"), 3);
    EXPECT_EQ(m_page->BarMax("pgInit1"), 3);
    EXPECT_EQ(m_page->BarValue("pgInit1"), 3);
}

TEST_F(InitialWorldPageTest, FailedCompileIsShownAndLogsNothing)
{
    Compile();
    const std::string before = Compiled();
    ::rename((m_tmp / "projects/P/compiled").c_str(), (m_tmp / "projects/P/away").c_str());
    ScriptedDialogs dialogs;
    Compile();
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_NE(dialogs.shown[0].prompt.find("Run-time error '76'"), std::string::npos);
    // The dialog shows the error number and the German not-written wording.
    EXPECT_NE(dialogs.shown[0].prompt.find("wurde nicht geschrieben"), std::string::npos);
    EXPECT_EQ(Protocol(), ProtocolEntry("Initialworld.ini created..."));
    // The first output survives unchanged in the moved folder, and the log keeps only its entry.
    EXPECT_EQ(GetFile("away/initialworld.ini"), before);
}

TEST_F(InitialWorldPageTest, ControlsSitOnTheirPageInsideTheTabWithoutOverlap)
{
    const auto& tab = m_form->Ctl<TabDialog>("SSTab1");
    const char* names[] = {"Label35", "cboInit_group",    "Label32",       "txtInitName",
                           "Label33", "txtInitShortName", "Label34",       "txtInitInfo",
                           "lv_Init", "chkForceRep2",     "BreloButton13", "pgInit1",
                           "pgInit2", "Label31",          "Label25"};
    std::vector<QRect> placed;
    for (const char* name : names) {
        SCOPED_TRACE(name);
        const Control* c = m_form->Find(name);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->Page(), InitialWorldPage::kPage);
        const QRect r(c->Left(), c->Top(), c->Width(), c->Height());
        // Each control lies below the tab strip and within the tab dialog's bounds.
        EXPECT_GE(r.top(), tab.TabHeight());
        EXPECT_LE(r.left() + r.width(), tab.Width());
        EXPECT_LE(r.top() + r.height(), tab.Height());
        // The window's design lets the two bars share one row of pixels.
        const bool lowerBar = std::string(name) == "pgInit2";
        for (const QRect& other : placed)
            EXPECT_FALSE(r.intersects(other) && !(lowerBar && other.top() == 4800));
        placed.push_back(r);
    }
    EXPECT_EQ(m_form->Find("pgInit1")->Left(), 3360);
    EXPECT_EQ(m_form->Find("pgInit2")->Top(), 5040);
    // The page starts with mirroring on and a picker that takes no typed text.
    EXPECT_EQ(Force().Value(), vbChecked);
    EXPECT_EQ(Group().GetStyle(), ComboBox::DropDownList);
}

TEST_F(InitialWorldPageTest, RendersWithAFactionLoaded)
{
    PutFile("initialworld/grp.ini", "[qv_alpha]\r\nids_name=196610\r\nids_short_name=196846\r\n"
                                    "ids_info=458752\r\nqv_alpha=0.9\r\nqv_bravo=-0.65\r\n");
    Pick(0);
    SelectRow(2);
    Compile();
    m_form->SetCaption("Quorvel 2.0 beta 2 || Ternhallow");
    m_form->Ctl<TabDialog>("SSTab1").SetTab(InitialWorldPage::kPage);
    m_form->Show();
    // Lets pending layout and paint events run before the window is grabbed.
    DoEvents();
    const QImage image = m_form->Window()->grab().toImage();
    // The image is saved for inspection; the test checks only that saving worked and that the list
    // is visible.
    ASSERT_TRUE(testing_support::SaveRender(image, "initial_world_page.png"));
    EXPECT_TRUE(Lv().Widget()->isVisible());
    m_form->Hide();
}

} // namespace
