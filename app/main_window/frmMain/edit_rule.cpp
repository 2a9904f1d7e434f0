/*
 * The two checks a faction tab runs before it writes: whether an edit may write at all, and
 * whether writing a shown value back would shorten the stored one.
 */
#include "edit_rule.h"

#include "app/project_store/project_paths.h"
#include "platform/errors/run_time_error.h"

namespace quorvel {

bool EditMayWrite(const std::string& faction, EditWrite write)
{
    if (faction.empty())
        return false;
    if (ActiveProject().empty())
        platform::Raise(write == EditWrite::ListFile ? 76 : 5);
    return true;
}

bool WouldShorten(const IniValue& stored, const std::string& shown)
{
    return stored.cut && stored.text == shown;
}

} // namespace quorvel
