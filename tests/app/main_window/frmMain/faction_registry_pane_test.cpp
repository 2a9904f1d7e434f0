/*
 * Drives the main window's faction pane through its controls and checks the project files it
 * writes, the lists it reloads and the message boxes it shows. Each test starts from the
 * RegistryPane fixture, which loads the window and selects the project "Mod"; Save and SelectRow
 * type into and pick from the pane the way a user would. Stock factions are laid out with PutStock
 * in the data folders, and the import dialog reads them from there. Every shown box is recorded in
 * m_dialogs->shown, so a test clears it before the step it checks and counts the entries after.
 */
#include <functional>
#include <utility>

#include "app/main_window/frmImport/frmImport.h"
#include "app/main_window/frmMain/faction_registry.h"
#include "app/main_window/frmMain/window_controls.h"
#include "app/project_store/project_paths.h"
#include "faction_files.h"
#include "platform/errors/run_time_error.h"
#include "window_fixture.h"

namespace {

using namespace platform::forms;
using Strings = std::vector<std::string>;

// Stock files in the game's line forms, small enough to read at a glance.
std::string Empathy(const std::string& group)
{
    return "[RepChangeEffects]\r\ngroup = " + group + "\r\nevent = object_destruction, -0.2\r\n";
}
// The npc_ship value is what the import turns into the faction's Shiplist file.
const char* const kProperties = "[FactionProps]\r\nlegality = lawful\r\nnpc_ship = zx_ship\r\n";
// The rep line's "value, key" form is what the import rewrites as "key=value" in the project's
// initial-world file.
const char* const kInitialWorld = "[Group]\r\nids_name = 1\r\nrep = 0.5, zx_other\r\n";

class RegistryPane : public mainwin_test::WindowTest {
protected:
    void SetUp() override
    {
        // The window is loaded before a project is selected, and the click and the timer tick
        // follow, so every test begins with the pane filled for "Mod".
        WindowTest::SetUp();
        ASSERT_TRUE(m_main->Load());
        SelectProject("Mod");
        Click("BreloButton6");
        Tick("Timer3", 500);
    }
    // Sets both boxes before clicking new/save, because the click reads them and may rewrite the
    // description box.
    void Save(const std::string& key, const std::string& description)
    {
        Ctl<TextBox>("txtNewNick").SetText(key);
        Ctl<TextBox>("txtNewDescr").SetText(description);
        Click("btnnewfactionnew");
    }
    void SelectRow(int index)
    {
        auto& view = Ctl<ListView>("lv_newfactions");
        // The list's items are counted from 1: SelectRow(2) picks the second faction.
        view.SetSelectedItem(&view.ListItems()(index));
    }
};

TEST_F(RegistryPane, NewSaveWritesTheRegistryAndReloadsEveryList)
{
    // Saves in the order a user would, so the registry order below is the order of first saves.
    Save("zx_a", "Alpha");
    // A blank description is replaced by the key, here "zx_b", and the box shows the replacement.
    Save("zx_b", " ");
    EXPECT_EQ(Ctl<TextBox>("txtNewDescr").Text(), "zx_b");
    // Saving an existing key again rewrites its grp line in place rather than adding a second
    // section.
    Save("zx_a", "Alpha Two");
    EXPECT_EQ(Mod("misc/factions.ini"), "[zx_a]\r\ngrp=Alpha Two\r\n[zx_b]\r\ngrp=zx_b\r\n");
    EXPECT_EQ(Column("lv_newfactions"), (Strings{"zx_a", "zx_b"}));
    EXPECT_EQ(Column("lv_newfactions", 1), (Strings{"Alpha Two", "zx_b"}));
    // Every list fed by the registry is reloaded, the empathy group combo box among them.
    EXPECT_EQ(Entries("cboemphaty_group"), (Strings{"zx_a", "zx_b"}));
    // The count label shows the number of registered factions.
    EXPECT_EQ(Ctl<Label>("lblFactionsGesamt").Caption(), "2");
    EXPECT_TRUE(m_dialogs->shown.empty());

    // Clicking the list after selecting row 2 copies that row's key and description back into the
    // two boxes.
    SelectRow(2);
    Click("lv_newfactions");
    EXPECT_EQ(Ctl<TextBox>("txtNewNick").Text(), "zx_b");
    EXPECT_EQ(Ctl<TextBox>("txtNewDescr").Text(), "zx_b");
}

TEST_F(RegistryPane, RefusedKeyIsExplainedAndNothingWritten)
{
    // "]" cannot stand in a section name, so the key is refused with the reason FactionKeyProblem
    // gives.
    Save("zx]a", "Alpha");
    // Exactly one box is shown, and the registry file is never created.
    ASSERT_EQ(m_dialogs->shown.size(), 1u);
    EXPECT_EQ(m_dialogs->shown[0].prompt,
              quorvel::FactionKeyProblem("zx]a", quorvel::Language::German));
    EXPECT_EQ(m_dialogs->shown[0].buttons, vbExclamation);
    EXPECT_FALSE(ModHas("misc/factions.ini"));

    // Blank keys and no project stop silently.
    Save("  ", "x");
    // With an empty active project the save stops before any box or file.
    m_main->SetActiveProject("");
    Save("zx_a", "Alpha");
    // Still the single box from the refused key: neither of the last two saves added one.
    EXPECT_EQ(m_dialogs->shown.size(), 1u);
    EXPECT_EQ(ModFileCount(), 0);
}

// The program's own messages speak the window's language; the texts of the language table
// and the runtime's error descriptions stay as they are.
TEST_F(RegistryPane, ProgramMessagesFollowTheWindowsLanguage)
{
    // One key per kind of refusal, with a piece of the reason that each language must contain.
    struct Case {
        std::string key;
        const char* german;
        const char* english;
    };
    const char* const bracketGerman =
        "Der Fraktionsschl\xFCssel \"zx]a\" enth\xE4lt \"]\". / \\ [ ] = und "
        "Zeilenumbr\xFC"
        "che sind nicht erlaubt. Ein Fraktionsschl\xFCssel benennt den Abschnitt der "
        "Fraktion in den Projektdateien und ist Teil ihrer Dateinamen.";
    const char* const bracketEnglish =
        "The faction key \"zx]a\" must not contain \"]\": / \\ [ ] = and line breaks are not "
        "allowed. A faction key names the faction's section in the project files and is part "
        "of its file names.";
    // clang-format off
    const Case cases[] = {
        {"zx]a",                bracketGerman,                     bracketEnglish},
        {";zx",                 "darf nicht mit \";\" beginnen.",  "must not start with \";\"."},
        {"zx\r\na",             "enth\xE4lt einen Zeilenumbruch.", "must not contain a line break:"},
        {"..",                  "kann nicht verwendet werden.",    "cannot be used."},
        {std::string(250, 'z'), " Zeichen ist zu lang: ",          " characters is too long: "},
    };
    // clang-format on
    const auto shownFor = [&](const std::string& key) {
        // Cleared first, so that only the box of this one save is counted.
        m_dialogs->shown.clear();
        Save(key, "Alpha");
        // "none" stands for no box or more than one, so a failed find prints something readable.
        return m_dialogs->shown.size() == 1 ? m_dialogs->shown[0].prompt : std::string("none");
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key.substr(0, 8));
        EXPECT_NE(shownFor(c.key).find(c.german), std::string::npos) << shownFor(c.key);
    }
    // The test expects this click to switch the window to English and the next one to switch it
    // back.
    Click("BreloButton2");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key.substr(0, 8));
        EXPECT_NE(shownFor(c.key).find(c.english), std::string::npos) << shownFor(c.key);
    }
    Click("BreloButton2");
    // After the second switch the German text is the whole prompt, not only a part of it.
    EXPECT_EQ(shownFor("zx]a"), cases[0].german);
    EXPECT_FALSE(ModHas("misc/factions.ini"));

    // A compile's note on its output, on each of the three tabs, with a faction to compile.
    Save("zx_ok", "Alpha");
    ::unlink((m_tmp / "projects/Mod/compiled/faction_prop.ini").c_str());
    ::rmdir((m_tmp / "projects/Mod/compiled").c_str());
    // The compiled output file and its folder were removed above, so each compile's write fails
    // and shows the runtime's "Path not found" with the note in the current language.
    for (const char* language : {"German", "English"}) {
        SCOPED_TRACE(language);
        // All three compile buttons of the three tabs must give one box each.
        for (const char* button : {"btnCompileFP", "btnEmphatySave", "BreloButton13"}) {
            SCOPED_TRACE(button);
            m_dialogs->shown.clear();
            Click(button);
            ASSERT_EQ(m_dialogs->shown.size(), 1u);
            const std::string& prompt = m_dialogs->shown[0].prompt;
            EXPECT_NE(prompt.find("Path not found"), std::string::npos) << prompt;
            EXPECT_NE(prompt.find(std::string(language) == "German"
                                      ? " wurde nicht geschrieben; die bisherige Datei ist, falls "
                                        "vorhanden, unver\xE4ndert."
                                      : " was not written; the previous file, if any, is "
                                        "unchanged."),
                      std::string::npos)
                << prompt;
        }
        // Switches the language for the next pass; after both passes it is back to German.
        Click("BreloButton2");
    }
}

TEST_F(RegistryPane, RefusedWriteIsShownAfterTheKeyFilledTheDescription)
{
    // Removing the misc folder makes the next registry write fail.
    Save("zx_a", "Alpha");
    ::system(("rm -rf '" + (m_tmp / "projects/Mod/misc") + "'").c_str());
    // The key fills the empty description before the write is tried, so the box keeps "zx_b"
    // though nothing was saved.
    Save("zx_b", "");
    ASSERT_EQ(m_dialogs->shown.size(), 1u);
    // The prompt starts with the runtime's error text for error 5.
    EXPECT_EQ(m_dialogs->shown[0].prompt.substr(0, 19), "Run-time error '5':");
    EXPECT_EQ(Ctl<TextBox>("txtNewDescr").Text(), "zx_b");
    // The failed save leaves the lists as they were, with only zx_a.
    EXPECT_EQ(Column("lv_newfactions"), Strings{"zx_a"}) << "the lists are not reloaded";
}

TEST_F(RegistryPane, DeleteLeavesTheExactBytesAndReloads)
{
    Save("zx_a", "Same");
    Save("zx_b", "Same");
    Save("zx_c", "Other");
    // A voice list for zx_b, which deleting zx_b must remove.
    m_tmp.Put("projects/Mod/faction_prop/Voicelist_zx_b.lst", "v\r\n\r\n");
    // No row is selected yet, so the delete does nothing.
    Click("btnnewfactiondel");
    EXPECT_EQ(Column("lv_newfactions").size(), 3u) << "no row selected: nothing happens";

    // Row 2 is zx_b, whose group "Same" is also zx_a's.
    SelectRow(2);
    Click("btnnewfactiondel");
    // The section line and grp line of zx_b become empty lines, zx_a's grp line with the same
    // group stays, and the rewrite ends with one more empty line.
    EXPECT_EQ(Mod("misc/factions.ini"),
              "[zx_a]\r\ngrp=Same\r\n\r\n\r\n[zx_c]\r\ngrp=Other\r\n\r\n");
    EXPECT_FALSE(ModHas("faction_prop/Voicelist_zx_b.lst"));
    EXPECT_EQ(Column("lv_newfactions"), (Strings{"zx_a", "zx_c"}));
    EXPECT_EQ(Column("lv_newfactions", 1), (Strings{"Same", "Other"}));
    EXPECT_TRUE(m_dialogs->shown.empty());
}

// The import of all must pair each faction's three stock files by name, not by their place in the
// folder listings.
TEST_F(RegistryPane, ImportOfAllFindsEachFactionsFilesByName)
{
    // The folders list in different orders: a stray file sorts first in one of them.
    for (const char* key : {"zx_b", "zx_a"})
        PutStock(key, Empathy(std::string("Group ") + key).c_str(), kProperties, kInitialWorld);
    // This stray file exists only in the properties folder, where it sorts before the factions; it
    // must not be imported as a faction.
    m_tmp.Put("data/faction_prop/original_factions/aaa_unrelated", "[FactionProps]\r\n");
    ::rename((m_tmp / "data/initialworld/original_factions/zx_a").c_str(),
             (m_tmp / "data/initialworld/original_factions/ZX_A").c_str());

    // One click imports every stock faction, here zx_a and zx_b, without a box.
    Click("btnImportAll");
    EXPECT_TRUE(m_dialogs->shown.empty());
    // The grp values come from each faction's empathy file, and the registry is written in key
    // order.
    EXPECT_EQ(Mod("misc/factions.ini"), "[zx_a]\r\ngrp=Group zx_a\r\n[zx_b]\r\ngrp=Group zx_b\r\n");
    // The property keys are written with a capital first letter, "Legality" for "legality".
    EXPECT_EQ(Mod("faction_prop/grp.ini").substr(0, 25), "[zx_a]\r\nLegality=lawful\r\n");
    // The npc_ship value becomes a one-line ship list followed by an empty line.
    EXPECT_EQ(Mod("faction_prop/Shiplist_zx_b.lst"), "zx_ship\r\n\r\n");
    EXPECT_FALSE(ModHas("faction_prop/Shiplist_aaa_unrelated.lst"));
    // The import adds empty ids_info and ids_short_name lines and turns each rep line into
    // "key=value".
    EXPECT_EQ(Mod("initialworld/grp.ini"),
              "[zx_a]\r\nids_name=1\r\nids_info=\r\nids_short_name=\r\nzx_other=0.5\r\n"
              "[zx_b]\r\nids_name=1\r\nids_info=\r\nids_short_name=\r\nzx_other=0.5\r\n");
    EXPECT_EQ(Column("lv_newfactions"), (Strings{"zx_a", "zx_b"}));
    // The bar's Max is the number of factions less one: 2 factions give 1, and the empty folder
    // below gives -1.
    EXPECT_EQ(quorvel::BarMax(Ctl("pgImportAll")), 1);
    EXPECT_EQ(quorvel::BarValue(Ctl("pgImportAll")), 0);
    EXPECT_FALSE(ModHas("Protocol/protocol.txt")) << "the import of all writes no protocol";
}

TEST_F(RegistryPane, ImportOfAllRegistersInTheImportDialogsOrder)
{
    // "_" sorts before digits and letters in the dialog's list; a plain case fold would put
    // it after the letters.
    const Strings listed = {"a_grp", "ab_grp", "fc_b_grp", "fc_b2_grp", "FC_bd_grp"};
    // The stock files are laid out in an order different from the expected one, so the check below
    // depends on the sort and not on the order of writing.
    for (const char* key : {"FC_bd_grp", "ab_grp", "fc_b2_grp", "fc_b_grp", "a_grp"})
        PutStock(key, Empathy(key).c_str(), kProperties, kInitialWorld);

    // Opening the import dialog fills its file list from the stock folder.
    Click("btnImport");
    auto& files = m_main->ImportDialog().Ctl<FileListBox>("File1");
    Strings shown;
    for (int i = 0; i < files.ListCount(); ++i)
        shown.push_back(files.List(i));
    // a_grp sorts before ab_grp, and fc_b_grp before fc_b2_grp and FC_bd_grp, because "_" comes
    // first.
    EXPECT_EQ(shown, listed);

    // The import of all registers the factions in the dialog's order.
    Click("btnImportAll");
    EXPECT_TRUE(m_dialogs->shown.empty());
    EXPECT_EQ(Column("lv_newfactions"), listed);
}

TEST_F(RegistryPane, ImportDialogOffersWhatTheImportOfAllRegisters)
{
    // Names on disk are UTF-8 and the program's names CP1252; a name the program cannot hold
    // apart from another (Cyrillic, or a Latin-1 twin of a UTF-8 name) is in neither list.
    for (const char* key :
         {"d_grp", "caf\xC3\xA9_grp", "\xD0\x9C\xD0\xB8\xD1\x80_grp", "caf\xE9_grp"})
        PutStock(key, Empathy("G").c_str(), kProperties, kInitialWorld);
    // The two names both lists must show, in this order.
    const Strings listed = {"caf\xE9_grp", "d_grp"};

    Click("btnImport");
    quorvel::frmImport& dialog = m_main->ImportDialog();
    auto& files = dialog.Ctl<FileListBox>("File1");
    Strings shown;
    for (int i = 0; i < files.ListCount(); ++i)
        shown.push_back(files.List(i));
    EXPECT_EQ(shown, listed);

    // Picks the first listed name, which must find its stock files when imported alone.
    files.SetListIndex(0);
    Click(dialog.Ctl<Control>("btnImport"));
    EXPECT_TRUE(m_dialogs->shown.empty()) << "the picked name finds its stock files";
    EXPECT_EQ(Column("lv_newfactions"), Strings{"caf\xE9_grp"});

    // The import of all registers exactly the names the dialog offered.
    Click("btnImportAll");
    EXPECT_TRUE(m_dialogs->shown.empty());
    EXPECT_EQ(Column("lv_newfactions"), listed);
}

// The import goes faction by faction: one it cannot import whole ends it there, with the
// factions before it imported whole and nothing of it or the later ones written.
TEST_F(RegistryPane, ImportOfAllStopsAtTheFactionItCannotImport)
{
    // Each case spoils the third of four stock factions in one way and names the runtime error
    // that ends the import.
    struct Case {
        const char* name;
        std::string badKey; // sorts third of four
        const char* properties;
        const char* initialWorld;
        const char* error;
    };
    // Starts with "zx_c", so it sorts between zx_b and zx_d; 245 characters make its list file
    // names too long.
    const std::string tooLong = "zx_c" + std::string(241, 'k');
    // clang-format off
    const Case cases[] = {
        {"a faction without its properties file",            "zx_c",  nullptr,     kInitialWorld,                                       "Run-time error '53':"},
        {"a faction without its initial-world file",         "zx_c",  kProperties, nullptr,                                             "Run-time error '53':"},
        {"a malformed reputation line at the faction's end", "zx_c",  kProperties, "[Group]\r\nids_name = 1\r\nrep = 0.5 zx_other\r\n", "Run-time error '5':"},
        {"a reputation key the INI writer refuses",          "zx_c",  kProperties, "[Group]\r\nids_name = 1\r\nrep = 0.5, a=b\r\n",     "Run-time error '5':"},
        {"a stock name too long for its list files",         tooLong, kProperties, kInitialWorld,                                       "Run-time error '52':"},
    };
    // clang-format on
    const mainwin_test::FactionFiles project(m_tmp / "projects/Mod");
    // Each case begins from empty stock and project folders, which the rm at the end of the loop
    // ensures.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_dialogs->shown.clear();
        PutStock("zx_a", Empathy("A").c_str(), kProperties, kInitialWorld);
        PutStock("zx_b", Empathy("B").c_str(), kProperties, kInitialWorld);
        // A null text leaves that stock file out, which gives the missing-file cases.
        PutStock(c.badKey, Empathy("C").c_str(), c.properties, c.initialWorld);
        PutStock("zx_d", Empathy("D").c_str(), kProperties, kInitialWorld);
        Click("btnImportAll");
        ASSERT_EQ(m_dialogs->shown.size(), 1u);
        EXPECT_EQ(m_dialogs->shown[0].prompt.substr(0, std::string(c.error).size()), c.error);
        // Only the two factions before the bad one are registered, and each of them has all its
        // files.
        EXPECT_EQ(project.RegistryKeys(), (Strings{"zx_a", "zx_b"}));
        for (const char* key : {"zx_a", "zx_b"})
            EXPECT_EQ(project.PiecesOf(key), project.kWhole) << key;
        for (const std::string& key : {c.badKey, std::string("zx_d")})
            EXPECT_EQ(project.PiecesOf(key), 0) << key;
        // Four stock factions give Max 3; the value stays at 1, the index of zx_b, the last
        // faction imported whole.
        EXPECT_EQ(quorvel::BarMax(Ctl("pgImportAll")), 3);
        EXPECT_EQ(quorvel::BarValue(Ctl("pgImportAll")), 1) << "the bar keeps its last value";
        EXPECT_EQ(Column("lv_newfactions"), Strings{}) << "the lists are not reloaded";
        EXPECT_FALSE(ModHas("Protocol/protocol.txt"));
        // Renders the window only for the first case, and only when a render folder is set.
        if (&c == &cases[0] && !testing_support::RenderDir().empty())
            Render(*m_main, "quorvel_import_stopped"); // the bar at the last faction imported
        ::system(("rm -f '" + m_tmp.path() + "'/data/*/original_factions/* '" + m_tmp.path() +
                  "'/projects/Mod/*/* '" + m_tmp.path() +
                  "'/projects/Mod/emphaty/new/* 2>/dev/null")
                     .c_str());
    }

    // An empty stock folder: Max -1, nothing imported, lists reloaded.
    m_tmp.Put("projects/Mod/misc/factions.ini", "[zx_a]\r\ngrp=A\r\n");
    // The stock folder is empty now, so only the lists are reloaded from the registry put just
    // above.
    Click("btnImportAll");
    EXPECT_EQ(quorvel::BarMax(Ctl("pgImportAll")), -1);
    EXPECT_EQ(Column("lv_newfactions"), Strings{"zx_a"});
}

// With no project loaded the first write of an import, into the registry, is refused.
TEST_F(RegistryPane, ImportWithoutProjectIsRefusedAtTheRegistryWrite)
{
    // One stock faction, so the dialog's list has a first entry to pick.
    PutStock("zx_a", Empathy("A").c_str(), kProperties, kInitialWorld);
    Click("btnImport");
    quorvel::frmImport& dialog = m_main->ImportDialog();
    dialog.Ctl<FileListBox>("File1").SetListIndex(0);
    // The project is cleared after the dialog has opened, so the list is filled and only the
    // writes meet the missing project.
    m_main->SetActiveProject("");
    const std::pair<const char*, Control*> entries[] = {
        {"import of all", &Ctl("btnImportAll")},
        {"import of one", &dialog.Ctl<Control>("btnImport")},
    };
    for (const auto& [name, button] : entries) {
        SCOPED_TRACE(name);
        m_dialogs->shown.clear();
        Click(*button);
        // Both ways end in one box with the runtime's error 5 text and no file in the project.
        ASSERT_EQ(m_dialogs->shown.size(), 1u);
        EXPECT_EQ(m_dialogs->shown[0].prompt,
                  platform::forms::RunTimeErrorText(5, platform::ErrorDescription(5)));
        EXPECT_EQ(ModFileCount(), 0);
    }
}

// The import of one takes the dialog's picked entry and adds a line to the project's protocol.
TEST_F(RegistryPane, ImportOfOneImportsThePickAndLogsIt)
{
    PutStock("zx_a", Empathy("Alpha").c_str(), kProperties, kInitialWorld);
    PutStock("zx_b", Empathy("Beta").c_str(), kProperties, kInitialWorld);
    Click("btnImport");
    quorvel::frmImport& dialog = m_main->ImportDialog();
    ASSERT_TRUE(dialog.Visible());
    EXPECT_EQ(dialog.Caption(), "Import...");
    auto& files = dialog.Ctl<FileListBox>("File1");
    ASSERT_EQ(files.ListCount(), 2);

    // With no entry picked the click does nothing: no file and no protocol.
    Click(dialog.Ctl<Control>("btnImport"));
    EXPECT_EQ(ModFileCount(), 0) << "nothing picked: nothing imported";
    EXPECT_FALSE(ModHas("Protocol/protocol.txt"));

    // The list index counts from 0, so 1 picks zx_b.
    files.SetListIndex(1);
    Click(dialog.Ctl<Control>("btnImport"));
    EXPECT_TRUE(m_dialogs->shown.empty());
    EXPECT_EQ(Mod("misc/factions.ini"), "[zx_b]\r\ngrp=Beta\r\n");
    EXPECT_EQ(Column("lv_newfactions"), Strings{"zx_b"});
    const std::string log = Mod("Protocol/protocol.txt");
    // The protocol ends with the import's note and an empty line.
    EXPECT_EQ(log.substr(log.size() - 26), ": Original imported...\r\n\r\n");
    EXPECT_TRUE(dialog.Visible()) << "the dialog stays open for the next pick";

    // This button hides the dialog.
    Click(dialog.Ctl<Control>("BreloButton1"));
    EXPECT_FALSE(dialog.Visible());
}

TEST_F(RegistryPane, ImportDialogWithoutStockFolderShowsWhyAndStaysClosed)
{
    ::system(("rm -rf '" + (m_tmp / "data/emphaty") + "'").c_str());
    // With the empathy stock folder gone, opening the dialog fails with error 76.
    Click("btnImport");
    ASSERT_EQ(m_dialogs->shown.size(), 1u);
    // The prompt is the error number and the runtime's description, in a critical box with the
    // program's title, and the dialog is not shown.
    EXPECT_EQ(m_dialogs->shown[0].prompt, "76: " + platform::ErrorDescription(76));
    EXPECT_EQ(m_dialogs->shown[0].title, "Quorvel 2.0");
    EXPECT_EQ(m_dialogs->shown[0].buttons, vbCritical);
    EXPECT_FALSE(m_main->ImportDialog().Visible());
}

// A stock key the registry would read back as another (blanks or tabs at its ends) or cannot
// hold at all is refused by both imports as new/save refuses it when typed: the box names
// the stock file and gives the reason in the window's language, and nothing is written.
TEST_F(RegistryPane, BadStockKeysAreRefusedAsTypedOnesInTheWindowsLanguage)
{
    // Blanks or tabs at either end, and a bracket, each of which the key check refuses.
    struct Case {
        const char* name;
        std::string key;
    };
    // clang-format off
    const Case cases[] = {
        {"leading blank",  " zx_lead"},
        {"trailing blank", "zx_lead "},
        {"leading tab",    "\tzx_lead"},
        {"trailing tab",   "zx_lead\t"},
        {"bracket",        "zx]lead"},
    };
    // clang-format on
    quorvel::frmImport& dialog = m_main->ImportDialog();
    // Both ways of importing are run for each key and each language.
    const std::pair<const char*, std::function<void()>> entries[] = {
        {"import of all", [&] { Click("btnImportAll"); }},
        {"import of one",
         [&] {
             Click("btnImport");
             auto& files = dialog.Ctl<FileListBox>("File1");
             // Refresh rereads the folder, because the stock files changed since the dialog's list
             // was last filled.
             files.Refresh();
             files.SetListIndex(0);
             Click(dialog.Ctl<Control>("btnImport"));
         }},
    };
    // The language is switched by the click at the end of each pass, so German comes first, then
    // English.
    for (const auto language : {quorvel::Language::German, quorvel::Language::English}) {
        SCOPED_TRACE(language == quorvel::Language::German ? "German" : "English");
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            ::system(("rm -f '" + m_tmp.path() + "'/data/*/original_factions/*").c_str());
            PutStock(c.key, Empathy("Lead").c_str(), kProperties, kInitialWorld);
            // The reason in the language of this pass, which both imports and new/save must show.
            const std::string reason = quorvel::FactionKeyProblem(c.key, language);
            // Each key here must be one that the check refuses.
            ASSERT_NE(reason, "");
            for (const auto& [name, run] : entries) {
                SCOPED_TRACE(name);
                m_dialogs->shown.clear();
                run();
                ASSERT_EQ(m_dialogs->shown.size(), 1u);
                // The box is error 52 with the stock file's path in backslash form after the
                // description and the reason on the next line.
                EXPECT_EQ(m_dialogs->shown[0].prompt,
                          RunTimeErrorText(52, platform::ErrorDescription(52) +
                                                   " (data\\emphaty\\original_factions\\" + c.key +
                                                   ")\r\n" + reason));
                EXPECT_EQ(ModFileCount(), 0);
            }
            // The same key typed: the same reason, nothing written.
            m_dialogs->shown.clear();
            Save(c.key, "Lead");
            ASSERT_EQ(m_dialogs->shown.size(), 1u);
            EXPECT_EQ(m_dialogs->shown[0].prompt, reason);
            EXPECT_EQ(ModFileCount(), 0);
        }
        Click("BreloButton2");
    }
}

// A malformed stock line keeps the runtime's error and description and names its file and
// line after them: one bad file among a hundred is found without trying them one by one.
TEST_F(RegistryPane, MalformedStockLineIsNamedWithItsFileAndLine)
{
    // Each case spoils one line of one of the three stock files and names the file and its line
    // number counted from 1.
    struct Case {
        const char* name;
        std::string empathy;
        std::string properties;
        std::string initialWorld;
        const char* where;
    };
    const std::string empathy = Empathy("C");
    // clang-format off
    const Case cases[] = {
        {"rate line without its comma",       empathy + "empathy_rate = zx_b 0.2\r\n",                kProperties,                            kInitialWorld,                                   "emphaty\\original_factions\\zx_c, line 4"},
        {"event line without its comma",      "[RepChangeEffects]\r\nevent = object_destruction\r\n", kProperties,                            kInitialWorld,                                   "emphaty\\original_factions\\zx_c, line 2"},
        {"list line shorter than its key",    empathy,                                                "[FactionProps]\r\n\r\nnpc_ship =\r\n", kInitialWorld,                                   "faction_prop\\original_factions\\zx_c, line 3"},
        {"reputation line without its comma", empathy,                                                kProperties,                            "[Group]\r\nrep = 0.5 zx_other\r\n",             "initialworld\\original_factions\\zx_c, line 2"},
        {"reputation key the writer refuses", empathy,                                                kProperties,                            "[Group]\r\nids_name = 1\r\nrep = 0.5, a=b\r\n", "initialworld\\original_factions\\zx_c, line 3"},
    };
    // clang-format on
    quorvel::frmImport& dialog = m_main->ImportDialog();
    // The dialog is opened once and its list refreshed in each case.
    Click("btnImport");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same key each time, so every case overwrites the previous case's files.
        PutStock("zx_c", c.empathy.c_str(), c.properties.c_str(), c.initialWorld.c_str());
        m_dialogs->shown.clear();
        auto& files = dialog.Ctl<FileListBox>("File1");
        files.Refresh();
        files.SetListIndex(0);
        Click(dialog.Ctl<Control>("btnImport"));
        ASSERT_EQ(m_dialogs->shown.size(), 1u);
        // The runtime's error 5 text with the file and line in parentheses after the description.
        EXPECT_EQ(m_dialogs->shown[0].prompt,
                  RunTimeErrorText(5, platform::ErrorDescription(5) + " (data\\" + c.where + ")"));
        EXPECT_EQ(ModFileCount(), 0);
    }
}

} // namespace
