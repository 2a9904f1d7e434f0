#pragma once

#include "app/main_window/frmMain/faction_prop_lists.h"
#include "app/main_window/frmMain/faction_prop_values.h"
#include "platform/forms/forms.h"

// Page 2 of frmMain's SSTab1, "Faction_Prop.ini": the properties of one faction at a time,
// loaded from "faction_prop\grp.ini" and the faction's five list files when the faction is
// picked in cboFP_group, and written back on every edit; the body-parts dialog; the compile
// button with its bar. The page makes every control and gives the left column and each page
// of the inner tab SSTab2 to a class of its own. frmMain's faction-list loader fills
// cboFP_group by name; the language switch sets the captions of the page's controls by name.
namespace quorvel {

class FactionPropPage {
public:
    // The page of SSTab1 the controls are placed on.
    static constexpr int kPage = 2;

    // Places every control of the page on page kPage of the form's SSTab1 (which must exist
    // already) and connects its handlers.
    explicit FactionPropPage(platform::forms::Form& form);
    FactionPropPage(const FactionPropPage&) = delete;
    FactionPropPage& operator=(const FactionPropPage&) = delete;

    // The one body-parts dialog of the window (open or not).
    frmFPBodyparts& BodypartsDialog() { return m_bodyparts.Dialog(); }

private:
    void connectHandlers();

    void cboFP_group_Click();
    void btnCompileFP_Click();

    platform::forms::Form& m_form;
    platform::forms::ComboBox& m_cboFP_group;
    platform::forms::Control& m_pgFP2;
    FactionPropValues m_values;
    PickListPage m_ships;
    PickListPage m_voices;
    BodypartsPage m_bodyparts;
    PickListPage m_scan;
    FormationPage m_formation;
};

} // namespace quorvel
