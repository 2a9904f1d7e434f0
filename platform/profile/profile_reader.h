#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "ini_index.h"
#include "platform/files/path.h"

namespace platform::profile {

// A section or key name as ProfileReader takes it: trimmed of blanks and folded
// (files::FoldCase). Made once for a name that is asked for many times.
std::string LookupName(std::string_view name);

// One INI file as the reads of the running action see it, looked up once for a block of
// reads: each FindProfileValue finds the file in the store anew (its path resolved, its
// version checked) and folds both names into copies. Every answer is the one
// FindProfileValue would give at the reader's making (for a file read by sections, at the
// finding of the section), as a view into the parsed bytes that the reader, or the Section,
// keeps alive. Meant for a short run of reads in which the program writes nothing
// (a compile's block); a file that the action holds edits of is read through
// FindProfileValue at each call instead, since its text may change under a view.
class ProfileReader {
public:
    explicit ProfileReader(const files::Path& file);

    // A section found once, for several keys of it. `name` stays the caller's.
    struct Section {
        const IniIndex::Section* found = nullptr;
        std::string_view name;
        std::shared_ptr<const IniIndex> alone; // the section parsed alone, from a large file
    };
    // `section` as LookupName gives it.
    Section FindSection(std::string_view section) const;

    // FindProfileValue(section, key, file); `key` as LookupName gives it. The view lasts
    // until the reader goes or asks again.
    std::optional<std::string_view> Find(const Section& section, std::string_view key) const;
    std::optional<std::string_view> Find(std::string_view section, std::string_view key) const
    {
        return Find(FindSection(section), key);
    }

private:
    void SeeWhole() const;

    files::Path m_file;
    // A file above the parse budget is read a section at a time (section_scan.h): a compile
    // reads each of its sections once, in order, and would otherwise hold the file and its
    // index whole, some hundreds of megabytes for a large mod's initial world.
    mutable bool m_bySections = false;
    mutable std::shared_ptr<const IniIndex> m_index; // null: missing, unreadable, or held
    mutable bool m_held = false;
    mutable std::string m_heldValue;
};

} // namespace platform::profile
