/*
 * Answers many reads of one INI file from a single lookup in the file store. The constructor picks
 * a mode: section-at-a-time reading for a large file, or the whole file through SeeWhole. SeeWhole
 * either keeps the store's parsed index or marks the file as holding edits. FindSection and Find
 * then follow that mode.
 */
#include "profile_reader.h"

#include "platform/files/names.h"
#include "platform/files/store.h"
#include "profile.h"
#include "section_scan.h"

namespace platform::profile {

std::string LookupName(std::string_view name)
{
    return files::FoldCase(TrimBlanks(name));
}

ProfileReader::ProfileReader(const files::Path& file)
    : m_file(file)
{
    if (file.empty())
        return;
    if (ReadBySections(file))
        m_bySections = true;
    else
        SeeWhole();
}

void ProfileReader::SeeWhole() const
{
    // SeeWhole is also the fallback from section reading, so it clears the flag here.
    m_bySections = false;
    const files::DocumentSight sight = files::SeeDocument(m_file, [](std::string bytes) {
        return std::shared_ptr<const files::ParsedFile>(ParseIni(std::move(bytes)));
    });
    if (sight.document)
        m_held = true;
    else
        m_index = std::static_pointer_cast<const IniIndex>(sight.parsed);
}

ProfileReader::Section ProfileReader::FindSection(std::string_view section) const
{
    if (m_bySections) {
        if (auto alone = LargeFileSection(section, m_file)) {
            const IniIndex::Section* found = *alone ? (*alone)->FindSection(section) : nullptr;
            return Section{found, section, std::move(*alone)};
        }
        // Without a section answer, either the file no longer qualifies for section reads or a
        // read failed, so this call and later ones use the whole file.
        SeeWhole();
    }
    return Section{m_index ? m_index->FindSection(section) : nullptr, section, nullptr};
}

std::optional<std::string_view> ProfileReader::Find(const Section& section,
                                                    std::string_view key) const
{
    if (m_held) {
        std::optional<std::string> value = FindProfileValue(section.name, key, m_file);
        if (!value)
            return std::nullopt;
        // The copy lives in the reader so that the returned view stays valid, and the next held
        // Find overwrites it.
        m_heldValue = std::move(*value);
        return std::string_view(m_heldValue);
    }
    if (!section.found)
        return std::nullopt;
    // A section from a large file points into its own one-section index, which the Section keeps
    // alive.
    const IniIndex& index = section.alone ? *section.alone : *m_index;
    const std::optional<IniIndex::Key> found = index.FindKey(*section.found, key);
    if (!found)
        return std::nullopt;
    return index.Value(*found);
}

} // namespace platform::profile
