/*
 * Tests FactionPropPage placed on a frmMain form whose SSTab1 tab dialog holds the page, with the
 * faction picker cboFP_group filled with three keys. Picking a faction loads its grp.ini section,
 * storing defaults for missing keys, and fills the five lists from that faction's list files.
 * Edits to boxes, combos and options write their key to whatever faction the picker's text names.
 * BreloButton9 to 12, BreloButton8 with its body-parts dialog, and double clicks change the lists
 * and rewrite their files. btnCompileFP compiles the picker's list. ScriptedDialogs captures shown
 * messages, and one test reruns itself as another user to check unreadable files.
 */
#include <memory>

#include <QImage>
#include <QListWidget>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include "app/image_button/brelo_button.h"
#include "app/main_window/frmFPBodyparts/frmFPBodyparts.h"
#include "app/main_window/frmMain/faction_prop_page.h"
#include "app/main_window/frmMain/window_controls.h"
#include "app/project_store/modINI.h"
#include "loaded_project_fixture.h"
#include "tests/platform/forms/app.h"
#include "tests/support/other_user.h"
#include "tests/support/render_dir.h"

namespace {

using namespace platform::forms;
using quorvel::FactionPropPage;

// The only control the form is created with: the tab dialog whose five captions include the
// Faction_Prop.ini tab. The page adds its own controls onto this frame.
constexpr ControlDef kFrame[] = {
    {Kind::TabDialog, "SSTab1", "", 0, 0, 10095, 5415,
     "Projektmanager|Emphaty.ini|Faction_Prop.ini|Initialworld.ini|XML-Script"},
};

// Index order in the picker: Pick(0) is qv_alpha, Pick(1) is qv_bravo_grp (the key ending in
// "_grp"), and Pick(2) is qv_cyan. Tests that add a fourth key pick it with index 3.
const char* const kFactions[] = {"qv_alpha", "qv_bravo_grp", "qv_cyan"};

// The main window's frame with the page on it, its faction picker filled as the faction-list
// loader fills it.
class FactionPropPageTest : public loaded_project::LoadedProjectTest {
protected:
    // The project fixture comes first, then the application, before any widget is made. Dialogs
    // are scripted before the form so that any message is captured. The page is built on the
    // created frame before the picker is filled. Filling the picker picks nothing and creates no
    // grp.ini, as the first test checks.
    void SetUp() override
    {
        LoadedProjectTest::SetUp();
        formstest::App();
        m_dialogs = std::make_unique<ScriptedDialogs>();
        m_form = std::make_unique<Form>("frmMain");
        m_form->SetClientSize(10125, 5985);
        m_form->Create(kFrame);
        m_page = std::make_unique<FactionPropPage>(*m_form);
        for (const char* key : kFactions)
            Group().AddItem(key);
    }
    // Teardown runs in reverse: the page goes before the form it sits on, and the fixture goes
    // last.
    void TearDown() override
    {
        m_page.reset();
        m_form.reset();
        m_dialogs.reset();
        LoadedProjectTest::TearDown();
    }

    template <class T = Control> T& Ctl(const std::string& name) const
    {
        return m_form->Ctl<T>(name);
    }
    ComboBox& Group() const { return Ctl<ComboBox>("cboFP_group"); }
    ComboBox& Combo(const char* name) const { return Ctl<ComboBox>(name); }
    TextBox& Box(const char* name) const { return Ctl<TextBox>(name); }
    ListBox& List(const char* name) const { return Ctl<ListBox>(name); }
    bool Selected(const char* option) const { return Ctl<OptionButton>(option).Value(); }
    void Pick(int index) const { Group().SetListIndex(index); }
    // Fires the control's Click event by name, as the window system would, so the page's handlers
    // run.
    static void Click(Control& c) { c.Raise("Click", c.Click); }
    void Click(const char* name) const { Click(Ctl(name)); }
    void DoubleClick(const char* list) const
    {
        ListBox& box = List(list);
        box.Raise("DblClick", box.DblClick);
    }
    // The entries of a list or combo box.
    template <class Box> static std::vector<std::string> Entries(const Box& box)
    {
        std::vector<std::string> out;
        for (int i = 0; i < box.ListCount(); ++i)
            out.push_back(box.List(i));
        return out;
    }
    std::string Properties() const { return GetFile("faction_prop/grp.ini"); }
    // Reads straight from the properties file. The "<missing>" default tells an absent key apart
    // from an empty stored value.
    std::string Stored(const std::string& g, const char* key) const
    {
        return quorvel::ReadIni(g, key, "<missing>", quorvel::FactionPropertiesFile());
    }
    quorvel::frmFPBodyparts& Dialog() const { return m_page->BodypartsDialog(); }

    std::unique_ptr<ScriptedDialogs> m_dialogs;
    std::unique_ptr<Form> m_form;
    std::unique_ptr<FactionPropPage> m_page;
};

// ---- The pick lists ----

// Each box holds its own list in stored order and starts with its design text; nothing is
// picked by the filling.
TEST_F(FactionPropPageTest, EachPickListSitsInItsOwnBox)
{
    // dialog selects a combo on the body-parts dialog instead of the page; text is the box's shown
    // text after filling.
    struct Case {
        const char* name;
        bool dialog;
        int count;
        const char* first;
        const char* last;
        const char* text;
    };
    const Case cases[] = {
        {"cboFPmc", false, 7, "mc_br", "mc_rh", ""},
        {"cboFPShips", false, 394, "br_m_ge_fighter2_d1-4", "rh_p_rh_fighter_d11-19", ""},
        {"cboFPVoice", false, 48, "atc_leg_f01", "walker", ""},
        {"cboFPScan", false, 42, "commodity_alien_artifacts", "ge_s_repair_01", ""},
        {"cboFPFormation", false, 78, "ANY", "wanderers", ""},
        {"cboFPformation2", false, 74, "armored_basic", "wide_dragon_formation", ""},
        {"cboFPScanFracht", false, 2, "False", "True", "False"},
        {"Combo1", true, 104, "benchmark_male_head", "pl_female4_head_helmet", ""},
        {"Combo2", true, 88, "benchmark_male_body", "pl_female2_peasant_body_bust", ""},
        {"Combo3", true, 28, "comm_br_brighton", "comm_rh_wilham_female", ""},
    };
    // For each box the check covers count, first and last entries, shown text, and that no index
    // is selected (-1).
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ComboBox& box = c.dialog ? Dialog().Ctl<ComboBox>(c.name) : Combo(c.name);
        ASSERT_EQ(box.ListCount(), c.count);
        EXPECT_EQ(box.List(0), c.first);
        EXPECT_EQ(box.List(c.count - 1), c.last);
        EXPECT_EQ(box.Text(), c.text);
        EXPECT_EQ(box.ListIndex(), -1);
    }
    // Before any pick, the scan chance box shows "0.0" and grp.ini has not been written.
    EXPECT_EQ(Box("txtFPScan").Text(), "0.0");
    EXPECT_FALSE(HasFile("faction_prop/grp.ini"));
}

// ---- Loading a faction ----

TEST_F(FactionPropPageTest, PickWithoutSectionStoresTheFourteenDefaultsInOrder)
{
    // The log keeps the events raised while it exists, so it sees exactly those raised by this
    // pick.
    EventLog log;
    Pick(0);
    // The picker's click comes first, then the three option defaults, then each text control in
    // turn. Loading scan_announce "False" applies the scan rule, so txtFPScan changes a second
    // time.
    EXPECT_EQ(log.Events(),
              (std::vector<std::string>{
                  "cboFP_group_Click", "Option1_Click", "Option3_Click", "Option5_Click",
                  "cboFPprefix_Change", "cboFPmc_Change", "txtFPNameMale_Change",
                  "txtFPFemale_Change", "txtFPLastname_Change", "txtFPrank_Change",
                  "txtFPformation_Change", "txtFPScan_Change", "cboFPScanFracht_Change",
                  // the scan rule of the loaded "False"
                  "txtFPScan_Change", "txtFPlsd_Change", "txtFPlsn_Change"}));
    // There are fourteen keys, written in this order with lowercase option values, because the
    // section did not exist before the pick.
    EXPECT_EQ(Properties(), "[qv_alpha]\r\n"
                            "Legality=lawful\r\n"
                            "plurality=singular\r\n"
                            "jump=jumpgate\r\n"
                            "msg_id_prefix=\r\n"
                            "mc_costume=\r\n"
                            "firstname_male=\r\n"
                            "firstname_female=\r\n"
                            "lastname=\r\n"
                            "rank_desig=\r\n"
                            "formation_desig=\r\n"
                            "scan_chance=0.0\r\n"
                            "scan_announce=False\r\n"
                            "large_ship_desig=\r\n"
                            "large_ship_names=\r\n");
    EXPECT_TRUE(Selected("Option1"));
    EXPECT_TRUE(Selected("Option3"));
    EXPECT_TRUE(Selected("Option5"));
    EXPECT_EQ(Combo("cboFPScanFracht").Text(), "False");
    EXPECT_EQ(Box("txtFPScan").Text(), "0.0");
}

// The section is complete, so loading leaves the file byte for byte as it was. "jump=both" selects
// Option7, and the stored line marker in lastname becomes a line break in the box.
TEST_F(FactionPropPageTest, PickShowsStoredValuesAndListsAndKeepsTheFile)
{
    const std::string source = "[qv_cyan]\r\n"
                               "Legality=unlawful\r\n"
                               "plurality=plural\r\n"
                               "jump=both\r\n"
                               "msg_id_prefix=gcs_refer_faction_qv_cyan\r\n"
                               "mc_costume=mc_li\r\n"
                               "firstname_male=197808\r\n"
                               "firstname_female=197809\r\n"
                               "lastname=first/20&\\second\r\n"
                               "rank_desig=2\r\n"
                               "formation_desig=3\r\n"
                               "scan_chance=0.25\r\n"
                               "scan_announce=True\r\n"
                               "large_ship_desig=4\r\n"
                               "large_ship_names=5\r\n";
    PutFile("faction_prop/grp.ini", source);
    PutFile("faction_prop/Shiplist_qv_cyan.lst", "ship_a\r\n\r\n \r\nship_b\r\n\r\n");
    PutFile("faction_prop/Formationlist_qv_cyan.lst", "fighters, fighter_basic\r\n\r\n");
    List("lstFPVoice").AddItem("left over from another faction");

    Pick(2);
    EXPECT_EQ(Properties(), source);
    EXPECT_TRUE(Selected("Option2"));
    EXPECT_TRUE(Selected("Option4"));
    EXPECT_TRUE(Selected("Option7"));
    EXPECT_EQ(Combo("cboFPmc").Text(), "mc_li");
    EXPECT_EQ(Box("txtFPLastname").Text(), "first\r\nsecond");
    EXPECT_EQ(Box("txtFPScan").Text(), "0.25");
    // Empty lines are dropped, but the blank-only line is kept as " " on the page, whereas the
    // compiler drops it. The voice list is cleared even though qv_cyan has no voice file.
    EXPECT_EQ(Entries(List("lstFPShips")), (std::vector<std::string>{"ship_a", " ", "ship_b"}));
    EXPECT_EQ(Entries(List("lstFPVoice")), std::vector<std::string>{});
    EXPECT_EQ(Entries(List("lstFPformation")), std::vector<std::string>{"fighters, fighter_basic"});
}

// For a key ending in "_grp", the prefix combo offers "gcs_refer_faction_" plus the key without
// that suffix, then "ignore". A plain key gets only "ignore". The two rounds check that rebuilding
// the list never overwrites a stored prefix.
TEST_F(FactionPropPageTest, StoredPrefixSurvivesTheRebuildOfItsPickList)
{
    struct Case {
        const char* name;
        int faction;
        std::vector<std::string> offered;
    };
    const Case cases[] = {
        {"key ending in _grp", 1, {"gcs_refer_faction_qv_bravo", "ignore"}},
        {"plain key", 0, {"ignore"}},
    };
    PutFile("faction_prop/grp.ini", "[qv_alpha]\r\nmsg_id_prefix=my_own_prefix\r\n"
                                    "[qv_bravo_grp]\r\nmsg_id_prefix=ignore\r\n");
    for (int round = 0; round < 2; ++round) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            Pick(c.faction);
            EXPECT_EQ(Entries(Combo("cboFPprefix")), c.offered);
        }
    }
    // The last pick is qv_alpha, whose stored prefix is shown even though the combo does not offer
    // it.
    EXPECT_EQ(Combo("cboFPprefix").Text(), "my_own_prefix");
    EXPECT_EQ(Stored("qv_alpha", "msg_id_prefix"), "my_own_prefix");
    EXPECT_EQ(Stored("qv_bravo_grp", "msg_id_prefix"), "ignore");

    // The suffix is matched with its case: "_GRP" is no group key.
    Group().AddItem("qv_delta_GRP");
    Pick(3);
    EXPECT_EQ(Entries(Combo("cboFPprefix")), std::vector<std::string>{"ignore"});
}

// Each stored value selects its option whatever its case and is written back in lowercase. An
// empty stored legality selects unlawful and an empty jump selects both. These differ from the
// defaults written for a key that is missing.
TEST_F(FactionPropPageTest, OptionGroupsMatchStoredValuesWithoutRegardToCase)
{
    struct Case {
        const char* name;
        const char* key;
        const char* stored;
        const char* option;
        const char* written;
    };
    const Case cases[] = {
        {"lawful", "Legality", "lawful", "Option1", "lawful"},
        {"Lawful", "Legality", "Lawful", "Option1", "lawful"},
        {"UNLAWFUL", "Legality", "UNLAWFUL", "Option2", "unlawful"},
        {"empty legality", "Legality", "", "Option2", "unlawful"},
        {"Plural", "plurality", "Plural", "Option4", "plural"},
        {"Singular", "plurality", "Singular", "Option3", "singular"},
        {"jumphole", "jump", "jumphole", "Option6", "jumphole"},
        {"Jumpgate", "jump", "Jumpgate", "Option5", "jumpgate"},
        {"both", "jump", "both", "Option7", "both"},
        {"empty jump", "jump", "", "Option7", "both"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PutFile("faction_prop/grp.ini",
                std::string("[qv_alpha]\r\n") + c.key + "=" + c.stored + "\r\n");
        Pick(0);
        EXPECT_TRUE(Selected(c.option));
        EXPECT_EQ(Stored("qv_alpha", c.key), c.written);
    }
}

TEST_F(FactionPropPageTest, ValueCutByTheReadIsNeverWrittenBack)
{
    // Both lengths exceed the 254 characters the read returns, as the next checks show.
    const std::string longName(300, 'n');
    const std::string longPrefix(260, 'p');
    const std::string source = "[qv_alpha]\r\nLegality=lawful\r\nplurality=singular\r\n"
                               "jump=jumpgate\r\nmsg_id_prefix=" +
                               longPrefix + "\r\nfirstname_male=" + longName + "\r\n";
    PutFile("faction_prop/grp.ini", source);
    Pick(0);
    EXPECT_EQ(Box("txtFPNameMale").Text(), std::string(254, 'n'));
    EXPECT_EQ(Combo("cboFPprefix").Text(), std::string(254, 'p'));
    const std::string after = Properties();
    // Only the first part is compared: the original lines must stay untouched, and the defaults
    // for the missing keys may follow them.
    EXPECT_EQ(after.substr(0, source.size()), source);

    // What the user then types is the user's: it is stored.
    Box("txtFPNameMale").SetText("197808");
    EXPECT_EQ(Stored("qv_alpha", "firstname_male"), "197808");
}

// A registry key that cannot be part of a file name has no list files: viewing it shows
// empty lists and reports nothing; adding to a list is refused before the list changes.
TEST_F(FactionPropPageTest, KeyThatCannotNameAFileLoadsEmptyListsSilently)
{
    PutFile("faction_prop/Shiplist_qv_alpha.lst", "ship_a\r\n");
    Pick(0);
    ASSERT_EQ(Entries(List("lstFPShips")), std::vector<std::string>{"ship_a"});

    // The slash makes "qv/slash" unusable as part of a list file name.
    Group().AddItem("qv/slash");
    Pick(3);
    // Loading such a key shows no message and empty lists, yet its defaults are still stored in
    // grp.ini.
    EXPECT_TRUE(m_dialogs->shown.empty());
    EXPECT_EQ(Entries(List("lstFPShips")), std::vector<std::string>{});
    EXPECT_EQ(Stored("qv/slash", "jump"), "jumpgate");
    EXPECT_EQ(Stored("qv/slash", "large_ship_names"), "");

    Combo("cboFPShips").SetText("ship_b");
    // BreloButton9 adds the ships combo's text to the ship list. Here it is refused with one
    // message whose prompt contains "52". The list stays empty and no list file is created.
    Click("BreloButton9");
    ASSERT_EQ(m_dialogs->shown.size(), 1u);
    EXPECT_NE(m_dialogs->shown[0].prompt.find("52"), std::string::npos);
    EXPECT_EQ(Entries(List("lstFPShips")), std::vector<std::string>{});
    EXPECT_EQ(Tmp().CountEntries("projects/P/faction_prop"), 2); // grp.ini, Shiplist_qv_alpha
}

// Only an announce of exactly "False" (case matters) clears the chance to "0.0" on load and stores
// it; any other value keeps the stored chance.
TEST_F(FactionPropPageTest, ScanRule)
{
    struct Case {
        const char* name;
        const char* announce;
        const char* shownChance;
    };
    const Case cases[] = {
        {"False clears the chance", "False", "0.0"},
        {"True keeps it", "True", "0.7"},
        {"false is not False", "false", "0.7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PutFile("faction_prop/grp.ini", std::string("[qv_alpha]\r\nscan_chance=0.7\r\n"
                                                    "scan_announce=") +
                                            c.announce + "\r\n");
        Pick(0);
        EXPECT_EQ(Box("txtFPScan").Text(), c.shownChance);
        EXPECT_EQ(Stored("qv_alpha", "scan_chance"), c.shownChance);
        EXPECT_EQ(Stored("qv_alpha", "scan_announce"), c.announce);
    }

    // Typed letter by letter: the chance becomes "0.0" with the last letter only; a chance
    // typed afterwards is stored as typed.
    for (const char* typed : {"F", "Fa", "Fal", "Fals"}) {
        Combo("cboFPScanFracht").SetText(typed);
        EXPECT_EQ(Box("txtFPScan").Text(), "0.7") << typed;
    }
    Combo("cboFPScanFracht").SetText("False");
    EXPECT_EQ(Stored("qv_alpha", "scan_chance"), "0.0");
    Box("txtFPScan").SetText("0.4");
    EXPECT_EQ(Stored("qv_alpha", "scan_chance"), "0.4");
    EXPECT_EQ(Stored("qv_alpha", "scan_announce"), "False");

    // Picking "True" from the list writes it and leaves the chance alone.
    Combo("cboFPScanFracht").SetListIndex(1);
    EXPECT_EQ(Stored("qv_alpha", "scan_announce"), "True");
    EXPECT_EQ(Stored("qv_alpha", "scan_chance"), "0.4");
}

// ---- Edits ----

TEST_F(FactionPropPageTest, EditsWriteTheirKeyToTheFactionInTheBox)
{
    struct Case {
        const char* control;
        const char* key;
    };
    // Each text box and the key it writes in the faction's section.
    const Case texts[] = {
        {"txtFPNameMale", "firstname_male"},   {"txtFPFemale", "firstname_female"},
        {"txtFPLastname", "lastname"},         {"txtFPrank", "rank_desig"},
        {"txtFPformation", "formation_desig"}, {"txtFPlsd", "large_ship_desig"},
        {"txtFPlsn", "large_ship_names"},      {"txtFPScan", "scan_chance"},
    };
    // Typed, not picked: nothing is loaded, and edits go to the typed section.
    Group().SetText("typed_key");
    EXPECT_FALSE(HasFile("faction_prop/grp.ini"));
    for (const Case& c : texts) {
        SCOPED_TRACE(c.control);
        Box(c.control).SetText(std::string("v of ") + c.key);
        EXPECT_EQ(Stored("typed_key", c.key), std::string("v of ") + c.key);
    }
    Combo("cboFPprefix").SetText("pre");
    // Index 2 of cboFPmc is stored by its text, "mc_fc".
    Combo("cboFPmc").SetListIndex(2);
    EXPECT_EQ(Stored("typed_key", "msg_id_prefix"), "pre");
    EXPECT_EQ(Stored("typed_key", "mc_costume"), "mc_fc");
    Ctl<OptionButton>("Option6").SetValue(true);
    EXPECT_EQ(Stored("typed_key", "jump"), "jumphole");

    // With no faction in the box, nothing is written.
    Group().SetText("");
    const std::string before = Properties();
    Box("txtFPNameMale").SetText("lost");
    Ctl<OptionButton>("Option2").SetValue(true);
    Combo("cboFPScanFracht").SetText("False");
    EXPECT_EQ(Properties(), before);
}

// A typed name containing "]" would produce a header that reads back as some other section. For
// such a name, nothing is written and each edit shows one message.
TEST_F(FactionPropPageTest, TypedFactionThatWouldReadBackAsAnotherWritesNothing)
{
    Box("txtFPNameMale").SetText("seed"); // nothing in the box yet: writes nothing
    Group().SetText("typed_key");
    Box("txtFPNameMale").SetText("kept");
    const std::string before = Properties();
    for (const char* typed : {"f0]", "f0]q", "typed_key]x"}) {
        SCOPED_TRACE(typed);
        m_dialogs->shown.clear();
        Group().SetText(typed);
        for (const char* keystrokes : {"a", "ab"})
            Box("txtFPNameMale").SetText(keystrokes);
        EXPECT_EQ(Properties(), before) << "no block whose header reads back as another faction";
        // Two keystrokes give two messages, and each prompt starts with "Run-time error '5':".
        ASSERT_EQ(m_dialogs->shown.size(), 2u);
        EXPECT_EQ(m_dialogs->shown[0].prompt.substr(0, 19), "Run-time error '5':");
    }
}

// ---- The five lists ----

TEST_F(FactionPropPageTest, AddAndRemoveRewriteTheListFile)
{
    Pick(0);
    // Selecting the combo's first entry sets its text, which the add button then uses. Typed text
    // keeps its blanks, and adding the same text twice gives two entries.
    Combo("cboFPShips").SetListIndex(0);
    Click("BreloButton9");
    Combo("cboFPShips").SetText(" typed ship ");
    Click("BreloButton9");
    Click("BreloButton9");
    // The list file holds one entry per line and ends with an extra line end.
    EXPECT_EQ(GetFile("faction_prop/Shiplist_qv_alpha.lst"),
              "br_m_ge_fighter2_d1-4\r\n typed ship \r\n typed ship \r\n\r\n");

    List("lstFPShips").SetListIndex(1);
    // A double click removes the selected entry, here the second " typed ship ", and rewrites the
    // file.
    DoubleClick("lstFPShips");
    EXPECT_EQ(GetFile("faction_prop/Shiplist_qv_alpha.lst"),
              "br_m_ge_fighter2_d1-4\r\n typed ship \r\n\r\n");

    // Nothing selected: the list stays and its file is written back unchanged.
    PutFile("faction_prop/Shiplist_qv_alpha.lst", "br_m_ge_fighter2_d1-4\r\n\r\n typed ship \r\n");
    List("lstFPShips").SetListIndex(-1);
    DoubleClick("lstFPShips");
    // The file is rewritten from the page's list, not from the disk, so the blank line put into
    // the file is gone again.
    EXPECT_EQ(GetFile("faction_prop/Shiplist_qv_alpha.lst"),
              "br_m_ge_fighter2_d1-4\r\n typed ship \r\n\r\n");

    for (int i = 0; i < 2; ++i) {
        List("lstFPShips").SetListIndex(0);
        DoubleClick("lstFPShips");
    }
    // An emptied list is written as a single line end.
    EXPECT_EQ(GetFile("faction_prop/Shiplist_qv_alpha.lst"), "\r\n");
}

// Through the window system's events, as a user double-clicks: the entry that moves up
// under the pointer is not selected, so a further double click there removes nothing unseen.
TEST_F(FactionPropPageTest, DoubleClickRemovesTheEntryAndSelectsNoNeighbour)
{
    PutFile("faction_prop/Shiplist_qv_alpha.lst", "ship_a\r\nship_b\r\nship_c\r\n");
    Pick(0);
    Ctl<TabDialog>("SSTab1").SetTab(FactionPropPage::kPage);
    m_form->Show();
    // The list box's Qt widget is a QListWidget, so real mouse events can be sent to its viewport
    // at an item's position.
    auto* view = static_cast<QListWidget*>(List("lstFPShips").Widget());
    const QPoint second = view->visualItemRect(view->item(1)).center();
    // A press and release, then a double click and release, the sequence Qt receives from a real
    // double click on the second entry.
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, second);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, second);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, second);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, second);
    EXPECT_EQ(Entries(List("lstFPShips")), (std::vector<std::string>{"ship_a", "ship_c"}));
    // After the removal "ship_c" sits under the pointer but is not selected.
    EXPECT_EQ(List("lstFPShips").ListIndex(), -1);
    EXPECT_EQ(GetFile("faction_prop/Shiplist_qv_alpha.lst"), "ship_a\r\nship_c\r\n\r\n");
}

TEST_F(FactionPropPageTest, EachListWritesItsOwnFile)
{
    Pick(1);
    Combo("cboFPVoice").SetText("juni");
    // BreloButton10 adds to the voice list and BreloButton11 to the scan list. Each writes its own
    // file named after the picked faction.
    Click("BreloButton10");
    Combo("cboFPScan").SetText("commodity_gold");
    Click("BreloButton11");
    Combo("cboFPFormation").SetText("fighters");
    Click("BreloButton12"); // the second value is missing: nothing
    EXPECT_FALSE(HasFile("faction_prop/Formationlist_qv_bravo_grp.lst"));
    Combo("cboFPformation2").SetText("fighter_basic");
    // With both formation combos filled, BreloButton12 joins them as "fighters, fighter_basic".
    Click("BreloButton12");
    EXPECT_EQ(GetFile("faction_prop/Voicelist_qv_bravo_grp.lst"), "juni\r\n\r\n");
    EXPECT_EQ(GetFile("faction_prop/Scanlist_qv_bravo_grp.lst"), "commodity_gold\r\n\r\n");
    EXPECT_EQ(GetFile("faction_prop/Formationlist_qv_bravo_grp.lst"),
              "fighters, fighter_basic\r\n\r\n");

    PutFile("faction_prop/Bodylist_qv_bravo_grp.lst", "h, b, c\r\n\r\n");
    // Picking again reloads the lists, including the body list just put on disk.
    Pick(1);
    List("lstFPBodyparts").SetListIndex(0);
    DoubleClick("lstFPBodyparts");
    List("lstFPscan").SetListIndex(0);
    DoubleClick("lstFPscan");
    List("lstFPformation").SetListIndex(0);
    DoubleClick("lstFPformation");
    List("lstFPVoice").SetListIndex(0);
    DoubleClick("lstFPVoice");
    for (const char* prefix : {"Bodylist_", "Scanlist_", "Formationlist_", "Voicelist_"})
        EXPECT_EQ(GetFile(std::string("faction_prop/") + prefix + "qv_bravo_grp.lst"), "\r\n")
            << prefix;
}

// Once a ship is stored for qv_alpha, clearing the picker text leaves the list unchanged on add
// and remove, and no file is written.
TEST_F(FactionPropPageTest, ListEditsWithoutAFactionOrProjectWriteNothing)
{
    Pick(0);
    Combo("cboFPShips").SetText("ship");
    Click("BreloButton9");
    Group().SetText("");
    const int filesBefore = Tmp().CountEntries("projects/P/faction_prop");

    Click("BreloButton9");
    List("lstFPShips").SetListIndex(0);
    DoubleClick("lstFPShips");
    EXPECT_EQ(Entries(List("lstFPShips")), std::vector<std::string>{"ship"});

    Group().SetText("qv_alpha");
    // With the faction back but no active project, adding also leaves the list alone, writes
    // nothing and shows no message.
    quorvel::SetActiveProject("");
    Click("BreloButton9");
    EXPECT_EQ(Entries(List("lstFPShips")), std::vector<std::string>{"ship"});
    EXPECT_EQ(Tmp().CountEntries("projects/P/faction_prop"), filesBefore);
    EXPECT_TRUE(m_dialogs->shown.empty());
}

// ---- The body-parts dialog ----

TEST_F(FactionPropPageTest, BodypartsOkRule)
{
    Pick(0);
    Click("BreloButton8");
    ASSERT_TRUE(Dialog().Visible());
    // The button's own Enabled, which the dialog sets late-bound.
    const auto& ok = Dialog().Ctl<quorvel::BreloButton>("BreloButton1");
    ComboBox& head = Dialog().Ctl<ComboBox>("Combo1");
    ComboBox& body = Dialog().Ctl<ComboBox>("Combo2");
    ComboBox& third = Dialog().Ctl<ComboBox>("Combo3");
    EXPECT_FALSE(ok.Enabled());
    head.SetListIndex(0);
    body.SetText("b");
    EXPECT_FALSE(ok.Enabled());
    third.SetText(" ");
    EXPECT_TRUE(ok.Enabled()); // blanks count as text
    body.SetText("");
    EXPECT_FALSE(ok.Enabled());
    body.SetListIndex(3);
    EXPECT_TRUE(ok.Enabled());

    // "Neu..." while open brings the same dialog forward unchanged.
    Click("BreloButton8");
    EXPECT_EQ(head.Text(), "benchmark_male_head");
    EXPECT_TRUE(ok.Enabled());

    // Closed and opened again: empty, OK disabled.
    Click(Dialog().Ctl<Control>("BreloButton2"));
    EXPECT_FALSE(Dialog().Visible());
    // Cancelling (BreloButton2) adds nothing to the list and creates no body list file.
    EXPECT_EQ(Entries(List("lstFPBodyparts")), std::vector<std::string>{});
    EXPECT_FALSE(HasFile("faction_prop/Bodylist_qv_alpha.lst"));
    Click("BreloButton8");
    EXPECT_TRUE(Dialog().Visible());
    EXPECT_EQ(head.Text(), "");
    EXPECT_EQ(body.Text(), "");
    EXPECT_EQ(third.Text(), "");
    EXPECT_FALSE(ok.Enabled());
}

// OK joins the three texts with ", " and keeps their blanks, so " b" yields "h,  b, ...". It
// appends the entry, writes the file and hides the dialog.
TEST_F(FactionPropPageTest, BodypartsOkAppendsTheEntryAndWritesTheList)
{
    PutFile("faction_prop/Bodylist_qv_alpha.lst", "h0, b0, c0\r\n\r\n");
    Pick(0);
    Click("BreloButton8");
    Dialog().Ctl<ComboBox>("Combo1").SetText("h");
    Dialog().Ctl<ComboBox>("Combo2").SetText(" b");
    // Index 27 is the last of Combo3's 28 entries, "comm_rh_wilham_female".
    Dialog().Ctl<ComboBox>("Combo3").SetListIndex(27);
    Click(Dialog().Ctl<Control>("BreloButton1"));
    EXPECT_FALSE(Dialog().Visible());
    EXPECT_EQ(Entries(List("lstFPBodyparts")),
              (std::vector<std::string>{"h0, b0, c0", "h,  b, comm_rh_wilham_female"}));
    EXPECT_EQ(GetFile("faction_prop/Bodylist_qv_alpha.lst"),
              "h0, b0, c0\r\nh,  b, comm_rh_wilham_female\r\n\r\n");
}

// However the dialog was closed, it opens anew with the focus on its first box.
TEST_F(FactionPropPageTest, BodypartsReopensWithTheFocusOnTheFirstBox)
{
    Pick(0);
    m_form->Show();
    struct Case {
        const char* name;
        const char* close; // the button that closes it
        const char* last;  // the box that had the focus
    };
    const Case cases[] = {
        {"cancelled from the third box", "BreloButton2", "Combo3"},
        {"stored from the second box", "BreloButton1", "Combo2"},
    };
    // The box or the edit field inside it.
    auto hasFocus = [&](const char* combo) {
        QWidget* box = Dialog().Ctl<ComboBox>(combo).Widget();
        QWidget* focus = Dialog().Window()->focusWidget();
        return focus && (focus == box || box->isAncestorOf(focus));
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Click("BreloButton8");
        EXPECT_TRUE(hasFocus("Combo1"));
        for (const char* combo : {"Combo1", "Combo2", "Combo3"})
            Dialog().Ctl<ComboBox>(combo).SetText("x");
        // The focus is moved to another box before closing, so the reopen must put it back on the
        // first box itself.
        Dialog().Ctl<ComboBox>(c.last).SetFocus();
        ASSERT_TRUE(hasFocus(c.last));
        Click(Dialog().Ctl<Control>(c.close));
        ASSERT_FALSE(Dialog().Visible());
        Click("BreloButton8");
        EXPECT_TRUE(hasFocus("Combo1"));
        Click(Dialog().Ctl<Control>("BreloButton2"));
    }
}

// With the picker text cleared, OK adds nothing and writes no list file, and the dialog stays
// open.
TEST_F(FactionPropPageTest, BodypartsWithoutFactionOrProject)
{
    Pick(0);
    Click("BreloButton8");
    for (const char* combo : {"Combo1", "Combo2", "Combo3"})
        Dialog().Ctl<ComboBox>(combo).SetText("x");
    Group().SetText("");
    Click(Dialog().Ctl<Control>("BreloButton1"));
    EXPECT_EQ(Entries(List("lstFPBodyparts")), std::vector<std::string>{});
    EXPECT_EQ(Tmp().CountEntries("projects/P/faction_prop"), 1); // grp.ini alone
    EXPECT_TRUE(Dialog().Visible());
    Click(Dialog().Ctl<Control>("BreloButton2"));

    // With no active project, BreloButton8 does not open the dialog.
    quorvel::SetActiveProject("");
    Click("BreloButton8");
    EXPECT_FALSE(Dialog().Visible());
}

// ---- Compile ----

TEST_F(FactionPropPageTest, CompileTakesThePickersListAndShowsTheCount)
{
    // Typed text is not in the picker's list, so it gets no block. Only the three listed keys are
    // compiled.
    Group().SetText("typed_only");
    Click("btnCompileFP");
    const std::string out = GetFile("compiled/faction_prop.ini");
    EXPECT_NE(out.find("affiliation = qv_alpha\r\n"), std::string::npos);
    EXPECT_NE(out.find("affiliation = qv_cyan\r\n"), std::string::npos);
    EXPECT_EQ(out.find("typed_only"), std::string::npos);
    // The page's progress bar ends with both maximum and value equal to the three factions
    // compiled.
    EXPECT_EQ(quorvel::BarMax(Ctl("pgFP2")), 3);
    EXPECT_EQ(quorvel::BarValue(Ctl("pgFP2")), 3);
    EXPECT_EQ(Protocol(), loaded_project::ProtocolEntry("Faction_Prop.ini created..."));

    // A failed write is shown through the event boundary and logs nothing.
    ::unlink((Tmp() / "projects/P/compiled/faction_prop.ini").c_str());
    RemoveFolder("compiled");
    Click("btnCompileFP");
    ASSERT_EQ(m_dialogs->shown.size(), 1u);
    // The message names the output path with a backslash separator. The protocol still holds only
    // the earlier entry.
    EXPECT_NE(m_dialogs->shown[0].prompt.find("compiled\\faction_prop.ini"), std::string::npos);
    EXPECT_EQ(Protocol(), loaded_project::ProtocolEntry("Faction_Prop.ini created..."));
}

// The unprivileged half of the case below: the page over the program folder the parent
// names, with its three factions; one press of the compile button. Exits with the number of
// messages the press showed.
TEST(FactionPropPageAsOtherUser, PressCompile)
{
    // Set only by the parent test. Without it the test is skipped, so it does nothing in a normal
    // run.
    const char* folder = std::getenv("QV_TEST_PROGRAM_FOLDER");
    if (!folder)
        GTEST_SKIP() << "run by CompileSkipsAListFileItMayNotRead only";
    formstest::App();
    ScriptedDialogs dialogs;
    quorvel::SetProgramFolder(folder);
    quorvel::SetActiveProject("P");
    // The protocol clock is fixed to one instant for this run.
    quorvel::SetProtocolClock([] { return std::chrono::system_clock::from_time_t(1709647629); });
    Form form("frmMain");
    form.Create(kFrame);
    FactionPropPage page(form);
    for (const char* key : kFactions)
        form.Ctl<ComboBox>("cboFP_group").AddItem(key);
    Control& button = form.Ctl<Control>("btnCompileFP");
    button.Raise("Click", button.Click);
    // The message count becomes the exit code, which the parent reads. std::_Exit ends the process
    // at once, without running destructors or the test framework's own exit.
    std::_Exit(static_cast<int>(dialogs.shown.size()));
}

// A list file the user may not read ends that list's lines, silently; the other lists and
// factions are compiled and the run is logged.
TEST_F(FactionPropPageTest, CompileSkipsAListFileItMayNotRead)
{
    PutFile("faction_prop/Shiplist_qv_alpha.lst", "ship_a\r\n");
    PutFile("faction_prop/Voicelist_qv_alpha.lst", "voice_a\r\n");
    PutFile("faction_prop/Shiplist_qv_bravo_grp.lst", "ship_b\r\n");
    PutFile("faction_prop/Voicelist_qv_bravo_grp.lst", "voice_b\r\n");
    // Every folder on the path, from the temporary root down, is opened to all users so the other
    // user can read the project and write the output and the log.
    for (const char* folder : {"", "projects", "projects/P", "projects/P/faction_prop",
                               "projects/P/compiled", "projects/P/Protocol"})
        ASSERT_EQ(::chmod((Tmp() / folder).c_str(), 0777), 0) << folder;
    // Mode 0 makes qv_bravo_grp's ship list unreadable for the other user.
    ASSERT_EQ(::chmod((Tmp() / "projects/P/faction_prop/Shiplist_qv_bravo_grp.lst").c_str(), 0), 0);

    const int shown = testing_support::RunTestAsOtherUser(
        "FactionPropPageAsOtherUser.PressCompile", {{"QV_TEST_PROGRAM_FOLDER", Tmp().path()}});
    EXPECT_EQ(shown, 0);
    // Builds a default block for a faction with no section. Its list rows go between
    // jump_preference and mc_costume.
    const auto block = [](const std::string& key, const std::string& lists) {
        return "[FactionProps]\r\naffiliation = " + key +
               "\r\nlegality = Lawful\r\nnickname_plurality = Singular\r\nmsg_id_prefix = "
               "\r\njump_preference = jumpgate\r\n" +
               lists + "mc_costume = \r\nscan_announce = false\r\nscan_chance = 0.0\r\n\r\n";
    };
    // qv_bravo_grp loses only its npc_ship row, and the file still ends with its extra line end.
    EXPECT_EQ(GetFile("compiled/faction_prop.ini"),
              block("qv_alpha", "npc_ship = ship_a\r\nvoice = voice_a\r\n") +
                  block("qv_bravo_grp", "voice = voice_b\r\n") + block("qv_cyan", "") + "\r\n");
    EXPECT_EQ(Protocol(), loaded_project::ProtocolEntry("Faction_Prop.ini created..."));
}

} // namespace

namespace {

// The page as a user sees it with a faction loaded, each inner page in turn, and the
// body-parts dialog, saved to the render folder for a look.
TEST_F(FactionPropPageTest, Rendering)
{
    // Runs only when rendering is turned on. It saves images of the page and dialog to the render
    // folder and checks their pixel sizes.
    QV_SKIP_UNLESS_RENDERING();
    PutFile("faction_prop/grp.ini", "[qv_bravo_grp]\r\nLegality=unlawful\r\nplurality=plural\r\n"
                                    "jump=jumphole\r\nmsg_id_prefix=gcs_refer_faction_qv_bravo\r\n"
                                    "mc_costume=mc_br\r\nfirstname_male=197808\r\n"
                                    "firstname_female=197809\r\nlastname=197810\r\n"
                                    "rank_desig=197811\r\nformation_desig=197812\r\n"
                                    "large_ship_desig=197813\r\nlarge_ship_names=197814\r\n"
                                    "scan_chance=0.25\r\nscan_announce=True\r\n");
    PutFile("faction_prop/Shiplist_qv_bravo_grp.lst",
            "br_n_br_elite_d10\r\nbr_n_br_gunboat_d8-19\r\nco_alg_ge_large_transport_d5\r\n");
    PutFile("faction_prop/Voicelist_qv_bravo_grp.lst", "pilot_f_leg_f01\r\npilot_c_ill_m02b\r\n");
    PutFile("faction_prop/Bodylist_qv_bravo_grp.lst",
            "br_brighton_head, br_brighton_body, comm_br_brighton\r\n");
    PutFile("faction_prop/Scanlist_qv_bravo_grp.lst", "commodity_luxury_consumer_goods\r\n");
    PutFile("faction_prop/Formationlist_qv_bravo_grp.lst", "fighters, fighter_br_p\r\n");
    // The stored section and all five list files for qv_bravo_grp are loaded together by this one
    // pick.
    Pick(1);
    Combo("cboFPShips").SetListIndex(3);
    Combo("cboFPFormation").SetText("fighters");
    Combo("cboFPformation2").SetText("fighter_br_p");
    // The bar is set by hand to 2 of 3, so the images show a compile that is part way done.
    quorvel::SetBarMax(Ctl("pgFP2"), 3);
    quorvel::SetBarValue(Ctl("pgFP2"), 2);
    Ctl<TabDialog>("SSTab1").SetTab(FactionPropPage::kPage);
    m_form->Show();
    const char* pages[] = {"ships", "voices", "body", "scan", "formation"};
    for (int page = 0; page < 5; ++page) {
        Ctl<TabDialog>("SSTab2").SetTab(page);
        // Pending events are processed before each grab, so the newly selected inner tab is drawn.
        DoEvents();
        const QImage image = m_form->Window()->grab().toImage();
        testing_support::SaveRender(image, std::string("quorvel_fp_") + pages[page] + ".png");
        EXPECT_EQ(image.size(), QSize(675, 399));
    }

    // The dialog is opened and its three combos filled from their lists before it is grabbed.
    Click("BreloButton8");
    Dialog().Ctl<ComboBox>("Combo1").SetListIndex(7);
    Dialog().Ctl<ComboBox>("Combo2").SetListIndex(11);
    Dialog().Ctl<ComboBox>("Combo3").SetListIndex(0);
    DoEvents();
    const QImage dialog = Dialog().Window()->grab().toImage();
    testing_support::SaveRender(dialog, "quorvel_fp_bodyparts.png");
    EXPECT_EQ(dialog.size(), QSize(539, 89));
}

} // namespace
