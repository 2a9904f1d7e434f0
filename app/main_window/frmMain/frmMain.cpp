/*
 * Builds and runs the main window. The window's own controls go on the form first, then each page
 * object places its controls on the same form, in page order. The constructor connects the
 * window's callbacks: the faction lists reload after a failed action, and messages are shown
 * through MsgBox. Form_Load first finishes or undoes writes that a kill cut short, and only then
 * reads the projects and lists. LoadFactionList refills every faction list and picker from the
 * active project and is also called back by the import dialog.
 */
#include "frmMain.h"

#include <QCoreApplication>
#include <QWidget>

#include "app/image_button/artwork.h"
#include "app/main_window/frmAbout/frmAbout.h"
#include "app/main_window/frmImport/frmImport.h"
#include "app/main_window/frmMain/language_switch.h"
#include "app/project_store/modFunctions.h"
#include "app/project_store/project_paths.h"
#include "platform/files/files.h"
#include "platform/forms/forms.h"
#include "stock_import.h"
#include "window_controls.h"

namespace quorvel {

using namespace platform::forms;

namespace {

// clang-format off
constexpr ControlDef kControls[] = {
    {Kind::TabDialog, "SSTab1",           "",    0,    0, 10095, 5415, "Projektmanager|Emphaty.ini|Faction_Prop.ini|Initialworld.ini|XML-Script"},
    {Kind::Label,     "lblActiveProject", "",    0, 5400,  2535,  255, "",   -1, kHidden},
    {Kind::Label,     "Label6",           "", 5400, 5760,   135,  135, "\"", -1, kHidden},
};

// Kept apart from kControls because these buttons are placed one by one through AddButton after
// Create, not by Create itself.
constexpr ControlDef kButtons[] = {
    {Kind::CommandButton, "BreloButton3", "", 6600, 5520,  375, 375, "?",                 -1, 0, {"MS Sans Serif", 8, true}, kSysButtonText},
    {Kind::CommandButton, "BreloButton2", "", 7080, 5520, 1455, 375, "Englische Version", -1, 0, kButtonFont,                kSysButtonText},
    {Kind::CommandButton, "BreloButton1", "", 8640, 5520, 1335, 375, "&Beenden",          -1, 0, kButtonFont,                kSysButtonText},
};
// clang-format on

void AddRow(ListView& view, const std::vector<std::string>& texts)
{
    // The first text becomes the item's own text and the rest become sub-items from 1 on; `texts`
    // must not be empty. For example, {key, group, rep} gives item text key, sub-item 1 group and
    // sub-item 2 rep.
    ListItem& item = view.ListItems().Add(0, "", texts[0]);
    for (std::size_t i = 1; i < texts.size(); ++i)
        item.SetSubItem(static_cast<int>(i), texts[i]);
}

// What a start tells of the records of interrupted writes it left as they were, in the
// window's language; empty when it left none.
std::string LeftRecordsMessage(const std::vector<platform::files::LeftRecord>& left,
                               Language language)
{
    using Why = platform::files::LeftRecord::Why;
    // An empty result is what tells Form_Load to show no message at all.
    if (left.empty())
        return {};
    // Any language other than German gets the English texts.
    const bool german = language == Language::German;
    std::string text = german ? "Aufzeichnungen unterbrochener Schreibvorg\xE4nge wurden "
                                "unver\xE4ndert gelassen:"
                              : "Records of interrupted writes were left as they are:";
    for (const auto& record : left) {
        // Each record is set off by a blank line and is followed by the reason it was left.
        text += "\r\n\r\n" + record.record + "\r\n";
        switch (record.why) {
        case Why::Outside:
            text += german ? "Sie nennt eine Datei au\xDFerhalb ihres Ordners oder einen "
                             "Namen, den kein Schreibvorgang vergibt: "
                           : "It names a file outside its folder, or a name no write makes: ";
            break;
        case Why::NotAFile:
            text += german ? "Sie ist keine gew\xF6hnliche Datei." : "It is not a regular file.";
            break;
        case Why::Foreign:
            text += german ? "Ihre Form kennt diese Version nicht (eine neuere?)."
                           : "This version does not know its form (a newer one?).";
            break;
        case Why::Unfinished:
            text += german ? "Sie lie\xDF sich nicht zu Ende f\xFChren; beim n\xE4chsten "
                             "Start wird es erneut versucht. Nicht vollst\xE4ndig: "
                           : "It could not be finished; the next start tries again. Not "
                             "whole: ";
            break;
        }
        // The record's files follow the reason, joined by ", " with nothing before the first;
        // files a and b give "a, b".
        for (std::size_t i = 0; i < record.files.size(); ++i)
            text += (i ? ", " : "") + record.files[i];
    }
    return text;
}

} // namespace

// Runs as the first member initializer, so the tab dialog SSTab1 exists before any page puts its
// controls on it.
frmMain::OwnControls::OwnControls(frmMain& window)
{
    window.SetCaption("Quorvel 2.0 beta 2 || Ternhallow");
    window.SetBorderStyle(BorderStyle::FixedSingle);
    window.SetClientSize(10125, 5985);
    window.Window()->setWindowIcon(MakeWindowIcon());
    window.Create(kControls);
    for (const ControlDef& row : kButtons)
        AddButton(window, row);
}

// Members are built in declaration order, so m_ownControls comes before every page. The import
// dialog gets two callbacks: one that reloads the faction lists after an import, and one that
// reads the window's language each time it is asked.
frmMain::frmMain()
    : Form("frmMain")
    , EndProgram([] { QCoreApplication::quit(); })
    , m_ownControls(*this)
    , m_projectManager(*this)
    , m_registry(*this)
    , m_empathy(*this)
    , m_factionProp(*this)
    , m_initialWorld(*this)
    , m_xmlScript(*this)
    , m_about(std::make_unique<frmAbout>())
    , m_import(std::make_unique<frmImport>([this] { LoadFactionList(); },
                                           [this] { return language::WindowLanguage(*this); }))
{
    // An action whose writes did not land may have shown them: the lists follow the disk.
    SetAfterFailedAction([this] {
        // With no active project there is no registry to read, so the lists are left as they are.
        if (!ActiveProject().empty())
            LoadFactionList();
    });
    // Routes messages raised outside the window to a message box.
    SetMessageSink([](const std::string& prompt, int buttons, const std::string& title) {
        MsgBox(prompt, buttons, title);
    });
    connectHandlers();
}

// Clears the hooks that may hold lambdas capturing this window, so nothing calls into it once it
// is destroyed.
frmMain::~frmMain()
{
    SetMessageSink({});
    SetAfterFailedAction({});
    SetProjectListSink({});
}

void frmMain::connectHandlers()
{
    Ctl<Control>("BreloButton1").Click = [this] { BreloButton1_Click(); };
    Ctl<Control>("BreloButton3").Click = [this] { BreloButton3_Click(); };
    // The language toggle lives in the language switch, which works on the whole form.
    Ctl<Control>("BreloButton2").Click = [this] { language::BreloButton2_Click(*this); };
}

void frmMain::SetActiveProject(const std::string& name)
{
    // The project store is updated before the label, so the caption only ever shows a name the
    // paths already use.
    quorvel::SetActiveProject(name);
    Ctl<Label>("lblActiveProject").SetCaption(name);
}

frmImport& frmMain::ImportDialog()
{
    return *m_import;
}

frmAbout& frmMain::AboutBox()
{
    return *m_about;
}

void frmMain::ShowImport()
{
    m_import->ShowOwnedBy(*this);
}

// Order matters: recovery comes before the project manager and the stock factions read anything,
// then both tab dialogs go to their first page and the project list is refreshed.
void frmMain::Form_Load()
{
    // A user action that a kill cut short is made whole or undone before anything is read.
    const std::string left =
        LeftRecordsMessage(platform::files::RecoverInterruptedCommits(ProgramFolder()),
                           language::WindowLanguage(*this));
    if (!left.empty())
        MsgBox(left, vbExclamation, kProgramTitle);
    m_projectManager.Load();
    ListStockFactions(StockEmpathyFolder()); // 76 when the stock folder is missing
    Ctl<TabDialog>("SSTab1").SetTab(0);
    Ctl<TabDialog>("SSTab2").SetTab(0);
    RefreshProjectList();
}

void frmMain::Form_QueryUnload(int& cancel, int unloadMode)
{
    // Every unload request ends the program, whatever the unload mode.
    EndProgram();
}

void frmMain::BreloButton1_Click()
{
    EndProgram();
}

void frmMain::BreloButton3_Click()
{
    m_about->Show(vbModeless);
}

void frmMain::LoadFactionList()
{
    // All six targets are cleared before the load, so a load that yields nothing leaves them empty
    // rather than showing stale rows.
    auto& registry = Ctl<ListView>("lv_newfactions");
    auto& empathy = Ctl<ListView>("lv_emphaty");
    auto& initialWorld = Ctl<ListView>("lv_Init");
    ComboBox* const pickers[] = {&Ctl<ComboBox>("cboemphaty_group"), &Ctl<ComboBox>("cboFP_group"),
                                 &Ctl<ComboBox>("cboInit_group")};
    registry.ListItems().Clear();
    empathy.ListItems().Clear();
    initialWorld.ListItems().Clear();
    for (ComboBox* picker : pickers)
        picker->Clear();

    const auto rows = quorvel::LoadFactionList();
    // No rows means no registry could be read; the lists stay empty and the bar and total are not
    // touched.
    if (!rows)
        return;
    for (const FactionRow& row : *rows)
        AddRow(registry, {row.key, row.groupName});
    // The bar gets one step per faction; with 3 rows its Max is 3 and its Value goes 1, 2, 3.
    Control& bar = Ctl<Control>("pgLoadProject");
    SetBarValue(bar, 0);
    SetBarMax(bar, static_cast<double>(rows->size()));
    for (std::size_t i = 0; i < rows->size(); ++i) {
        const FactionRow& row = (*rows)[i];
        AddRow(empathy, {row.key, row.groupName, row.reputation});
        // Every reputation cell starts at "0.0" here; choosing a faction in cboInit_group replaces
        // the cells with the stored values.
        AddRow(initialWorld, {row.key, row.groupName, "0.0"});
        for (ComboBox* picker : pickers)
            picker->AddItem(row.key);
        SetBarValue(bar, static_cast<double>(i + 1));
    }
    Ctl<Label>("lblFactionsGesamt").SetCaption(std::to_string(rows->size()));
}

} // namespace quorvel
