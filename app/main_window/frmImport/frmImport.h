#pragma once

#include <functional>
#include <string>

#include "app/main_window/frmMain/message_language.h"
#include "platform/forms/form.h"

namespace quorvel {

// The dialog that imports the one stock faction picked in its list into the active project.
class frmImport : public platform::forms::Form {
public:
    // `loadFactionList` refills the main window's faction lists after an import;
    // `windowLanguage` tells the language of the main window, which the import's own
    // messages follow.
    frmImport(std::function<void()> loadFactionList, std::function<Language()> windowLanguage);

    // Loads the dialog and shows it modeless above `owner`; a dialog whose loading failed
    // (the stock folder is missing) has shown why and stays closed.
    void ShowOwnedBy(platform::forms::Form& owner);

protected:
    void Form_Load() override;

private:
    void connectHandlers();
    void File1_Click();
    void btnImport_Click();
    void BreloButton1_Click();

    std::function<void()> m_loadFactionList;
    std::function<Language()> m_windowLanguage;
    std::string m_sFaction;
};

} // namespace quorvel
