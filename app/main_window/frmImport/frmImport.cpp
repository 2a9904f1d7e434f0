/*
 * A modeless dialog that lists the stock faction files and imports the one that is picked into the
 * active project. Loading points the list at the stock empathy folder, or shows the error and
 * unloads. A click records the picked file name. Import hands that name and the main window's
 * language to ImportStockFaction, refreshes the list, calls back to refill the main window's
 * faction lists, and logs the import to the protocol.
 */
#include "frmImport.h"

#include "app/main_window/frmMain/stock_import.h"
#include "app/main_window/frmMain/window_controls.h"
#include "app/project_store/modFunctions.h"
#include "platform/errors/run_time_error.h"
#include "platform/files/files.h"
#include "platform/forms/forms.h"

namespace quorvel {

using namespace platform::forms;

namespace {

// The "*." pattern lists only files that have no extension.
constexpr ControlDef kControls[] = {
    {Kind::FileListBox, "File1", "", 120, 120, 2775, 2820, "*."},
};

// clang-format off
constexpr ControlDef kButtons[] = {
    {Kind::CommandButton, "btnImport",    "", 3030, 120, 1215, 375, "Import", -1, 0, {"Tahoma", 8}},
    {Kind::CommandButton, "BreloButton1", "", 3030, 600, 1215, 375, "Close",  -1, 0, {"Tahoma", 8}},
};
// clang-format on

} // namespace

frmImport::frmImport(std::function<void()> loadFactionList,
                     std::function<Language()> windowLanguage)
    : Form("frmImport")
    , m_loadFactionList(std::move(loadFactionList))
    , m_windowLanguage(std::move(windowLanguage))
{
    SetCaption("Import...");
    SetBorderStyle(BorderStyle::FixedDialog);
    SetClientSize(4365, 3060);
    Create(kControls);
    for (const ControlDef& row : kButtons)
        AddButton(*this, row);
    connectHandlers();
}

void frmImport::connectHandlers()
{
    Ctl<FileListBox>("File1").Click = [this] { File1_Click(); };
    Ctl<Control>("btnImport").Click = [this] { btnImport_Click(); };
    Ctl<Control>("BreloButton1").Click = [this] { BreloButton1_Click(); };
}

void frmImport::ShowOwnedBy(Form& owner)
{
    // Form_Load unloads the dialog after showing its error, so Load can succeed while leaving the
    // form closed; Loaded() catches that case.
    if (!Load() || !Loaded())
        return;
    Show(vbModeless, &owner);
}

void frmImport::Form_Load()
{
    // A reopened dialog starts with nothing picked, so Import does nothing until a file is
    // clicked.
    m_sFaction.clear();
    try {
        Ctl<FileListBox>("File1").SetPath(platform::files::Resolve(StockEmpathyFolder()));
    } catch (const platform::RunTimeError& e) {
        // Shows the error's number and description, then unloads, so ShowOwnedBy sees the form as
        // not loaded and never shows it.
        MsgBox(std::to_string(e.number()) + ": " + e.description(), vbCritical, "Quorvel 2.0");
        Unload();
    }
}

void frmImport::File1_Click()
{
    m_sFaction = Ctl<FileListBox>("File1").FileName();
}

void frmImport::btnImport_Click()
{
    // With nothing picked the stock paths would name the folders themselves.
    if (m_sFaction.empty())
        return;
    ImportStockFaction(m_sFaction, m_windowLanguage());
    auto& list = Ctl<FileListBox>("File1");
    list.Refresh();
    // Refills the main window's faction lists so the imported faction shows up there.
    m_loadFactionList();
    WriteProtocol("Original imported...");
}

void frmImport::BreloButton1_Click()
{
    Unload();
}

} // namespace quorvel
