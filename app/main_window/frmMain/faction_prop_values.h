#pragma once

#include <string>

#include "app/main_window/frmMain/edit_rule.h"
#include "platform/forms/forms.h"

// The left column of the faction-property tab: the options and boxes of the faction's 14
// values in "faction_prop\grp.ini", for the faction named by cboFP_group, each written back
// on every edit.
namespace quorvel {

class FactionPropValues {
public:
    // Takes the column's controls, which the page has made on `form`, and connects their
    // handlers; `group` is cboFP_group.
    FactionPropValues(platform::forms::Form& form, platform::forms::ComboBox& group);
    FactionPropValues(const FactionPropValues&) = delete;
    FactionPropValues& operator=(const FactionPropValues&) = delete;

    // Shows faction g's values. Every selection and text set goes through the control as a
    // user edit does, so each control's own handler writes the shown value back at once
    // (defaults included).
    void Load(const std::string& g);

private:
    void connectHandlers();

    void cboFPprefix_Change();
    void cboFPprefix_Click();
    void cboFPmc_Change();
    void cboFPmc_Click();
    void txtFPNameMale_Change();
    void txtFPFemale_Change();
    void txtFPLastname_Change();
    void txtFPrank_Change();
    void txtFPformation_Change();
    void txtFPlsd_Change();
    void txtFPlsn_Change();
    void txtFPScan_Change();
    void cboFPScanFracht_Click();
    void cboFPScanFracht_Change();
    void Option_Click(int option);

    // Sets the box's text from the stored value; its Change then writes the value back,
    // unless the read cut it short.
    template <class Box>
    void ShowValue(Box& box, const char* key, const char* fallback, const std::string& g);
    void WriteValue(const platform::forms::Control& box, const char* key, const std::string& text);

    platform::forms::Form& m_form;
    platform::forms::ComboBox& m_cboFP_group;
    platform::forms::ComboBox& m_cboFPprefix;
    platform::forms::ComboBox& m_cboFPmc;
    platform::forms::TextBox& m_txtFPNameMale;
    platform::forms::TextBox& m_txtFPFemale;
    platform::forms::TextBox& m_txtFPLastname;
    platform::forms::TextBox& m_txtFPrank;
    platform::forms::TextBox& m_txtFPformation;
    platform::forms::TextBox& m_txtFPlsd;
    platform::forms::TextBox& m_txtFPlsn;
    platform::forms::ComboBox& m_cboFPScanFracht;
    platform::forms::TextBox& m_txtFPScan;
    CutValues m_cutValues;
};

} // namespace quorvel
