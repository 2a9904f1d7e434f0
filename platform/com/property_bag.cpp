/*
 * Keeps a control's named values in a vector that Find searches linearly with the case-insensitive
 * NamesEqual, so every read, write and removal costs one scan.
 */
#include "property_bag.h"

#include <algorithm>

#include "platform/com/names.h"

namespace platform::com {

std::vector<std::pair<std::string, Variant>>::const_iterator
PropertyBag::Find(std::string_view name) const
{
    return std::find_if(m_entries.begin(), m_entries.end(),
                        [&](const auto& entry) { return NamesEqual(entry.first, name); });
}

Variant PropertyBag::ReadProperty(std::string_view name, const Variant& defaultValue) const
{
    auto it = Find(name);
    return it == m_entries.end() ? defaultValue : it->second;
}

void PropertyBag::WriteProperty(std::string_view name, const Variant& value,
                                const Variant& defaultValue)
{
    // A value equal to the default means nothing is stored: writing Long 100 with a default of
    // double 100 removes any earlier entry.
    if (ValuesEqual(value, defaultValue))
        Remove(name);
    else
        Set(name, value);
}

void PropertyBag::Set(std::string_view name, const Variant& value)
{
    auto it = Find(name);
    if (it == m_entries.end())
        m_entries.emplace_back(std::string(name), value);
    else
        m_entries[static_cast<std::size_t>(it - m_entries.begin())].second = value;
}

bool PropertyBag::Contains(std::string_view name) const
{
    return Find(name) != m_entries.end();
}

bool PropertyBag::Remove(std::string_view name)
{
    auto it = Find(name);
    if (it == m_entries.end())
        return false;
    m_entries.erase(it);
    return true;
}

} // namespace platform::com
