#include "faction_prop_lists.h"

#include <optional>

#include "app/main_window/frmFPBodyparts/frmFPBodyparts.h"
#include "app/project_store/modFunctions.h"
#include "edit_rule.h"
#include "platform/errors/run_time_error.h"

namespace quorvel {

namespace forms = platform::forms;

namespace {

// The faction's list file; none for a key that cannot be part of a file name, whose lists
// are then as empty as those of a missing file.
std::optional<Path> ListFileOf(FactionList kind, const std::string& g)
{
    try {
        return FactionListFile(kind, g);
    } catch (const platform::RunTimeError& e) {
        if (e.number() == 52)
            return std::nullopt;
        throw;
    }
}

} // namespace

FactionListPage::FactionListPage(forms::Form& form, forms::ComboBox& group, const char* list,
                                 FactionList kind, const char* addButton)
    : m_form(form)
    , m_cboFP_group(group)
    , m_list(form.Ctl<forms::ListBox>(list))
    , m_add(form.Ctl<forms::Control>(addButton))
    , m_kind(kind)
{
    m_list.DblClick = [this] { List_DblClick(); };
}

void FactionListPage::Clear()
{
    m_list.Clear();
}

void FactionListPage::Fill(const std::string& g)
{
    const std::optional<Path> file = ListFileOf(m_kind, g);
    if (!file)
        return;
    for (const std::string& entry : LoadListFromFile(*file))
        m_list.AddItem(entry);
}

void FactionListPage::Add(const std::string& entry, bool whole)
{
    if (ActiveProject().empty() || m_cboFP_group.Text().empty() || !whole)
        return;
    // The file's name is made first, so that a key that cannot name a file leaves the list as
    // it was.
    const Path file = FactionListFile(m_kind, m_cboFP_group.Text());
    m_list.AddItem(entry);
    WriteListFile(file, m_list);
}

void FactionListPage::List_DblClick()
{
    // With no faction the list belongs to no file: nothing is removed or written. With no
    // project the rewrite is refused before the entry goes.
    const std::string g = m_cboFP_group.Text();
    if (!EditMayWrite(g, EditWrite::ListFile))
        return;
    const Path file = FactionListFile(m_kind, g);
    if (m_list.ListIndex() >= 0)
        m_list.RemoveItem(m_list.ListIndex());
    WriteListFile(file, m_list);
}

PickListPage::PickListPage(forms::Form& form, forms::ComboBox& group, const Controls& controls)
    : FactionListPage(form, group, controls.list, controls.kind, controls.addButton)
    , m_pickList(form.Ctl<forms::ComboBox>(controls.pickList))
{
    m_add.Click = [this] { Add_Click(); };
}

void PickListPage::Add_Click()
{
    Add(m_pickList.Text(), !m_pickList.Text().empty());
}

BodypartsPage::BodypartsPage(forms::Form& form, forms::ComboBox& group)
    : FactionListPage(form, group, "lstFPBodyparts", FactionList::Body, "BreloButton8")
    , m_bodyparts(std::make_unique<frmFPBodyparts>(m_list, group))
{
    m_add.Click = [this] { BreloButton8_Click(); };
}

BodypartsPage::~BodypartsPage() = default;

// One dialog: shown again while open, it comes forward with its texts as they are.
void BodypartsPage::BreloButton8_Click()
{
    if (!ActiveProject().empty())
        m_bodyparts->Show(forms::vbModeless, &m_form);
}

FormationPage::FormationPage(forms::Form& form, forms::ComboBox& group)
    : FactionListPage(form, group, "lstFPformation", FactionList::Formation, "BreloButton12")
    , m_cboFPFormation(form.Ctl<forms::ComboBox>("cboFPFormation"))
    , m_cboFPformation2(form.Ctl<forms::ComboBox>("cboFPformation2"))
{
    m_add.Click = [this] { BreloButton12_Click(); };
}

void FormationPage::BreloButton12_Click()
{
    Add(m_cboFPFormation.Text() + ", " + m_cboFPformation2.Text(),
        !m_cboFPFormation.Text().empty() && !m_cboFPformation2.Text().empty());
}

} // namespace quorvel
