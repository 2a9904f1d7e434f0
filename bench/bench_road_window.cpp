/*
 * Drives the program's real main window for the benchmarks. The constructor registers the
 * component library, points the program at its folder with no active project, installs scripted
 * dialogs, and loads and shows the window. Click, Pick, SelectRow and ShowPageOf first bring
 * forward the tab page that holds their control. Click and DoubleClick then raise the control's
 * own event. Timed steps pump a named timer until it stops firing or reaches its limit. The
 * project steps return to the manager frame first, so they work from any state, and SetFastPaths
 * flips every fast-path switch together.
 */
#include "bench_road_window.h"

#include <climits>
#include <cstdlib>
#include <dlfcn.h>
#include <stdexcept>

#include <QWidget>

#include "app/project_store/modFunctions.h"
#include "app/project_store/modINI.h"
#include "app/project_store/project_paths.h"
#include "platform/com/server.h"
#include "platform/files/files.h"
#include "platform/forms/events.h"
#include "platform/profile/profile.h"

namespace roadbench {

using namespace platform::forms;

namespace {

// The window creates its bars through the component model, so the library must be
// registered first, as the program's set-up does; the registry file is the bench's own.
void RegisterKolvetra(const std::string& programFolder, const std::string& kolvetra)
{
    ::setenv("QV_REGISTRY_FILE", (programFolder + "/registry.txt").c_str(), 1);
    // A missing file fails realpath and throws a named error before dlopen is tried.
    char resolved[PATH_MAX];
    if (!::realpath(kolvetra.c_str(), resolved))
        throw std::runtime_error("no component library at " + kolvetra);
    // RTLD_NOW resolves every symbol at load, so an unresolved one fails here with dlerror's text
    // rather than at a later call.
    void* library = ::dlopen(resolved, RTLD_NOW | RTLD_LOCAL);
    if (!library)
        throw std::runtime_error(::dlerror());
    auto registerServer = reinterpret_cast<platform::com::DllRegisterServerFunction>(
        ::dlsym(library, "DllRegisterServer"));
    // The registration function is called only when the symbol was found; a null symbol throws
    // without a call.
    if (!registerServer || registerServer() != platform::com::S_OK)
        throw std::runtime_error("the component library did not register");
}

} // namespace

// One flag sets all five switches. The last is inverted: with the fast paths on, the yields
// between passes are skipped.
void SetFastPaths(bool on)
{
    platform::profile::SetIndexEnabled(on);
    platform::profile::SetBatchingEnabled(on);
    platform::files::SetListingCacheEnabled(on);
    quorvel::SetBlockReadsEnabled(on);
    platform::forms::SetYieldBetweenPasses(!on);
}

RoadWindow::RoadWindow(const std::string& programFolder, const std::string& kolvetra)
{
    // This must come before Load, because the window's bars are created through the component
    // model.
    RegisterKolvetra(programFolder, kolvetra);
    quorvel::SetProgramFolder(programFolder);
    quorvel::SetActiveProject("");
    // The dialogs exist before Load, so a box shown while loading is recorded and the failure
    // message below can include it.
    m_dialogs = std::make_unique<ScriptedDialogs>();
    m_main = std::make_unique<quorvel::frmMain>();
    // A request from the window to end the program becomes an exception that the bench can catch,
    // instead of ending the process.
    m_main->EndProgram = [] { throw std::runtime_error("the window ended the program"); };
    if (!m_main->Load())
        throw std::runtime_error("the main window did not load: " + TakeMessages());
    m_main->Show();
    // Paints at once, so the window is on screen before the first step.
    m_main->Window()->repaint();
}

RoadWindow::~RoadWindow()
{
    // The window goes first, while the scripted dialogs it may still show are alive; the project
    // is cleared last.
    m_main.reset();
    m_dialogs.reset();
    quorvel::SetActiveProject("");
}

Control& RoadWindow::Ctl(const std::string& name) const
{
    return m_main->Ctl<Control>(name);
}

void RoadWindow::ShowPageOf(const std::string& control)
{
    auto& tabs = m_main->Ctl<TabDialog>("SSTab1");
    const QWidget* widget = Ctl(control).Widget();
    for (int page = 0; page < tabs.Tabs(); ++page) {
        // The page already in front is skipped, so a control on it, or on no page at all, causes
        // no switch and no repaint.
        if (page != tabs.Tab() && tabs.ClientArea(page)->isAncestorOf(widget)) {
            tabs.SetTab(page);
            m_main->Window()->repaint();
            return;
        }
    }
}

void RoadWindow::Click(const std::string& control)
{
    ShowPageOf(control);
    Control& c = Ctl(control);
    c.Raise("Click", c.Click);
}

void RoadWindow::Tick(const std::string& timer, int most)
{
    // The work is all in the condition: each pass fires one tick, and the loop stops when FireTick
    // returns false or after `most` ticks, e.g. at most 500 for Timer4.
    for (int i = 0; i < most && m_main->FindTimer(timer)->FireTick(); ++i) {
    }
}

void RoadWindow::BackToManager()
{
    // A visible Frame1 means the manager is already showing, so nothing is clicked.
    if (m_main->Ctl<Frame>("Frame1").Visible())
        return;
    Click("Label4");
    Tick("Timer4", 500);
}

void RoadWindow::CreateInNameBox(const std::string& name)
{
    BackToManager();
    auto& box = m_main->Ctl<TextBox>("txtdateiname");
    // Timer1 is then run for at most 100 ticks before the name is typed.
    Click("BreloButton7");
    Tick("Timer1", 100);
    box.SetText(name);
    // KeyPress takes the key code by reference, hence a variable; 13 is the Enter key.
    int key = 13;
    box.KeyPress(key);
    Tick("Timer2", 100);
}

void RoadWindow::SelectProject(const std::string& name)
{
    BackToManager();
    Click("BreloButton4");
    auto& list = m_main->Ctl<ListBox>("lstProjects");
    for (int i = 0; i < list.ListCount(); ++i) {
        // Only the first entry that matches exactly is selected; with no match the method throws.
        if (list.List(i) == name) {
            list.SetListIndex(i);
            return;
        }
    }
    throw std::runtime_error("no project " + name + " in the list");
}

void RoadWindow::ClickLoad()
{
    Click("BreloButton6");
}

void RoadWindow::FinishSlide()
{
    Tick("Timer3", 500);
}

void RoadWindow::Pick(const std::string& picker, int entry)
{
    ShowPageOf(picker);
    m_main->Ctl<ComboBox>(picker).SetListIndex(entry);
}

void RoadWindow::SelectRow(const std::string& view, int row, const std::string& answer)
{
    ShowPageOf(view);
    auto& list = m_main->Ctl<ListView>(view);
    // ListItems is indexed from 1, so row 1 is the first item.
    list.SetSelectedItem(&list.ListItems()(row));
    // assign replaces any answer left over from an earlier call, leaving exactly one.
    m_dialogs->inputBoxAnswers.assign(1, answer);
}

void RoadWindow::DoubleClick(const std::string& view)
{
    auto& list = m_main->Ctl<ListView>(view);
    list.Raise("DblClick", list.DblClick);
}

bool RoadWindow::Answered() const
{
    // True once the queued answer has been taken, which happens only when an input box was shown.
    return m_dialogs->inputBoxAnswers.empty();
}

std::string RoadWindow::TakeMessages()
{
    std::string text;
    for (const ScriptedDialogs::Shown& shown : m_dialogs->shown) {
        // Input boxes are left out; the prompts of the other boxes are joined with newlines, with
        // no leading newline.
        if (!shown.input)
            text += (text.empty() ? "" : "\n") + shown.prompt;
    }
    m_dialogs->shown.clear();
    return text;
}

} // namespace roadbench
