/*
 * Reads and writes INI values with the program's line-break escape: writes turn every line break
 * into the escape, and reads cut the stored text to 254 characters and then turn each escape into
 * CR LF. Reads come by three routes that share that cutting and unescaping: ReadIniValue looks the
 * file up on each call, ReadIniValuesIn works on an index the caller parsed, and IniBlockReader
 * holds one ProfileReader for many reads. An empty file path means the settings file from
 * GetIniPath. The global switch g_blockReads decides, at each reader's construction, whether it
 * uses its own ProfileReader or falls back to ReadIni.
 */
#include "modINI.h"

#include <algorithm>

#include "platform/errors/run_time_error.h"
#include "platform/files/names.h"
#include "platform/profile/ini_index.h"
#include "platform/profile/ini_names.h"
#include "platform/profile/profile.h"
#include "project_paths.h"

namespace quorvel {

namespace {

constexpr std::string_view kEscape = "/20&\\";
constexpr std::string_view kCrLf = "\r\n";

// Read only in IniBlockReader's constructor, so changing it does not affect readers already made.
bool g_blockReads = true;

struct IniPathCache {
    Path programFolder;
    Path m_sIniPath;
};

// Stored text is copied across piece by piece, with CR LF written in place of each escape;
// "a/20&\b" becomes "a", CR LF, "b". The search resumes after the escape, so characters of one
// escape are never reused.
void AppendUnescaped(std::string& out, std::string_view stored)
{
    std::size_t pos = 0;
    for (;;) {
        const std::size_t hit = stored.find(kEscape, pos);
        if (hit == std::string_view::npos)
            break;
        out.append(stored, pos, hit - pos).append(kCrLf);
        pos = hit + kEscape.size();
    }
    out.append(stored, pos);
}

std::string Unescape(std::string_view stored)
{
    std::string out;
    // Each five-character escape becomes two characters, so the output is never longer than the
    // input.
    out.reserve(stored.size());
    AppendUnescaped(out, stored);
    return out;
}

// CR LF, and a lone CR or LF, each become one escape.
std::string Escape(std::string_view value)
{
    std::string out;
    out.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        if (c == '\r' || c == '\n') {
            // CR LF counts as one break, giving one escape, while a lone CR or LF gives one escape
            // each: "a\r\nb\rc" stores two escapes.
            if (c == '\r' && i + 1 < value.size() && value[i + 1] == '\n')
                ++i;
            out.append(kEscape);
        } else {
            out.push_back(c);
        }
    }
    return out;
}

// Returns a reference either to sFile or to the caller's settings variable, which must outlive the
// call it is passed to.
const Path& FileOrSettings(const Path& sFile, Path& settings)
{
    if (!sFile.empty())
        return sFile;
    settings = GetIniPath();
    return settings;
}

} // namespace

Path GetIniPath()
{
    static IniPathCache cache;
    const Path folder = ProgramFolder();
    // The program folder is fetched on every call; the path is rebuilt only when that folder
    // differs from the cached one.
    if (cache.m_sIniPath.empty() || !(cache.programFolder == folder)) {
        cache.programFolder = folder;
        cache.m_sIniPath = folder / "Tessvorn.ini";
    }
    return cache.m_sIniPath;
}

namespace {

// What the buffer of the read gives of a stored value, or the default when there is none.
IniValue ValueOf(std::optional<std::string_view> stored, const std::string& sDefault)
{
    if (!stored)
        return {sDefault, false};
    // With a 255-character buffer at most 254 characters come back: a 300-character value gives
    // its first 254 with cut set, and a 254-character one comes back whole with cut unset.
    const std::size_t limit = kIniBufferSize - 1;
    // The cut happens before unescaping, so an escape split by the cut stays as its raw leading
    // characters.
    return {Unescape(stored->substr(0, limit)), stored->size() > limit};
}

} // namespace

IniValue ReadIniValue(const std::string& sSection, const std::string& sKey,
                      const std::string& sDefault, const Path& sFile)
{
    Path settings;
    const std::optional<std::string> stored =
        platform::profile::FindProfileValue(sSection, sKey, FileOrSettings(sFile, settings));
    return ValueOf(stored ? std::optional<std::string_view>(*stored) : std::nullopt, sDefault);
}

std::string ReadIniIn(const std::string& sSection, const std::string& sKey,
                      const std::string& sDefault, const platform::profile::IniIndex& parsed)
{
    return ReadIniValuesIn(sSection, {sKey}, sDefault, parsed).front();
}

std::vector<std::string> ReadIniValuesIn(const std::string& sSection,
                                         const std::vector<std::string>& sKeys,
                                         const std::string& sDefault,
                                         const platform::profile::IniIndex& parsed)
{
    namespace profile = platform::profile;
    // Names are trimmed and case-folded here so they match the index's folded names whatever their
    // case in the file.
    const std::string section = platform::files::FoldCase(profile::TrimBlanks(sSection));
    std::vector<std::string> folded;
    folded.reserve(sKeys.size());
    for (const std::string& key : sKeys)
        folded.push_back(platform::files::FoldCase(profile::TrimBlanks(key)));
    // These views point into folded, which must stay alive until FindValues has run.
    const std::vector<std::string_view> keys(folded.begin(), folded.end());
    // One slot per key; a slot left nullopt means the key is missing and receives sDefault.
    std::vector<std::optional<std::string_view>> stored(keys.size());
    parsed.FindValues(section, keys, stored);
    std::vector<std::string> values;
    values.reserve(stored.size());
    for (const auto& value : stored)
        values.push_back(ValueOf(value, sDefault).text);
    return values;
}

IniName::IniName(std::string name)
    : text(std::move(name))
    , folded(platform::profile::LookupName(text))
{
}

std::vector<IniName> IniNames(const std::vector<std::string>& names)
{
    std::vector<IniName> out;
    out.reserve(names.size());
    for (const std::string& name : names)
        out.emplace_back(name);
    return out;
}

IniBlockReader::IniBlockReader(const Path& sFile)
    : m_file(sFile)
{
    // Without a reader every Append goes through ReadIni, reading the file again per value.
    if (g_blockReads)
        m_reader.emplace(sFile);
}

void IniBlockReader::Select(const IniName& section)
{
    // Only a pointer is kept, so the IniName must outlive the reads; Select must come before the
    // first Append.
    m_sectionName = &section;
    if (m_reader)
        m_section = m_reader->FindSection(section.folded);
}

void IniBlockReader::Append(std::string& out, const IniName& key, std::string_view sDefault) const
{
    if (!m_reader) {
        out.append(ReadIni(m_sectionName->text, key.text, std::string(sDefault), m_file));
        return;
    }
    // The value is a view into the reader's data, appended without an intermediate copy.
    const std::optional<std::string_view> stored = m_reader->Find(m_section, key.folded);
    if (!stored)
        out.append(sDefault);
    else
        AppendUnescaped(out, stored->substr(0, kIniBufferSize - 1));
}

void SetBlockReadsEnabled(bool enabled)
{
    g_blockReads = enabled;
}

std::string ReadIni(const std::string& sSection, const std::string& sKey,
                    const std::string& sDefault, const Path& sFile)
{
    return ReadIniValue(sSection, sKey, sDefault, sFile).text;
}

void WriteIni(const std::string& sSection, const std::string& sKey, const std::string& sValue,
              const Path& sFile)
{
    Path settings;
    // The value is escaped before it is written; a refused write raises 5 and stores nothing.
    if (!platform::profile::WritePrivateProfileString(sSection, sKey, Escape(sValue),
                                                      FileOrSettings(sFile, settings)))
        platform::Raise(5);
}

void WriteIniValues(const std::string& sSection, const IniValues& values, const Path& sFile)
{
    // Only a value with a line break is copied to be escaped; the room is made first, so
    // that the views into the copies stay valid.
    std::vector<std::string> escaped;
    // Counting the values that need escaping first lets this vector be sized once, so adding
    // copies later never moves the earlier ones.
    escaped.reserve(
        static_cast<std::size_t>(std::count_if(values.begin(), values.end(), [](const auto& kv) {
            return platform::profile::HoldsLineBreak(kv.second);
        })));
    std::vector<platform::profile::ProfileValue> pairs;
    pairs.reserve(values.size());
    for (const auto& [key, value] : values) {
        if (!platform::profile::HoldsLineBreak(value)) {
            pairs.push_back({key, value});
        } else {
            escaped.push_back(Escape(value));
            pairs.push_back({key, escaped.back()});
        }
    }
    Path settings;
    // Fewer pairs written than passed means a write was refused, which raises 5 even though the
    // earlier pairs are already stored.
    if (platform::profile::WritePrivateProfileStrings(
            sSection, pairs, FileOrSettings(sFile, settings)) != pairs.size())
        platform::Raise(5);
}

} // namespace quorvel
