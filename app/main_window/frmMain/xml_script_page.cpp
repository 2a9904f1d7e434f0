/*
 * Builds the XML-script tab page of a form and runs it. Created adds the page's controls to tab 4
 * of SSTab1, their tool tips and the disabled create button, and the constructor then looks each
 * control up by name and wires its handlers. Check1 starts one of two timers that grow or shrink
 * the hidden header frame a step per tick, moving rtfXML down or up by the same amount so the two
 * stay stacked. The create button rebuilds rtfXML's text as a script element, adding a header
 * built from the five frame fields when the box is ticked.
 */
#include "xml_script_page.h"

#include <string>

#include "app/main_window/frmMain/window_controls.h"

namespace quorvel {

using namespace platform::forms;

namespace {

// The SSTab1 tab index that every top-level control of this page is placed on.
constexpr int kPage = 4;
constexpr OleColor kFieldText = RGB(0, 255, 255);
constexpr OleColor kFieldBack = RGB(0, 0, 0);

// The header frame's two resting heights and its step per tick, twips.
constexpr int kFrameClosed = 135;
// From 135 to 1335 in steps of 20 takes 60 ticks; over them rtfXML's top goes from 840 to 2040 and
// its height from 4455 to 3255.
constexpr int kFrameOpen = 1335;
constexpr int kStep = 20;

// Frame3 comes before the rows inside it.
// clang-format off
constexpr ControlDef kControls[] = {
    {Kind::CheckBox,    "Check1",            "SSTab1",  120, 360, 1815, 255,          "Header benutzen",        kPage},
    {Kind::Frame,       "Frame3",            "SSTab1",  120, 600, 7815, kFrameClosed, "Header Einstellungen",   kPage, kHidden},
    {Kind::TextBox,     "txtHeadModName",    "Frame3",  120, 240, 1695, 285,          "MyFaction Mod",          -1,    0, {}, kFieldText, kFieldBack},
    {Kind::TextBox,     "txtHeadModVersion", "Frame3", 1920, 240,  375, 285,          "1.0",                    -1,    0, {}, kFieldText, kFieldBack},
    {Kind::TextBox,     "txtHeadModURL",     "Frame3", 2400, 240, 2655, 285,          "http://www.example.com", -1,    0, {}, kFieldText, kFieldBack},
    {Kind::TextBox,     "txtHeadModAutor",   "Frame3", 5160, 240, 2175, 285,          "MyName",                 -1,    0, {}, kFieldText, kFieldBack},
    {Kind::TextBox,     "txtHeadModDescr",   "Frame3",  120, 600, 7215, 615,          "Mod description",        -1,    kMultiLine, {}, kFieldText, kFieldBack},
    {Kind::RichTextBox, "rtfXML",            "SSTab1",  120, 840, 9615, 4455,         "",                       kPage},
};
// Made by AddButton rather than Create, since every button goes through window_controls; kDisabled
// keeps it off until something enables it.
constexpr ControlDef kCreateButton =
    {Kind::CommandButton, "btnCreateXML", "SSTab1", 8280, 360, 1455, 375, "Generiere XML", kPage, kDisabled, kButtonFont, kSysButtonText};
// clang-format on

constexpr struct {
    const char* control;
    const char* toolTip;
} kToolTips[] = {
    {"txtHeadModName", "Name der Mod"},
    {"txtHeadModVersion", "Scriptversion"},
    {"txtHeadModURL", "Homepage"},
    {"txtHeadModAutor", "Autor"},
    {"txtHeadModDescr", "Beschreibung der Mod"},
};

// The borderless notice shown while the script text is built.
class frmWorking : public Form {
public:
    // A 9330 by 585 borderless window, centred on the screen, filled entirely by one picture box.
    frmWorking()
        : Form("frmWorking")
    {
        SetCaption("please wait");
        SetBorderStyle(BorderStyle::None);
        SetStartUpPosition(vbStartUpScreen);
        SetClientSize(9330, 585);
        Create(ControlDef{Kind::PictureBox, "Picture1", "", 0, 0, 9330, 585});
    }
};

Form& Created(Form& form)
{
    form.Create(kControls);
    // Find is dereferenced unchecked, so each name in kToolTips must be one of kControls.
    for (const auto& tip : kToolTips)
        form.Find(tip.control)->SetToolTipText(tip.toolTip);
    AddButton(form, kCreateButton);
    return form;
}

} // namespace

// The controls are made through Created here, ahead of the name lookups that follow, which need
// them to exist.
XmlScriptPage::XmlScriptPage(Form& form)
    : m_form(Created(form))
    , m_check1(form.Ctl<CheckBox>("Check1"))
    , m_frame3(form.Ctl<Frame>("Frame3"))
    , m_txtHeadModName(form.Ctl<TextBox>("txtHeadModName"))
    , m_txtHeadModVersion(form.Ctl<TextBox>("txtHeadModVersion"))
    , m_txtHeadModURL(form.Ctl<TextBox>("txtHeadModURL"))
    , m_txtHeadModAutor(form.Ctl<TextBox>("txtHeadModAutor"))
    , m_txtHeadModDescr(form.Ctl<TextBox>("txtHeadModDescr"))
    , m_rtfXML(form.Ctl<RichTextBox>("rtfXML"))
    , m_btnCreateXML(*form.Find("btnCreateXML"))
    , m_timer6(form.AddTimer("Timer6", 1))
    , m_timer5(form.AddTimer("Timer5", 1))
{
    connectHandlers();
}

void XmlScriptPage::connectHandlers()
{
    m_check1.Click = [this] { Check1_Click(); };
    m_timer6.Timer = [this] { Timer6_Timer(); };
    m_timer5.Timer = [this] { Timer5_Timer(); };
    m_btnCreateXML.Click = [this] { btnCreateXML_Click(); };
}

void XmlScriptPage::Check1_Click()
{
    // The box is disabled at once, not only on the first tick: a second click before that
    // tick would start the other timer too, and the two movements would leave the frame open
    // behind an unticked box.
    m_check1.SetEnabled(false);
    // Any value other than unticked opens the frame; the other timer then never runs for this
    // click.
    if (m_check1.Value() != vbUnchecked)
        m_timer6.SetEnabled(true);
    else
        m_timer5.SetEnabled(true);
}

void XmlScriptPage::Timer6_Timer()
{
    m_check1.SetEnabled(false);
    m_frame3.SetVisible(true);
    // The frame gains exactly what rtfXML loses and rtfXML's top moves down by the same step, so
    // rtfXML's bottom edge stays where it was.
    m_frame3.SetHeight(m_frame3.Height() + kStep);
    m_rtfXML.SetHeight(m_rtfXML.Height() - kStep);
    m_rtfXML.SetTop(m_rtfXML.Top() + kStep);
    // At or beyond: a height off the 20-twip grid must still stop the opening.
    if (m_frame3.Height() >= kFrameOpen) {
        m_frame3.SetVisible(true);
        // The box is enabled again only when the movement ends, together with the timer being
        // switched off.
        m_check1.SetEnabled(true);
        m_timer6.SetEnabled(false);
    }
}

void XmlScriptPage::Timer5_Timer()
{
    m_check1.SetEnabled(false);
    m_frame3.SetVisible(true);
    m_frame3.SetHeight(m_frame3.Height() - kStep);
    m_rtfXML.SetHeight(m_rtfXML.Height() + kStep);
    m_rtfXML.SetTop(m_rtfXML.Top() - kStep);
    if (m_frame3.Height() <= kFrameClosed) {
        // The frame is hidden again only once it reaches its closed height, so it stays visible
        // throughout the closing.
        m_frame3.SetVisible(false);
        m_check1.SetEnabled(true);
        m_timer5.SetEnabled(false);
    }
}

void XmlScriptPage::btnCreateXML_Click()
{
    frmWorking working;
    // Shown modeless and followed by DoEvents so the notice is painted before the text is built;
    // Unload at the end removes it.
    working.Show(vbModeless);
    DoEvents();
    // The text is replaced, not appended to, so each click starts over; with the box unticked the
    // result is "<script>", CR LF, "</script>".
    m_rtfXML.SetText("");
    m_rtfXML.SetText("<script>");
    if (m_check1.Value() == vbChecked)
        AddXMLHeader();
    m_rtfXML.SetText(m_rtfXML.Text() + "\r\n</script>");
    working.Unload();
}

void XmlScriptPage::AddXMLHeader()
{
    // The caption of Label6 serves as the quote put around the mod name; that label must exist on
    // this form, since it is looked up here on every call.
    const std::string q = m_form.Ctl<Label>("Label6").Caption();
    const std::string nl = "\r\n";
    // The field texts go in as typed: nothing is escaped.
    m_rtfXML.SetText(m_rtfXML.Text() + nl + "<header name=" + q + m_txtHeadModName.Text() + q +
                     ">" + nl + nl + "<scriptversion>" + nl + m_txtHeadModVersion.Text() + nl +
                     "</scriptversion>" + nl + nl + "<modurl>" + nl + m_txtHeadModURL.Text() + nl +
                     "</modurl>" + nl + nl + "<author>" + nl + m_txtHeadModAutor.Text() + nl +
                     "</author>" + nl + nl + "<description>" + nl + m_txtHeadModDescr.Text() + nl +
                     "</description>" + nl + "</header>" + nl + nl);
}

} // namespace quorvel
