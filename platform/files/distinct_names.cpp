/*
 * Turns the raw bytes of folder entries into the program's names, composed and in CP1252, and
 * drops entries whose names cannot be told apart. ReadNames collects the raw names, and
 * NameEntries converts each through ProgramName, counts the case-folded results, then removes the
 * ambiguous ones.
 */
#include "distinct_names.h"

#include <cerrno>
#include <dirent.h>
#include <unordered_map>

#include <QString>

#include "names.h"
#include "platform/text/cp1252.h"

namespace platform::files {

namespace {

bool IsUtf8(std::string_view text)
{
    char32_t cp;
    for (std::size_t i = 0; i < text.size();) {
        if (!detail::NextUtf8(text, i, cp))
            return false;
    }
    return true;
}

} // namespace

std::optional<std::string> ProgramName(std::string_view raw)
{
    // Bytes that are not UTF-8 are kept as they are.
    if (!IsUtf8(raw))
        return std::string(raw);
    const QString composed = QString::fromUtf8(raw.data(), static_cast<qsizetype>(raw.size()))
                                 .normalized(QString::NormalizationForm_C);
    std::string name;
    name.reserve(static_cast<std::size_t>(composed.size()));
    for (const QChar ch : composed) {
        const char16_t u = ch.unicode();
        const char c = UnicodeToCp1252(u);
        // A '?' for any other character is taken as one CP1252 lacks, so the entry gets no name
        // and is left out.
        if (c == '?' && u != u'?')
            return std::nullopt;
        name.push_back(c);
    }
    return name;
}

namespace detail {

int ReadNames(const std::string& folder, std::vector<std::string>& raws)
{
    DIR* dir = opendir(folder.c_str());
    if (!dir)
        return errno;
    while (dirent* entry = readdir(dir)) {
        std::string raw = entry->d_name;
        if (raw != "." && raw != "..")
            raws.push_back(std::move(raw));
    }
    closedir(dir);
    return 0;
}

std::vector<NamedEntry> NameEntries(const std::vector<std::string>& raws)
{
    std::vector<NamedEntry> named;
    named.reserve(raws.size());
    std::unordered_map<std::string, int> spellings; // folded name -> entries bearing it
    for (const std::string& raw : raws) {
        if (auto name = ProgramName(raw)) {
            ++spellings[FoldCase(*name)];
            named.push_back({std::move(*name), raw});
        }
    }
    // An entry is dropped only when its raw bytes are not the UTF-8 of its name (a decomposed or
    // non-UTF-8 spelling) and another entry folds to the same name; entries spelled as the program
    // writes them stay even when they share one.
    std::erase_if(named, [&](const NamedEntry& entry) {
        const bool asWritten = Cp1252ToUtf8(entry.name) == entry.raw;
        return !asWritten && spellings[FoldCase(entry.name)] > 1;
    });
    return named;
}

} // namespace detail

} // namespace platform::files
