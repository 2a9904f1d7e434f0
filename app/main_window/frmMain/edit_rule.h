#pragma once

#include <string>

#include "app/project_store/modINI.h"
#include "platform/forms/control.h"

namespace quorvel {

// What an edit of a faction tab writes: one INI value, or a faction's whole list file.
enum class EditWrite { IniValue, ListFile };

// Whether an edit of a tab writes to faction `faction`. With no faction named there is
// nothing to write to: false, and the handler stops without a word. With a faction named but
// no project loaded (deleting the loaded project unloads it) the write is refused as the
// path's missing project folder refuses it, with 5 for an INI value and 76 for a list file:
// the text stays on screen, and the user must learn that it was not stored.
bool EditMayWrite(const std::string& faction, EditWrite write = EditWrite::IniValue);

// A value read back from a project file comes cut to its first 254 characters when it is
// longer. The tabs show what they read in boxes whose Change handlers write the shown text
// back; written back, a cut value would be shortened for good merely because it was viewed.
// So a load shows each value through Show, and the handler the set starts asks IsShowingCut
// and writes nothing while it is true.
class CutValues {
public:
    template <class Box> void Show(Box& box, const IniValue& value)
    {
        m_cutBox = value.cut ? &box : nullptr;
        const Reset reset{m_cutBox}; // also when the handler the set starts fails
        box.SetText(value.text);
    }

    bool IsShowingCut(const platform::forms::Control& box) const { return &box == m_cutBox; }

private:
    struct Reset {
        const platform::forms::Control*& box;
        ~Reset() { box = nullptr; }
    };
    const platform::forms::Control* m_cutBox = nullptr;
};

// Whether `shown`, a text filled from the read `stored` and not edited since, would shorten
// the stored value if it were written back.
bool WouldShorten(const IniValue& stored, const std::string& shown);

} // namespace quorvel
