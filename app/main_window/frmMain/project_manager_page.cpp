/*
 * Builds the project manager page from the control tables, wires its clicks, key presses, slider
 * and timers, and runs its animations one timer tick at a time. Timers 1 and 2 widen or narrow the
 * project-name box by 30 per tick while the "Neu..." button is disabled. Timers 3 and 4 move the
 * common border of Frame1 and Frame2 by the step read from txtZeit. Timer7 hides the no-project
 * notice on its first tick. Project names reach lstProjects through the sink that connectHandlers
 * registers.
 */
#include "project_manager_page.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "app/image_button/artwork.h"
#include "app/project_store/modFunctions.h"
#include "app/project_store/project_paths.h"
#include "app/project_store/txtReadWrite.h"
#include "frmMain.h"
#include "platform/arith/conversion.h"
#include "platform/errors/run_time_error.h"
#include "platform/files/files.h"
#include "platform/forms/forms.h"
#include "window_controls.h"

namespace quorvel {

using namespace platform::forms;

namespace {

// clang-format off
constexpr ControlDef kControls[] = {
    {Kind::Slider,      "Slider1",      "SSTab1",  360,  360, 9375,  255, "", 0},
    {Kind::Label,       "Label4",       "SSTab1",  480,  840,  405,  195, "-->", 0, 0, {"Lucida Console", 9.75, true}, RGB(255, 128, 0)},
    {Kind::Label,       "Label1",       "SSTab1", 7680,  840,  975,  255, "Scroll-Tempo", 0},
    {Kind::TextBox,     "txtZeit",      "SSTab1", 8760,  840,  975,  285, "80", 0},
    {Kind::Frame,       "Frame1",       "SSTab1",  120, 1080, 9840, 4215, "Projektmanager", 0},
    {Kind::ListBox,     "lstProjects",  "Frame1",  120,  240, 2535, 3765},
    {Kind::Label,       "lblNoProject", "Frame1", 2760, 1440, 1455,  615, "Kein Projekt ausgew\xE4hlt!", -1, kHidden | kTransparent, {}, RGB(255, 0, 0)},
    {Kind::TextBox,     "txtdateiname", "Frame1", 2760, 2880,  150,  285, "Projektname", -1, kHidden},
    {Kind::Label,       "Label5",       "Frame1", 4440,  240, 1335,  255, "Log:", -1, kTransparent},
    {Kind::RichTextBox, "rtfLog",       "Frame1", 4440,  480, 5295, 3255},
    {Kind::DirListBox,  "Dir1",         "Frame1", 1200, 4320, 2535,  540, "", -1, kHidden},
};

// These rows are built one at a time by AddButton rather than by form.Create, and each names
// Frame1 as its parent, which form.Create makes from kControls.
constexpr ControlDef kButtons[] = {
    {Kind::CommandButton, "BreloButton4", "Frame1", 2760,  240, 1455, 255, "Aktualisieren", -1, 0, kButtonFont, kSysButtonText},
    {Kind::CommandButton, "BreloButton5", "Frame1", 2760,  600, 1455, 255, "L\xF6schen",    -1, 0, kButtonFont, kSysButtonText},
    {Kind::CommandButton, "BreloButton7", "Frame1", 2760, 3360, 1455, 255, "Neu...",        -1, 0, kButtonFont, kSysButtonText},
    {Kind::CommandButton, "BreloButton6", "Frame1", 2760, 3720, 1455, 255, "Laden",         -1, 0, kButtonFont, kSysButtonText},
};
// clang-format on

constexpr ControlDef kLoadBar = {
    Kind::PictureBox, "pgLoadProject", "Frame1", 4440, 3840, 5295, 255};

// The slide step as the runtime's Val read the box: blanks, tabs and line feeds dropped, then a
// leading decimal number (sign, digits, point, exponent with E or D), anything after it
// ignored, 0 when there is none. "inf", "nan" and "0x10" are no numbers here.
double StepOf(const std::string& text)
{
    // Blanks are dropped anywhere in the text, not only at its start, so "1 2" reads as 12.
    std::string plain;
    for (char c : text) {
        if (c != ' ' && c != '\t' && c != '\n')
            plain.push_back(c);
    }
    std::size_t i = 0;
    // Moves i past a run of digits and reports whether it passed at least one.
    auto digits = [&] {
        const std::size_t from = i;
        while (i < plain.size() && plain[i] >= '0' && plain[i] <= '9')
            ++i;
        return i > from;
    };
    if (i < plain.size() && (plain[i] == '+' || plain[i] == '-'))
        ++i;
    bool any = digits();
    // A point may come before or after the digits, so "5." and ".5" both count, but "." alone
    // gives 0.
    if (i < plain.size() && plain[i] == '.') {
        ++i;
        any = digits() || any;
    }
    if (!any)
        return 0;
    // Only the mantissa is kept as it stands; the exponent is added below as "e" because strtod
    // does not read "D".
    std::string number = plain.substr(0, i);
    // The '\0' test keeps strchr from matching the string's own terminator. Example: "1.5D+2x"
    // gives "1.5e+2", which is 150; "3e" has no exponent digits, so it stays "3".
    if (i < plain.size() && plain[i] != '\0' && std::strchr("eEdD", plain[i])) {
        const std::size_t marker = i++;
        if (i < plain.size() && (plain[i] == '+' || plain[i] == '-'))
            ++i;
        if (digits())
            number += "e" + plain.substr(marker + 1, i - marker - 1);
    }
    return std::strtod(number.c_str(), nullptr);
}

// A statement of a tick that fails (a size the frame refuses) is skipped; the tick goes on.
void Try(const std::function<void()>& statement)
{
    // Only RunTimeError is swallowed; any other exception still leaves the tick.
    try {
        statement();
    } catch (const platform::RunTimeError&) {
    }
}

} // namespace

// Timers 1 to 4 get interval 1 for fast animation steps; Timer7's 2000 sets how long the notice
// stays up.
ProjectManagerPage::ProjectManagerPage(frmMain& form)
    : m_form(form)
    , m_timer1(&form.AddTimer("Timer1", 1))
    , m_timer2(&form.AddTimer("Timer2", 1))
    , m_timer3(&form.AddTimer("Timer3", 1))
    , m_timer4(&form.AddTimer("Timer4", 1))
    , m_timer7(&form.AddTimer("Timer7", 2000))
{
    form.Create(kControls);
    for (const ControlDef& row : kButtons)
        AddButton(form, row);
    AddProgressBar(form, kLoadBar);

    auto& slider = form.Ctl<Slider>("Slider1");
    slider.SetMax(100);
    slider.SetSmallChange(1);
    slider.SetLargeChange(5);
    // Starts at 80, the same value as txtZeit's initial text, so slider and box agree before the
    // first scroll.
    slider.SetValue(80);

    auto& arrow = form.Ctl<Label>("Label4");
    arrow.SetToolTipText("Zwischen 'Projektexplorer' und 'Fraktionen bearbeiten' wechseln");
    arrow.SetMouseIcon(MakeWindowCursor());
    form.Ctl<Frame>("Frame1").SetMouseIcon(MakeWindowCursor());

    connectHandlers();
}

void ProjectManagerPage::connectHandlers()
{
    m_form.Ctl<ListBox>("lstProjects").Click = [this] { lstProjects_Click(); };
    m_form.Ctl<Control>("BreloButton4").Click = [this] { BreloButton4_Click(); };
    m_form.Ctl<Control>("BreloButton5").Click = [this] { BreloButton5_Click(); };
    m_form.Ctl<Control>("BreloButton6").Click = [this] { BreloButton6_Click(); };
    m_form.Ctl<Control>("BreloButton7").Click = [this] { BreloButton7_Click(); };
    m_form.Ctl<TextBox>("txtdateiname").KeyPress = [this](int& key) { txtdateiname_KeyPress(key); };
    m_form.Ctl<Label>("Label4").Click = [this] { Label4_Click(); };
    m_form.Ctl<Slider>("Slider1").Scroll = [this] { Slider1_Scroll(); };
    m_timer1->Timer = [this] { Timer1_Timer(); };
    m_timer2->Timer = [this] { Timer2_Timer(); };
    m_timer3->Timer = [this] { Timer3_Timer(); };
    m_timer4->Timer = [this] { Timer4_Timer(); };
    m_timer7->Timer = [this] { Timer7_Timer(); };
    // Whatever list of names is pushed through this sink replaces the items of lstProjects.
    SetProjectListSink([this](const std::vector<std::string>& names) { FillProjectList(names); });
}

void ProjectManagerPage::Load()
{
    // Resolves the projects folder to the path Dir1 shows.
    m_form.Ctl<DirListBox>("Dir1").SetPath(platform::files::Resolve(ProjectsFolder()));
}

void ProjectManagerPage::FillProjectList(const std::vector<std::string>& names)
{
    auto& list = m_form.Ctl<ListBox>("lstProjects");
    // Clearing first means a repeated refresh replaces the entries instead of adding duplicates.
    list.Clear();
    for (const std::string& name : names)
        list.AddItem(name);
}

void ProjectManagerPage::ShowNotice()
{
    m_form.Ctl<Label>("lblNoProject").SetVisible(true);
    // Timer7 turns the label off again on its first tick and then disables itself.
    m_timer7->SetEnabled(true);
}

void ProjectManagerPage::lstProjects_Click()
{
    const std::string name = m_form.Ctl<ListBox>("lstProjects").Text();
    // The selected project's protocol file is shown in full in the log box.
    m_form.Ctl<RichTextBox>("rtfLog").SetText(ReadTextFile(ProtocolFileOf(name)));
}

void ProjectManagerPage::BreloButton4_Click()
{
    RefreshProjectList();
}

void ProjectManagerPage::BreloButton5_Click()
{
    auto& list = m_form.Ctl<ListBox>("lstProjects");
    // A ListIndex below 0 means nothing is selected, so the notice is shown and nothing is
    // deleted.
    if (list.ListIndex() < 0) {
        ShowNotice();
        return;
    }
    const std::string name = list.Text();
    // The active project is cleared before its folder goes, so the window no longer points at it.
    if (name == ActiveProject())
        m_form.SetActiveProject("");
    try {
        platform::files::DeleteFolderTree(ProjectFolder(name));
    } catch (const platform::RunTimeError&) {
        // Whatever could not be deleted stays.
    }
    // Pending events are handled before the list is rebuilt from what remains on disk.
    DoEvents();
    RefreshProjectList();
}

void ProjectManagerPage::BreloButton6_Click()
{
    auto& list = m_form.Ctl<ListBox>("lstProjects");
    if (list.ListIndex() < 0) {
        ShowNotice();
        return;
    }
    // The empathy list is emptied before the new project is set, so no rows of the previous
    // project remain.
    m_form.Ctl<ListView>("lv_emphaty").ListItems().Clear();
    m_form.SetActiveProject(list.Text());
    m_form.LoadFactionList();
    DoEvents();
    m_form.Ctl<Label>("lblFactionsGesamt")
        .SetCaption(std::to_string(m_form.Ctl<ListView>("lv_newfactions").ListItems().Count()));
    // Starts the pane slide, unless ActiveProject() is still empty.
    Label4_Click();
}

// The button waits while the box moves, as the header check box of the XML page does, and a
// call that still comes meanwhile (Enter in the opening box) turns the movement round: with
// both timers running their steps cancelled out and the box stayed part-open for good.
void ProjectManagerPage::BreloButton7_Click()
{
    SetButtonEnabled(m_form.Ctl<Control>("BreloButton7"), false);
    // A hidden box opens through Timer1 and a visible one closes through Timer2; each branch stops
    // the other timer, so only one of them runs.
    if (!m_form.Ctl<TextBox>("txtdateiname").Visible()) {
        m_timer2->SetEnabled(false);
        m_timer1->SetEnabled(true);
    } else {
        m_timer1->SetEnabled(false);
        m_timer2->SetEnabled(true);
    }
}

void ProjectManagerPage::txtdateiname_KeyPress(int& keyAscii)
{
    // Only Enter (13) creates a project; other keys reach the box unchanged.
    if (keyAscii != 13)
        return;
    CreateProject(m_form.Ctl<TextBox>("txtdateiname").Text());
    // Setting the key to 0 swallows the Enter, and the call below closes the box again.
    keyAscii = 0;
    BreloButton7_Click();
}

void ProjectManagerPage::Label4_Click()
{
    if (ActiveProject().empty())
        return;
    auto& arrow = m_form.Ctl<Label>("Label4");
    // A visible Frame1 is shrunk by Timer3, otherwise it is regrown by Timer4; the arrow caption
    // shows the direction.
    if (m_form.Ctl<Frame>("Frame1").Visible()) {
        m_timer3->SetEnabled(true);
        m_timer4->SetEnabled(false);
        arrow.SetCaption("<--");
    } else {
        m_timer4->SetEnabled(true);
        m_timer3->SetEnabled(false);
        arrow.SetCaption("-->");
    }
}

void ProjectManagerPage::Slider1_Scroll()
{
    // txtZeit carries the slide step, and SlideTick reads it again on every tick, so a scroll
    // changes a slide that is already running.
    m_form.Ctl<TextBox>("txtZeit").SetText(std::to_string(m_form.Ctl<Slider>("Slider1").Value()));
}

void ProjectManagerPage::Timer1_Timer()
{
    auto& box = m_form.Ctl<TextBox>("txtdateiname");
    box.SetVisible(true);
    box.SetWidth(box.Width() + 30);
    // From the width of 150, 43 ticks give 1440; the 44th gives 1470, which stops the timer.
    if (box.Width() >= 1455) {
        m_timer1->SetEnabled(false);
        SetButtonEnabled(m_form.Ctl<Control>("BreloButton7"), true);
    }
}

void ProjectManagerPage::Timer2_Timer()
{
    auto& box = m_form.Ctl<TextBox>("txtdateiname");
    // A narrowing the box refuses is skipped, and the width test below still runs.
    Try([&] { box.SetWidth(box.Width() - 30); });
    // From 1470, 44 ticks of 30 reach exactly 150, where the box is hidden.
    if (box.Width() <= 150) {
        box.SetVisible(false);
        m_timer2->SetEnabled(false);
        SetButtonEnabled(m_form.Ctl<Control>("BreloButton7"), true);
    }
}

// One tick of the slide: `direction` -1 moves the common border towards the project manager
// side (the registry grows), +1 back.
void ProjectManagerPage::SlideTick(int direction)
{
    auto& frame1 = m_form.Ctl<Frame>("Frame1");
    auto& frame2 = m_form.Ctl<Frame>("Frame2");
    // With "80" and direction -1 the step is -80: Frame1 goes from 9840 to 9760, while Frame2
    // grows by 80 and its left edge moves 80 to the left.
    const double step = direction * StepOf(m_form.Ctl<TextBox>("txtZeit").Text());
    // Both frames stay visible while the slide runs; a timer hides one of them only at the end.
    frame2.SetVisible(true);
    frame1.SetVisible(true);
    // A size out of range (error 6) or one the frame refuses (380) skips its statement.
    Try([&] { frame1.SetWidth(platform::arith::CLng(frame1.Width() + step)); });
    Try([&] { frame2.SetWidth(platform::arith::CLng(frame2.Width() - step)); });
    Try([&] { frame2.SetLeft(platform::arith::CLng(frame2.Left() + step)); });
}

void ProjectManagerPage::Timer3_Timer()
{
    SlideTick(-1);
    auto& frame1 = m_form.Ctl<Frame>("Frame1");
    // With a step of 80, 122 ticks bring Frame1 from 9840 to 80, which is no more than the step,
    // so it is hidden.
    if (frame1.Width() <= StepOf(m_form.Ctl<TextBox>("txtZeit").Text())) {
        frame1.SetVisible(false);
        m_timer3->SetEnabled(false);
    }
}

void ProjectManagerPage::Timer4_Timer()
{
    SlideTick(+1);
    // 9840 is Frame1's width in kControls, so Frame2 is hidden once the border is back where it
    // started.
    if (m_form.Ctl<Frame>("Frame1").Width() >= 9840) {
        m_form.Ctl<Frame>("Frame2").SetVisible(false);
        m_timer4->SetEnabled(false);
    }
}

void ProjectManagerPage::Timer7_Timer()
{
    // A one-shot: the notice is hidden and the timer stops until ShowNotice starts it again.
    m_form.Ctl<Label>("lblNoProject").SetVisible(false);
    m_timer7->SetEnabled(false);
}

} // namespace quorvel
