#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "ini_index.h"
#include "platform/files/path.h"

// Reads of INI files too large for the parse budget, a section at a time. The store would
// read and parse such a file whole at every user action that reads it (a pick shows three
// values and one row per faction of a file of a hundred megabytes); here the file is scanned
// from its start only as far as the section asked for, the offsets of the sections met on
// the way are kept for the file's version, and the one section is read and parsed alone.
// Answers are those a parse of the whole file gives. Only a file that the running action
// does not hold and whose version has settled (no change within a timestamp tick) is read
// so; for any other, and at any failure, the callers go the store's way.
namespace platform::profile {

// Whether `file` is read by sections; if so, `value` receives what FindProfileValue gives
// for `section` and `key` (trimmed).
bool FindInLargeFile(std::string_view section, std::string_view key, const files::Path& file,
                     std::optional<std::string>& value);

// Whether `file` is read by sections now.
bool ReadBySections(const files::Path& file);

// The section `section` of `file` parsed alone, as the one section of a text of its own, when
// `file` is read by sections: null when the file holds no such section. None when the file is
// not read so or the read failed; the store's way is then the one to go.
std::optional<std::shared_ptr<const IniIndex>> LargeFileSection(std::string_view section,
                                                                const files::Path& file);

// Whether storing `value` under `key` in `section` (trimmed) leaves every byte of a file read
// by sections as it is (KeepsBytes); none when the file is not read so.
std::optional<bool> LargeFileKeeps(std::string_view section, std::string_view key,
                                   std::string_view value, const files::Path& file);

// Files larger than this are read by sections; 0 reads none so. The parse budget by default.
void SetSectionReadThreshold(std::size_t bytes);
// How many reads and write-backs were answered by sections so far: for the tests that hold
// them against a parse of the whole file.
std::size_t SectionReads();

} // namespace platform::profile
