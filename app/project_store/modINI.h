#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/files/path.h"
#include "platform/profile/profile_reader.h"

namespace platform::profile {
class IniIndex;
} // namespace platform::profile

// One INI value at a time, with the program's line-break escape: a line break inside a
// value is stored as the five characters "/20&\" and turned back into CR LF on reading.
// A stored "/20&\" that never was a line break reads back as CR LF as well; stored files
// rely on this, so it stays.
namespace quorvel {

using platform::files::Path;

// Values are read through a buffer of this many characters: at most 254 come back.
constexpr std::size_t kIniBufferSize = 255;

// The settings file "Tessvorn.ini" in the program folder, the file of every call below
// whose file is the empty path. Worked out on first use; built again only when the
// program folder is changed.
Path GetIniPath();

struct IniValue {
    std::string text; // as ReadIni returns it
    bool cut = false; // true when the stored value was longer than 254 characters
};

// The value of `sKey` in section `sSection` of `sFile` (names matched without regard to
// case): the first 254 characters of the stored text, with every "/20&\" then replaced by
// CR LF. `sDefault`, unchanged and never cut, when the file, the section or the key is
// missing; "" for a key present with an empty value. Never fails.
std::string ReadIni(const std::string& sSection, const std::string& sKey,
                    const std::string& sDefault, const Path& sFile);

// ReadIni that also tells whether the value was cut, so that a caller which writes shown
// values back can leave a cut value alone.
IniValue ReadIniValue(const std::string& sSection, const std::string& sKey,
                      const std::string& sDefault, const Path& sFile);

// A section or key name as an IniBlockReader looks it up: the name, and its LookupName
// (platform/profile/profile_reader.h), made once for a name asked for many times.
struct IniName {
    explicit IniName(std::string name);
    std::string text;
    std::string folded;
};
std::vector<IniName> IniNames(const std::vector<std::string>& names);

// The values of one INI file for a run of reads in which the program writes nothing (a
// compile's block), appended as ReadIni returns them: the file is looked up once and each
// value found as a view into it (platform/profile/profile_reader.h), not by a look-up of the
// file, two folded copies of the names and a copy of the value per read.
class IniBlockReader {
public:
    explicit IniBlockReader(const Path& sFile);
    // The section of the Appends that follow; kept by the caller.
    void Select(const IniName& section);
    // Appends ReadIni(section, key, sDefault, file).
    void Append(std::string& out, const IniName& key, std::string_view sDefault) const;

private:
    Path m_file;
    std::optional<platform::profile::ProfileReader> m_reader; // none: key by key
    platform::profile::ProfileReader::Section m_section;
    const IniName* m_sectionName = nullptr;
};

// Off, an IniBlockReader reads each value through ReadIni: for the tests and the benchmark
// that hold the block reads against the reads key by key. On by default.
void SetBlockReadsEnabled(bool enabled);

// ReadIni of a file whose bytes the caller has read and parsed already (ParseIni of
// platform/profile): the same value, for a caller that reads the file's lines as well and
// would otherwise read it twice. The section's lines are walked up to the key, no table of its
// keys made: for the few values of a file read once.
std::string ReadIniIn(const std::string& sSection, const std::string& sKey,
                      const std::string& sDefault, const platform::profile::IniIndex& parsed);
// ReadIniIn of each of `sKeys` in turn: the section's lines are walked once for all of them
// (a stock file is read for a few of its values, once).
std::vector<std::string> ReadIniValuesIn(const std::string& sSection,
                                         const std::vector<std::string>& sKeys,
                                         const std::string& sDefault,
                                         const platform::profile::IniIndex& parsed);

// Stores `sValue` under `sKey` in `sSection` of `sFile`. Every line break of the value
// (CR LF, and also a lone CR or a lone LF, so that no value can split its line or start
// a section) is stored as "/20&\". Raises run-time error 5 (invalid procedure call or
// argument) when the write fails: the folder is missing, the file cannot be replaced,
// the section or key name is empty or holds a line break; nothing is stored then.
void WriteIni(const std::string& sSection, const std::string& sKey, const std::string& sValue,
              const Path& sFile);

// Keys and values of one section, in the order they are written.
using IniValues = std::vector<std::pair<std::string, std::string>>;

// WriteIni of each key and value of `values` in turn into section `sSection` of `sFile`, as
// one call: the same bytes as those calls, and the same error 5 at the first write refused,
// the ones before it made.
void WriteIniValues(const std::string& sSection, const IniValues& values, const Path& sFile);

} // namespace quorvel
