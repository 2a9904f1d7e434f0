/*
 * Builds the faction-property page of SSTab1 and connects its two handlers. Build creates every
 * control from the tables below and fills the pick lists. The constructor then binds the value
 * editor and the five list pages to the one cboFP_group, and they find their controls by name, so
 * Build has to have made them by then. Clicking a faction loads its values and refills all five
 * lists. The compile button passes every faction in cboFP_group's list to CompileFactionProperties
 * and shows its progress on pgFP2.
 */
#include "faction_prop_page.h"

#include <vector>

#include "app/project_store/project_paths.h"
#include "faction_prop_compiler.h"
#include "language_switch.h"
#include "pick_lists.h"
#include "window_controls.h"

namespace quorvel {

namespace forms = platform::forms;
using forms::ControlDef;
using forms::Kind;
using forms::kSysButtonText;

namespace {

// Parent names for the rows. A row on kTab sits on SSTab1 page kP. A row on kLists uses its inner
// page index, 0 to 4, in the order of SSTab2's captions "Schiffe|Stimmen|Körper|Scan|Formation".
constexpr const char* kTab = "SSTab1";
constexpr const char* kLists = "SSTab2";
constexpr int kP = FactionPropPage::kPage;
// State of the option button that starts selected in each of the three frames: Lawful, Singular
// and Jumpgate.
constexpr unsigned kOn = forms::kChecked;
// One hint text for four inner pages. Formation has no hint label, because its second pick list
// takes that row.
constexpr const char* kRemoveHint = "Doppelklicken um den selektierten Eintrag zu entfernen.";

// The left column: a caption and its control per row. The inner tabs hold the five lists,
// each page with its list box, its hint, its pick list(s) and its add button.
// clang-format off
constexpr ControlDef kControls[] = {
    {Kind::Label,     "Label10",         kTab,   120,  465, 1935,  255, "Affiliation",          kP},
    {Kind::ComboBox,  "cboFP_group",     kTab,  2115,  420, 3045,  315, "",                     kP},
    {Kind::Label,     "Label11",         kTab,   120,  795, 1935,  255, "Legality",             kP},
    {Kind::Frame,     "Frame4",          kTab,  2115,  765, 3045,  285, "", kP, forms::kNoBorder},
    {Kind::OptionButton, "Option1",      "Frame4",  0,    0, 1110,  285, "Lawful",   -1, kOn},
    {Kind::OptionButton, "Option2",      "Frame4", 1110,  0, 1200,  285, "Unlawful"},
    {Kind::Label,     "Label12",         kTab,   120, 1095, 1935,  255, "nickname_plurality",   kP},
    {Kind::Frame,     "Frame5",          kTab,  2115, 1065, 3045,  285, "", kP, forms::kNoBorder},
    {Kind::OptionButton, "Option3",      "Frame5",  0,    0, 1110,  285, "Singular", -1, kOn},
    {Kind::OptionButton, "Option4",      "Frame5", 1110,  0, 1200,  285, "Plural"},
    {Kind::Label,     "Label14",         kTab,   120, 1395, 1935,  255, "jump_preference",      kP},
    {Kind::Frame,     "Frame6",          kTab,  2115, 1365, 3045,  285, "", kP, forms::kNoBorder},
    {Kind::OptionButton, "Option5",      "Frame6",  0,    0, 1110,  285, "Jumpgate", -1, kOn},
    {Kind::OptionButton, "Option6",      "Frame6", 1110,  0, 1110,  285, "Jumphole"},
    {Kind::OptionButton, "Option7",      "Frame6", 2220,  0,  825,  285, "Both"},
    {Kind::Label,     "Label13",         kTab,   120, 1725, 1935,  255, "msg_id_prefix",        kP},
    {Kind::ComboBox,  "cboFPprefix",     kTab,  2115, 1680, 3045,  315, "",                     kP},
    {Kind::Label,     "Label18",         kTab,   120, 2055, 1935,  255, "mc_costume",           kP},
    {Kind::ComboBox,  "cboFPmc",         kTab,  2115, 2010, 3045,  315, "",                     kP},
    {Kind::Label,     "Label20",         kTab,   120, 2385, 1935,  255, "Vorname m\xE4nnlich (IDS)", kP},
    {Kind::TextBox,   "txtFPNameMale",   kTab,  2115, 2340, 3045,  285, "",                     kP},
    {Kind::Label,     "Label21",         kTab,   120, 2685, 1935,  255, "Vorname weiblich (IDS)", kP},
    {Kind::TextBox,   "txtFPFemale",     kTab,  2115, 2640, 3045,  285, "",                     kP},
    {Kind::Label,     "Label22",         kTab,   120, 2985, 1935,  255, "Nachname (IDS)",       kP},
    {Kind::TextBox,   "txtFPLastname",   kTab,  2115, 2940, 3045,  285, "",                     kP},
    {Kind::Label,     "Label23",         kTab,   120, 3285, 1935,  255, "Rank_desig (IDS)",     kP},
    {Kind::TextBox,   "txtFPrank",       kTab,  2115, 3240, 3045,  285, "",                     kP},
    {Kind::Label,     "Label24",         kTab,   120, 3585, 1935,  255, "Formation_desig (IDS)", kP},
    {Kind::TextBox,   "txtFPformation",  kTab,  2115, 3540, 3045,  285, "",                     kP},
    {Kind::Label,     "Label27",         kTab,   120, 3885, 1935,  255, "large_ship_desig (IDS)", kP},
    {Kind::TextBox,   "txtFPlsd",        kTab,  2115, 3840, 3045,  285, "",                     kP},
    {Kind::Label,     "Label28",         kTab,   120, 4185, 1935,  255, "large_ship_names (IDS)", kP},
    {Kind::TextBox,   "txtFPlsn",        kTab,  2115, 4140, 3045,  285, "",                     kP},
    {Kind::Label,     "Label29",         kTab,   120, 4485, 1935,  255, "Fracht scannen?",      kP},
    {Kind::ComboBox,  "cboFPScanFracht", kTab,  2115, 4440, 1125,  315, "False",                kP},
    {Kind::Label,     "Label30",         kTab,  3330, 4485, 1110,  255, "Scan chance",          kP},
    {Kind::TextBox,   "txtFPScan",       kTab,  4500, 4440,  660,  285, "0.0",                  kP},
    {Kind::Label,     "Label26",         kTab,  2280, 5055,  735,  225, "Gesamt",               kP},

    {Kind::TabDialog, "SSTab2",          kTab,  5280,  420, 4680, 4455,
     "Schiffe|Stimmen|K\xF6rper|Scan|Formation", kP},
    {Kind::ListBox,   "lstFPShips",      kLists, 120,  480, 4440, 2880, "",  0},
    {Kind::Label,     "Label15",         kLists, 120, 3435, 4440,  255, kRemoveHint, 0},
    {Kind::ComboBox,  "cboFPShips",      kLists, 120, 3840, 3135,  315, "",  0},
    {Kind::ListBox,   "lstFPVoice",      kLists, 120,  480, 4440, 2880, "",  1},
    {Kind::Label,     "Label16",         kLists, 120, 3435, 4440,  255, kRemoveHint, 1},
    {Kind::ComboBox,  "cboFPVoice",      kLists, 120, 3840, 3135,  315, "",  1},
    {Kind::ListBox,   "lstFPBodyparts",  kLists, 120,  480, 4440, 2880, "",  2},
    {Kind::Label,     "Label17",         kLists, 120, 3435, 4440,  255, kRemoveHint, 2},
    {Kind::ListBox,   "lstFPscan",       kLists, 120,  480, 4440, 2880, "",  3},
    {Kind::Label,     "Label19",         kLists, 120, 3435, 4440,  255, kRemoveHint, 3},
    {Kind::ComboBox,  "cboFPScan",       kLists, 120, 3840, 3135,  315, "",  3},
    {Kind::ListBox,   "lstFPformation",  kLists, 120,  480, 4440, 2880, "",  4},
    {Kind::ComboBox,  "cboFPFormation",  kLists, 120, 3450, 3135,  315, "",  4},
    {Kind::ComboBox,  "cboFPformation2", kLists, 120, 3840, 3135,  315, "",  4},
};
// All five add buttons share one position, but each sits on its own inner page, so only one shows
// at a time. BreloButton8 reads "Neu..." because it opens the body-parts dialog rather than adding
// straight away.
constexpr ControlDef kButtons[] = {
    {Kind::CommandButton, "BreloButton9",  kLists, 3375, 3840, 1185, 315, "Neu",    0, 0,
     kButtonFont, kSysButtonText},
    {Kind::CommandButton, "BreloButton10", kLists, 3375, 3840, 1185, 315, "Neu",    1, 0,
     kButtonFont, kSysButtonText},
    {Kind::CommandButton, "BreloButton8",  kLists, 3375, 3840, 1185, 315, "Neu...", 2, 0,
     kButtonFont, kSysButtonText},
    {Kind::CommandButton, "BreloButton11", kLists, 3375, 3840, 1185, 315, "Neu",    3, 0,
     kButtonFont, kSysButtonText},
    {Kind::CommandButton, "BreloButton12", kLists, 3375, 3840, 1185, 315, "Neu",    4, 0,
     kButtonFont, kSysButtonText},
    {Kind::CommandButton, "btnCompileFP",  kTab,    120, 4980, 1935, 375, "INI erstellen", kP, 0,
     kButtonFont, kSysButtonText},
};
// The bar the compile drives: its maximum is the number of factions, and it advances by one after
// each faction's block.
constexpr ControlDef kBar =
    {Kind::PictureBox,    "pgFP2",         kTab,   3120, 5040, 6735, 255, "", kP};
// clang-format on

void Fill(forms::ComboBox& box, pick_lists::PickList entries)
{
    // Appends in the pick list's order and never clears, so filling the same box twice would list
    // every entry twice. Build fills each box once.
    for (const char* entry : entries)
        box.AddItem(entry);
}

// Returns the form so the constructor can call it inside m_form's initializer.
forms::Form& Build(forms::Form& form)
{
    // kControls goes first because the kButtons and kBar rows name parents it creates: SSTab1's
    // controls and SSTab2 itself.
    form.Create(kControls);
    for (const ControlDef& row : kButtons)
        AddButton(form, row);
    AddProgressBar(form, kBar);
    Fill(form.Ctl<forms::ComboBox>("cboFPmc"), pick_lists::MissionCostumes());
    Fill(form.Ctl<forms::ComboBox>("cboFPShips"), pick_lists::ShipLoadouts());
    Fill(form.Ctl<forms::ComboBox>("cboFPVoice"), pick_lists::Voices());
    Fill(form.Ctl<forms::ComboBox>("cboFPScan"), pick_lists::CargoNames());
    Fill(form.Ctl<forms::ComboBox>("cboFPFormation"), pick_lists::FirstFormationValues());
    Fill(form.Ctl<forms::ComboBox>("cboFPformation2"), pick_lists::SecondFormationValues());
    Fill(form.Ctl<forms::ComboBox>("cboFPScanFracht"), pick_lists::ScanAnnounceValues());
    return form;
}

} // namespace

// m_pgFP2 dereferences Find without a check, relying on Build having just added pgFP2. Each list
// page gets the same combo and its own list, kind and add button.
FactionPropPage::FactionPropPage(forms::Form& form)
    : m_form(Build(form))
    , m_cboFP_group(form.Ctl<forms::ComboBox>("cboFP_group"))
    , m_pgFP2(*form.Find("pgFP2"))
    , m_values(form, m_cboFP_group)
    , m_ships(form, m_cboFP_group, {"lstFPShips", FactionList::Ship, "cboFPShips", "BreloButton9"})
    , m_voices(form, m_cboFP_group,
               {"lstFPVoice", FactionList::Voice, "cboFPVoice", "BreloButton10"})
    , m_bodyparts(form, m_cboFP_group)
    , m_scan(form, m_cboFP_group, {"lstFPscan", FactionList::Scan, "cboFPScan", "BreloButton11"})
    , m_formation(form, m_cboFP_group)
{
    connectHandlers();
}

void FactionPropPage::connectHandlers()
{
    // Only Click loads a faction, so text typed into the combo loads nothing until an entry is
    // clicked.
    m_cboFP_group.Click = [this] { cboFP_group_Click(); };
    m_form.Ctl<forms::Control>("btnCompileFP").Click = [this] { btnCompileFP_Click(); };
}

void FactionPropPage::cboFP_group_Click()
{
    // With no project there is nothing to load, and nothing typed is lost by not loading.
    const std::string g = m_cboFP_group.Text();
    // For example, with a project loaded but an empty combo text, nothing is loaded, and the
    // values and lists of the faction shown before stay on screen.
    if (ActiveProject().empty() || g.empty())
        return;

    // The editable values come first, then the five lists.
    m_values.Load(g);
    FactionListPage* const lists[] = {&m_ships, &m_voices, &m_bodyparts, &m_scan, &m_formation};
    // Fill only appends, so every list is emptied first. Without that, the previous faction's
    // entries would stay. A faction with no list file then shows an empty list.
    for (FactionListPage* list : lists)
        list->Clear();
    // Fill gets the same g for all five pages. A g that cannot name a file leaves the emptied
    // lists empty and raises nothing.
    for (FactionListPage* list : lists)
        list->Fill(g);
}

void FactionPropPage::btnCompileFP_Click()
{
    std::vector<std::string> factions;
    // ListCount is an int. For an empty combo it is 0, and the compile then gets no factions.
    factions.reserve(static_cast<std::size_t>(m_cboFP_group.ListCount()));
    // The compile covers the combo's list entries, in list order, not the selected text. A name
    // typed but not in the list is not compiled.
    for (int i = 0; i < m_cboFP_group.ListCount(); ++i)
        factions.push_back(m_cboFP_group.List(i));
    CompileProgress progress;
    // Both setters drive pgFP2: the maximum is set once before the first block, and the value
    // after each block.
    progress.setMax = BarMaxSetter(m_pgFP2);
    progress.setValue = BarValueSetter(m_pgFP2);
    // The window's language decides the language of the error raised when the output file cannot
    // be written. That RunTimeError leaves this handler uncaught, and no protocol entry is
    // written. With no project loaded the compile returns at once and the bar is left as it was.
    CompileFactionProperties(factions, progress, language::WindowLanguage(m_form));
}

} // namespace quorvel
