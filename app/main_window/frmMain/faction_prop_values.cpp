/*
 * Keeps the left column of the faction-property page in step with faction_prop\grp.ini. Load reads
 * faction g's fourteen values and shows them in seven option buttons and eleven boxes, and each
 * control's handler writes its value back under a section. Boxes write through WriteValue, which
 * skips a box m_cutValues reports as showing a cut value and any group EditMayWrite refuses.
 * Option buttons write through Option_Click, taking the key and value from kOptions. Every write
 * names the section by cboFP_group's current text, so writes made during Load land under g only
 * when that box already shows g.
 */
#include "faction_prop_values.h"

#include <algorithm>
#include <cctype>

#include "app/project_store/modINI.h"
#include "app/project_store/project_paths.h"

namespace quorvel {

namespace forms = platform::forms;

namespace {

// The value each option stands for, and the key it writes.
struct OptionValue {
    const char* key;
    const char* value;
};
// The rows are indexed by option button number minus one: Option1 and Option2 set Legality,
// Option3 and Option4 set plurality, and Option5 to Option7 set jump. Load picks buttons by the
// same numbering, so reordering these rows would make a button store another button's value.
constexpr OptionValue kOptions[] = {
    {"Legality", "lawful"},  {"Legality", "unlawful"}, {"plurality", "singular"},
    {"plurality", "plural"}, {"jump", "jumpgate"},     {"jump", "jumphole"},
    {"jump", "both"},
};

// Stored option values are matched without regard to case, a deliberate mend: compared
// exactly, a file that says "Lawful" or "Jumpgate" (the stock files' own spelling) would select
// the other option, and the write-back of loading would store "unlawful" or "both" over the
// modder's value merely because the faction was viewed.
bool SameIgnoringCase(const std::string& a, const char* b)
{
    // The four-iterator std::equal also compares lengths, so "Lawful" matches "lawful", but
    // "lawful " with a trailing blank does not and selects Option2.
    return std::equal(a.begin(), a.end(), b, b + std::char_traits<char>::length(b),
                      [](char x, char y) {
                          // The cast keeps bytes above 127 from reaching tolower as negative
                          // values.
                          return std::tolower(static_cast<unsigned char>(x)) ==
                                 std::tolower(static_cast<unsigned char>(y));
                      });
}

} // namespace

FactionPropValues::FactionPropValues(forms::Form& form, forms::ComboBox& group)
    : m_form(form)
    , m_cboFP_group(group)
    , m_cboFPprefix(form.Ctl<forms::ComboBox>("cboFPprefix"))
    , m_cboFPmc(form.Ctl<forms::ComboBox>("cboFPmc"))
    , m_txtFPNameMale(form.Ctl<forms::TextBox>("txtFPNameMale"))
    , m_txtFPFemale(form.Ctl<forms::TextBox>("txtFPFemale"))
    , m_txtFPLastname(form.Ctl<forms::TextBox>("txtFPLastname"))
    , m_txtFPrank(form.Ctl<forms::TextBox>("txtFPrank"))
    , m_txtFPformation(form.Ctl<forms::TextBox>("txtFPformation"))
    , m_txtFPlsd(form.Ctl<forms::TextBox>("txtFPlsd"))
    , m_txtFPlsn(form.Ctl<forms::TextBox>("txtFPlsn"))
    , m_cboFPScanFracht(form.Ctl<forms::ComboBox>("cboFPScanFracht"))
    , m_txtFPScan(form.Ctl<forms::TextBox>("txtFPScan"))
{
    connectHandlers();
}

void FactionPropValues::connectHandlers()
{
    // Each combo box's Click calls its Change handler, so picking an item and typing both write
    // the same key.
    m_cboFPprefix.Change = [this] { cboFPprefix_Change(); };
    m_cboFPprefix.Click = [this] { cboFPprefix_Click(); };
    m_cboFPmc.Change = [this] { cboFPmc_Change(); };
    m_cboFPmc.Click = [this] { cboFPmc_Click(); };
    m_txtFPNameMale.Change = [this] { txtFPNameMale_Change(); };
    m_txtFPFemale.Change = [this] { txtFPFemale_Change(); };
    m_txtFPLastname.Change = [this] { txtFPLastname_Change(); };
    m_txtFPrank.Change = [this] { txtFPrank_Change(); };
    m_txtFPformation.Change = [this] { txtFPformation_Change(); };
    m_txtFPlsd.Change = [this] { txtFPlsd_Change(); };
    m_txtFPlsn.Change = [this] { txtFPlsn_Change(); };
    m_txtFPScan.Change = [this] { txtFPScan_Change(); };
    m_cboFPScanFracht.Click = [this] { cboFPScanFracht_Click(); };
    m_cboFPScanFracht.Change = [this] { cboFPScanFracht_Change(); };
    // i is captured by value so each button keeps its own number, which Option_Click maps onto
    // kOptions.
    for (int i = 1; i <= 7; ++i)
        m_form.Ctl<forms::OptionButton>("Option" + std::to_string(i)).Click = [this, i] {
            Option_Click(i);
        };
}

void FactionPropValues::Load(const std::string& g)
{
    // Rebuilding the pick list is no edit of the box's text and writes nothing.
    m_cboFPprefix.Clear();
    // For a key ending in "_grp", the first item is the reference prefix of its stem: "li_n_grp"
    // gives "gcs_refer_faction_li_n". Other keys offer only "ignore".
    if (g.size() >= 4 && g.compare(g.size() - 4, 4, "_grp") == 0)
        m_cboFPprefix.AddItem("gcs_refer_faction_" + g.substr(0, g.size() - 4));
    m_cboFPprefix.AddItem("ignore");

    const Path file = FactionPropertiesFile();
    const std::string legality = ReadIni(g, "Legality", "lawful", file);
    // A missing key reads as "lawful". Any stored text other than lawful, in any casing, selects
    // Option2, whose Option_Click stores "unlawful".
    m_form.Ctl<forms::OptionButton>(SameIgnoringCase(legality, "lawful") ? "Option1" : "Option2")
        .SetValue(true);
    const std::string plurality = ReadIni(g, "plurality", "singular", file);
    m_form.Ctl<forms::OptionButton>(SameIgnoringCase(plurality, "singular") ? "Option3" : "Option4")
        .SetValue(true);
    const std::string jump = ReadIni(g, "jump", "jumpgate", file);
    // "jumpgate" selects Option5 and "jumphole" selects Option6. Anything else, "both" or an
    // unknown word alike, selects Option7, which Option_Click stores as "both".
    const char* jumpOption = SameIgnoringCase(jump, "jumpgate")   ? "Option5"
                             : SameIgnoringCase(jump, "jumphole") ? "Option6"
                                                                  : "Option7";
    m_form.Ctl<forms::OptionButton>(jumpOption).SetValue(true);

    ShowValue(m_cboFPprefix, "msg_id_prefix", "", g);
    ShowValue(m_cboFPmc, "mc_costume", "", g);
    ShowValue(m_txtFPNameMale, "firstname_male", "", g);
    ShowValue(m_txtFPFemale, "firstname_female", "", g);
    ShowValue(m_txtFPLastname, "lastname", "", g);
    ShowValue(m_txtFPrank, "rank_desig", "", g);
    ShowValue(m_txtFPformation, "formation_desig", "", g);
    ShowValue(m_txtFPScan, "scan_chance", "0.0", g);
    // scan_announce is shown after scan_chance. So if its handler runs and the value is exactly
    // "False", txtFPScan is reset to "0.0" after the stored chance was shown.
    ShowValue(m_cboFPScanFracht, "scan_announce", "False", g);
    ShowValue(m_txtFPlsd, "large_ship_desig", "", g);
    ShowValue(m_txtFPlsn, "large_ship_names", "", g);
}

template <class Box>
void FactionPropValues::ShowValue(Box& box, const char* key, const char* fallback,
                                  const std::string& g)
{
    m_cutValues.Show(box, ReadIniValue(g, key, fallback, FactionPropertiesFile()));
}

void FactionPropValues::WriteValue(const forms::Control& box, const char* key,
                                   const std::string& text)
{
    // While a box shows a cut value, its edit events leave the stored value untouched. This check
    // comes before the group text is read.
    if (m_cutValues.IsShowingCut(box))
        return;
    // The section is cboFP_group's text at the moment of the edit, not the g that Load was given.
    const std::string g = m_cboFP_group.Text();
    if (!EditMayWrite(g))
        return;
    WriteIni(g, key, text, FactionPropertiesFile());
}

void FactionPropValues::cboFPprefix_Change()
{
    WriteValue(m_cboFPprefix, "msg_id_prefix", m_cboFPprefix.Text());
}

void FactionPropValues::cboFPprefix_Click()
{
    cboFPprefix_Change();
}

void FactionPropValues::cboFPmc_Change()
{
    WriteValue(m_cboFPmc, "mc_costume", m_cboFPmc.Text());
}

void FactionPropValues::cboFPmc_Click()
{
    cboFPmc_Change();
}

void FactionPropValues::txtFPNameMale_Change()
{
    WriteValue(m_txtFPNameMale, "firstname_male", m_txtFPNameMale.Text());
}

void FactionPropValues::txtFPFemale_Change()
{
    WriteValue(m_txtFPFemale, "firstname_female", m_txtFPFemale.Text());
}

void FactionPropValues::txtFPLastname_Change()
{
    WriteValue(m_txtFPLastname, "lastname", m_txtFPLastname.Text());
}

void FactionPropValues::txtFPrank_Change()
{
    WriteValue(m_txtFPrank, "rank_desig", m_txtFPrank.Text());
}

void FactionPropValues::txtFPformation_Change()
{
    WriteValue(m_txtFPformation, "formation_desig", m_txtFPformation.Text());
}

void FactionPropValues::txtFPlsd_Change()
{
    WriteValue(m_txtFPlsd, "large_ship_desig", m_txtFPlsd.Text());
}

void FactionPropValues::txtFPlsn_Change()
{
    WriteValue(m_txtFPlsn, "large_ship_names", m_txtFPlsn.Text());
}

void FactionPropValues::txtFPScan_Change()
{
    WriteValue(m_txtFPScan, "scan_chance", m_txtFPScan.Text());
}

// With "False" (exactly) no cargo is scanned, so the chance becomes "0.0"; nothing locks
// txtFPScan, and a chance typed afterwards is stored as typed.
void FactionPropValues::cboFPScanFracht_Click()
{
    // Checked here as well as in WriteValue so that a refused group also leaves txtFPScan
    // unchanged; the "0.0" below is set only when writing is allowed.
    if (!EditMayWrite(m_cboFP_group.Text()))
        return;
    WriteValue(m_cboFPScanFracht, "scan_announce", m_cboFPScanFracht.Text());
    if (m_cboFPScanFracht.Text() == "False")
        m_txtFPScan.SetText("0.0");
}

void FactionPropValues::cboFPScanFracht_Change()
{
    cboFPScanFracht_Click();
}

void FactionPropValues::Option_Click(int option)
{
    // option runs from 1 to 7 as set in connectHandlers. This write has no CutValues check,
    // because Load sets option buttons directly rather than through ShowValue.
    const OptionValue& o = kOptions[option - 1];
    const std::string g = m_cboFP_group.Text();
    if (EditMayWrite(g))
        WriteIni(g, o.key, o.value, FactionPropertiesFile());
}

} // namespace quorvel
