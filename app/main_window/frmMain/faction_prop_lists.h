#pragma once

#include <memory>
#include <string>

#include "app/project_store/project_paths.h"
#include "platform/forms/forms.h"

// The five pages of the faction-property tab's inner tab SSTab2, each with a list box that
// shows one list file of the faction named by cboFP_group, rewritten whole when an entry is
// added or removed, and its way of adding an entry.
namespace quorvel {

class frmFPBodyparts;

// What the five pages share: the list box, the list file it shows, and the removal of the
// selected entry by a double-click on the list.
class FactionListPage {
public:
    FactionListPage(const FactionListPage&) = delete;
    FactionListPage& operator=(const FactionListPage&) = delete;

    void Clear();
    // Adds every line of faction g's list file that is not "" (none when the file is missing
    // or g cannot name a file).
    void Fill(const std::string& g);

protected:
    // `list` is the page's list box on `form`, `addButton` its add button; `group` is
    // cboFP_group.
    FactionListPage(platform::forms::Form& form, platform::forms::ComboBox& group, const char* list,
                    FactionList kind, const char* addButton);

    // Appends the entry to the list and rewrites the faction's file, when an entry may be
    // added: only to a faction of a loaded project, and only a whole one (no input empty).
    // Otherwise the list box stays as it is, so nothing on screen claims a stored entry.
    void Add(const std::string& entry, bool whole);

    platform::forms::Form& m_form;
    platform::forms::ComboBox& m_cboFP_group;
    platform::forms::ListBox& m_list;
    platform::forms::Control& m_add;

private:
    // Removes the selected entry (none selected: nothing) and rewrites the file.
    void List_DblClick();

    FactionList m_kind;
};

// "Schiffe", "Stimmen" and "Scan": the entry is the text of one pick list (cboFPShips,
// cboFPVoice, cboFPScan; added by BreloButton9, BreloButton10, BreloButton11).
class PickListPage : public FactionListPage {
public:
    struct Controls {
        const char* list;
        FactionList kind;
        const char* pickList;
        const char* addButton;
    };
    PickListPage(platform::forms::Form& form, platform::forms::ComboBox& group,
                 const Controls& controls);

private:
    void Add_Click();

    platform::forms::ComboBox& m_pickList;
};

// "Körper": the body parts, whose entries the body-parts dialog builds.
class BodypartsPage : public FactionListPage {
public:
    BodypartsPage(platform::forms::Form& form, platform::forms::ComboBox& group);
    ~BodypartsPage();

    // The one body-parts dialog of the window (open or not).
    frmFPBodyparts& Dialog() { return *m_bodyparts; }

private:
    void BreloButton8_Click();

    std::unique_ptr<frmFPBodyparts> m_bodyparts;
};

// "Formation": pairs of formation values, the texts of two pick lists joined by ", ".
class FormationPage : public FactionListPage {
public:
    FormationPage(platform::forms::Form& form, platform::forms::ComboBox& group);

private:
    void BreloButton12_Click();

    platform::forms::ComboBox& m_cboFPFormation;
    platform::forms::ComboBox& m_cboFPformation2;
};

} // namespace quorvel
