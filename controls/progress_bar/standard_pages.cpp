/*
 * Builds the progress bar's property pages: three shared pages for a font, a colour and a picture,
 * each over a list of property names that share one editor. A StandardPage keeps a held value per
 * listed property, loaded from the selected objects on SelectionChanged and written back, all of
 * them, on ApplyChanges. Picking a name in the drop-down shows its held value through the
 * subclass's ShowValue, and edits flow back through EditorChanged or SetHeld into the held value
 * of the name picked. The subclass supplies only ShowValue and Edited, the conversion between a
 * Variant and its editors.
 */
#include "controls/progress_bar/standard_pages.h"

#include <cstdio>
#include <limits>

#include <QImage>
#include <QPixmap>

#include "controls/progress_bar/PgbAllgemein.h"
#include "platform/errors/run_time_error.h"
#include "platform/forms/forms.h"
#include "platform/forms/qt_text.h"

namespace kolvetra {

using namespace platform::forms;
using platform::com::Variant;

namespace {

constexpr int kPageWidth = 5925;
constexpr int kPageHeight = 3480;

// clang-format off
constexpr ControlDef kPropertyList[] = {
    {Kind::Label,        "lblProperty", "", 120, 120, 1500, 240, "Eigenschaften:"},
    {Kind::DropDownList, "cboProperty", "", 120, 360, 2400, 315},
};

constexpr ControlDef kFontControls[] = {
    {Kind::Label,    "lblName",          "", 2760, 120,  1500, 240, "Schriftart:"},
    {Kind::TextBox,  "txtName",          "", 2760, 360,  2400, 330},
    {Kind::Label,    "lblSize",          "", 2760, 780,  1500, 240, "Gr\xF6\xDF" "e:"},
    {Kind::TextBox,  "txtSize",          "", 2760, 1020, 1000, 330},
    {Kind::CheckBox, "chkBold",          "", 120,  900,  2400, 285, "Fett"},
    {Kind::CheckBox, "chkItalic",        "", 120,  1200, 2400, 285, "Kursiv"},
    {Kind::CheckBox, "chkUnderline",     "", 120,  1500, 2400, 285, "Unterstrichen"},
    {Kind::CheckBox, "chkStrikethrough", "", 120,  1800, 2400, 285, "Durchgestrichen"},
    {Kind::Frame,    "fraSample",        "", 2760, 1500, 3000, 1200, "Beispiel"},
    {Kind::Label,    "lblSample",   "fraSample", 120, 300, 2760, 780, "AaBbYyZz", -1, kAlignCenter},
};

constexpr ControlDef kColourControls[] = {
    {Kind::Label,      "lblColour", "", 2760, 120, 1500, 240, "Farbwert:"},
    {Kind::TextBox,    "txtColour", "", 2760, 360, 2400, 330},
    {Kind::PictureBox, "picColour", "", 2760, 840, 2400, 1200},
};

constexpr ControlDef kPictureControls[] = {
    {Kind::Label,         "lblFile",    "", 120,  900,  1500, 240, "Datei:"},
    {Kind::TextBox,       "txtFile",    "", 120,  1140, 2400, 330},
    {Kind::CommandButton, "cmdLoad",    "", 120,  1560, 1155, 345, "Laden"},
    {Kind::CommandButton, "cmdClear",   "", 1365, 1560, 1155, 345, "Entfernen"},
    {Kind::PictureBox,    "picPreview", "", 2760, 360,  2400, 2400},
};
// clang-format on

bool Checked(const Form& page, const char* name)
{
    return page.Ctl<CheckBox>(name).Value() == vbChecked;
}

void SetChecked(Form& page, const char* name, bool on)
{
    page.Ctl<CheckBox>(name).SetValue(on ? vbChecked : vbUnchecked);
}

} // namespace

// Always "&H", eight upper-case hex digits and "&": 255 gives "&H000000FF&", the form
// ParseColourText reads back.
std::string ColourText(std::uint32_t colour)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "&H%08X&", colour);
    return buf;
}

// Any failure, in either form, comes out as run-time error 13 naming the text the user typed.
std::uint32_t ParseColourText(const std::string& text)
{
    std::string t = text;
    // "&hff" and "&HFF&" both give 255; "&H" or "&H&" alone, a ninth digit or a non-hex digit
    // fail, so the value always fits 32 bits before stoul.
    if (t.size() >= 2 && (t[0] == '&') && (t[1] == 'H' || t[1] == 'h')) {
        t = t.substr(2);
        if (!t.empty() && t.back() == '&')
            t.pop_back();
        if (t.empty() || t.size() > 8 || t.find_first_not_of("0123456789abcdefABCDEF") != t.npos)
            throw platform::RunTimeError(13, "Type mismatch: \"" + text + "\" is no colour");
        return static_cast<std::uint32_t>(std::stoul(t, nullptr, 16));
    }
    // Text without the "&H" prefix is read as a number and converted the way a colour Variant
    // converts; its own error is replaced by error 13 above.
    try {
        return Variant(platform::com::ParseNumber(t)).ToColor().value;
    } catch (const platform::RunTimeError&) {
        throw platform::RunTimeError(13, "Type mismatch: \"" + text + "\" is no colour");
    }
}

const platform::com::DispatchTable<StandardPage>& StandardPage::Members()
{
    // The pages expose no members of their own through dispatch.
    static const platform::com::DispatchTable<StandardPage> table{};
    return table;
}

StandardPage::StandardPage(std::string name, std::string caption,
                           std::vector<std::string> properties)
    : PropertyPageObject(std::move(name), std::move(caption), kPageWidth, kPageHeight)
    , m_properties(std::move(properties))
{
    // The property list comes first; the subclass constructors add their editors afterwards.
    Create(kPropertyList);
    for (const std::string& p : m_properties)
        Ctl<ComboBox>("cboProperty").AddItem(p);
    Ctl<ComboBox>("cboProperty").Click = [this] { cboProperty_Click(); };
}

// A name not held answers an empty Variant rather than adding an entry, so this lookup leaves
// m_held unchanged.
const Variant& StandardPage::Held(const std::string& property) const
{
    static const Variant none;
    auto it = m_held.find(property);
    return it == m_held.end() ? none : it->second;
}

std::string StandardPage::Picked() const
{
    const ComboBox& list = Ctl<ComboBox>("cboProperty");
    // Empty while nothing is picked; every caller treats that as "no property to show or store".
    return list.ListIndex() < 0 ? std::string() : list.List(list.ListIndex());
}

void StandardPage::PropertyPage_SelectionChanged()
{
    // Every listed property is read again, so an edit not yet applied is dropped when the
    // selection changes.
    m_held.clear();
    for (const std::string& p : m_properties)
        m_held[p] = GetSelectedProperty(p);
    ComboBox& list = Ctl<ComboBox>("cboProperty");
    // The first property is picked only when none is yet; otherwise the picked one is shown again
    // with its new value.
    if (list.ListCount() > 0 && list.ListIndex() < 0)
        list.SetListIndex(0); // shows it through Click
    else
        cboProperty_Click();
    // Last, so that the showing above leaves the page unchanged.
    SetChanged(false);
}

void StandardPage::PropertyPage_ApplyChanges()
{
    // The picked property takes the editor's value once more, since EditorChanged kept the old one
    // for input that did not convert; a throw here puts nothing at all.
    if (!Picked().empty())
        m_held[Picked()] = Edited(); // an editor text that does not convert fails here
    // All listed properties are put, also those never edited, with the values held since
    // SelectionChanged.
    for (const std::string& p : m_properties)
        PutSelectedProperty(p, m_held[p]);
}

void StandardPage::cboProperty_Click()
{
    if (Picked().empty())
        return;
    // ShowValue sets the editors' texts and checks, which fire their Change and Click handlers;
    // m_showing makes EditorChanged ignore those, so showing a value marks nothing changed.
    m_showing = true;
    ShowValue(m_held[Picked()]);
    m_showing = false;
}

void StandardPage::EditorChanged()
{
    if (m_showing || Picked().empty())
        return;
    // On a conversion error the held value stays as it was, yet the page is still marked changed
    // below.
    try {
        m_held[Picked()] = Edited();
    } catch (const platform::RunTimeError&) {
        // Half-typed input; Apply reads the editor again and reports it.
    }
    SetChanged(true);
}

void StandardPage::SetHeld(const Variant& value)
{
    if (!Picked().empty())
        m_held[Picked()] = value;
    SetChanged(true);
}

StandardFontPage::StandardFontPage(std::vector<std::string> properties)
    : StandardPage("StandardFont", "Schriftart", std::move(properties))
{
    Create(kFontControls);
    Ctl<TextBox>("txtName").Change = [this] { EditorChanged(); };
    Ctl<TextBox>("txtSize").Change = [this] { EditorChanged(); };
    // Each check box and both text boxes report into EditorChanged, so any one of them stores the
    // whole font anew.
    for (const char* name : {"chkBold", "chkItalic", "chkUnderline", "chkStrikethrough"})
        Ctl<CheckBox>(name).Click = [this] { EditorChanged(); };
}

void StandardFontPage::ShowValue(const Variant& value)
{
    // An empty Variant shows a default StdFont; the sample label follows only name, size and bold.
    const platform::com::StdFont font = value.IsEmpty() ? platform::com::StdFont() : value.ToFont();
    Ctl<TextBox>("txtName").SetText(font.name);
    Ctl<TextBox>("txtSize").SetText(platform::com::FormatDouble(font.size));
    SetChecked(*this, "chkBold", font.bold);
    SetChecked(*this, "chkItalic", font.italic);
    SetChecked(*this, "chkUnderline", font.underline);
    SetChecked(*this, "chkStrikethrough", font.strikethrough);
    Label& sample = Ctl<Label>("lblSample");
    sample.SetFontName(font.name);
    sample.SetFontSize(font.size);
    sample.SetFontBold(font.bold);
}

Variant StandardFontPage::Edited() const
{
    platform::com::StdFont font;
    font.name = Ctl<TextBox>("txtName").Text();
    const double size = platform::com::ParseNumber(Ctl<TextBox>("txtSize").Text());
    // Written as a negation so that a NaN size fails too; a size of 0 or below, or above 2048, is
    // error 380.
    if (!(size > 0 && size <= 2048))
        throw platform::RunTimeError(380, "Invalid property value: the size must lie between "
                                          "0 and 2048 points");
    font.SetSize(size);
    font.SetBold(Checked(*this, "chkBold"));
    font.italic = Checked(*this, "chkItalic");
    font.underline = Checked(*this, "chkUnderline");
    font.strikethrough = Checked(*this, "chkStrikethrough");
    return Variant(font);
}

StandardColorPage::StandardColorPage(std::vector<std::string> properties)
    : StandardPage("StandardColor", "Farbe", std::move(properties))
{
    Create(kColourControls);
    // The held value is recorded first; the swatch is redrawn only when the text already parses,
    // so a half-typed colour leaves the last good swatch shown.
    Ctl<TextBox>("txtColour").Change = [this] {
        EditorChanged();
        try {
            ShowSwatch(ParseColourText(Ctl<TextBox>("txtColour").Text()));
        } catch (const platform::RunTimeError&) {
        }
    };
}

void StandardColorPage::ShowSwatch(std::uint32_t colour)
{
    QPixmap swatch(160, 80);
    swatch.fill(ToQColor(colour));
    Ctl<PictureBox>("picColour").SetPicture(swatch);
}

void StandardColorPage::ShowValue(const Variant& value)
{
    // An empty Variant shows as 0, "&H00000000&".
    const std::uint32_t colour = value.IsEmpty() ? 0 : value.ToColor().value;
    Ctl<TextBox>("txtColour").SetText(ColourText(colour));
    ShowSwatch(colour);
}

Variant StandardColorPage::Edited() const
{
    return Variant(platform::com::OleColor{ParseColourText(Ctl<TextBox>("txtColour").Text())});
}

StandardPicturePage::StandardPicturePage(std::vector<std::string> properties)
    : StandardPage("StandardPicture", "Bild", std::move(properties))
{
    Create(kPictureControls);
    Ctl<CommandButton>("cmdLoad").Click = [this] { cmdLoad_Click(); };
    Ctl<CommandButton>("cmdClear").Click = [this] { cmdClear_Click(); };
}

void StandardPicturePage::ShowValue(const Variant& value)
{
    // m_picture, not an editor, holds the page's picture: Edited returns it as it stands, so the
    // file text box alone never changes the held value.
    m_picture = value.ToPicture();
    Ctl<PictureBox>("picPreview")
        .SetPicture(m_picture.IsNone() ? QPixmap() : QPixmap::fromImage(m_picture.Image()));
}

Variant StandardPicturePage::Edited() const
{
    return Variant(m_picture);
}

void StandardPicturePage::cmdLoad_Click()
{
    const std::string file = Ctl<TextBox>("txtFile").Text();
    // A path that cannot be read, or is no image format Qt knows, leaves a null image and raises
    // error 481 before anything is held.
    QImage image(ToQt(file));
    if (image.isNull())
        throw platform::RunTimeError(481, "Invalid picture: \"" + file + "\"");
    // Shown first so m_picture holds the new picture that Edited hands to SetHeld.
    ShowValue(Variant(platform::com::Picture(image)));
    SetHeld(Edited());
}

void StandardPicturePage::cmdClear_Click()
{
    // Clearing holds an empty Picture, which the preview shows as an empty pixmap.
    ShowValue(Variant(platform::com::Picture()));
    SetHeld(Edited());
}

std::vector<platform::com::ComPtr<platform::com::IUnknown>> ProgressBarPages()
{
    using platform::com::IUnknown;
    using platform::com::MakeObject;
    // The order here is the order the pages are returned in; each list gives the names, in order,
    // of its page's drop-down.
    return {
        MakeObject<PgbAllgemein>().As<IUnknown>(),
        MakeObject<StandardFontPage>(std::vector<std::string>{"Font"}).As<IUnknown>(),
        MakeObject<StandardColorPage>(std::vector<std::string>{"BackColor", "BorderColor",
                                                               "EndFillColor", "ForeColor",
                                                               "StartFillColor"})
            .As<IUnknown>(),
        MakeObject<StandardPicturePage>(std::vector<std::string>{"MouseIcon", "Picture"})
            .As<IUnknown>(),
    };
}

} // namespace kolvetra
