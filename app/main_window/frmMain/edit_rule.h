#pragma once

#include <string>

namespace quorvel {

// What an edit of a faction tab writes: one INI value, or a faction's whole list file.
enum class EditWrite { IniValue, ListFile };

// Whether an edit of a tab writes to faction `faction`. With no faction named there is
// nothing to write to: false, and the handler stops without a word. With a faction named but
// no project loaded (deleting the loaded project unloads it) the write is refused as the
// path's missing project folder refuses it, with 5 for an INI value and 76 for a list file:
// the text stays on screen, and the user must learn that it was not stored.
bool EditMayWrite(const std::string& faction, EditWrite write = EditWrite::IniValue);

} // namespace quorvel
