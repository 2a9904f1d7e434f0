#include "ini_names.h"

namespace platform::profile {

namespace {

// A plain loop over the name with the three bytes compared in place: find_first_of looks for
// each byte of the name in the set with a call of its own, and an import checks a million
// names.
bool Holds(std::string_view name, char a, char b, char c)
{
    for (const char x : name) {
        if (x == a || x == b || x == c)
            return true;
    }
    return false;
}

} // namespace

bool HoldsLineBreak(std::string_view text)
{
    for (const char c : text) {
        if (c == '\r' || c == '\n')
            return true;
    }
    return false;
}

bool IsStorableSectionName(std::string_view name)
{
    return !name.empty() && !Holds(name, '\r', '\n', ']');
}

bool IsStorableKeyName(std::string_view name)
{
    return !name.empty() && !Holds(name, '\r', '\n', '=') && name.front() != ';' &&
           name.front() != '[';
}

} // namespace platform::profile
