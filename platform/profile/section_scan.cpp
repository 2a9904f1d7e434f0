#include "section_scan.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <list>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>
#include <vector>

#include "platform/files/files.h"
#include "platform/files/names.h"
#include "platform/files/native_file.h"

namespace platform::profile {

namespace {

constexpr std::size_t kDefaultThreshold = std::size_t(24) << 20; // the parse budget
constexpr std::size_t kPiece = std::size_t(1) << 20;
constexpr std::size_t kFilesKept = 4;
std::size_t g_threshold = kDefaultThreshold;
std::size_t g_reads = 0;

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool IsLineEnd(char c)
{
    return c == '\r' || c == '\n';
}

// A file opened for the length of one call: no descriptor stays open after it.
class Descriptor {
public:
    explicit Descriptor(const std::string& native)
        : m_fd(::open(native.c_str(), O_RDONLY | O_CLOEXEC))
    {
    }
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    // The version of the open file; none when it is not open or no regular file.
    std::optional<files::FileVersion> Version() const
    {
        struct stat st;
        if (m_fd < 0 || ::fstat(m_fd, &st) != 0 || !S_ISREG(st.st_mode))
            return std::nullopt;
        return files::FileVersion::Of(st);
    }
    // The bytes [at, at + size) into `bytes`; false at a failure or a file cut short.
    bool Read(std::uint64_t at, std::size_t size, std::string& bytes) const
    {
        bytes.resize(size);
        std::size_t got = 0;
        while (got < size) {
            const ssize_t n =
                ::pread(m_fd, bytes.data() + got, size - got, static_cast<off_t>(at + got));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return false;
            got += static_cast<std::size_t>(n);
        }
        return true;
    }

private:
    int m_fd;
};

// One version of one large file: where its sections lie, as far as it has been scanned.
class SectionMap {
public:
    SectionMap(std::string native, const files::FileVersion& version)
        : m_native(std::move(native))
        , m_version(version)
    {
    }
    const files::FileVersion& Version() const { return m_version; }

    // The parsed lines of the first section `folded`, as the one section of a text of their
    // own; null when the file holds no such section; none at a failure to read.
    std::optional<std::shared_ptr<const IniIndex>> Section(const std::string& folded)
    {
        if (m_lastName == folded && m_last)
            return m_last;
        const Descriptor file(m_native);
        if (file.Version() != m_version)
            return std::nullopt;
        if (!ScanTo(file, folded))
            return std::nullopt;
        const auto found = m_sections.find(folded);
        if (found == m_sections.end())
            return std::shared_ptr<const IniIndex>();
        const Range& range = found->second;
        const std::uint64_t end =
            range.end ? range.end : static_cast<std::uint64_t>(m_version.size);
        // A header of its own before the lines: they hold no header, so they stay one section.
        std::string bytes;
        if (!file.Read(range.begin, static_cast<std::size_t>(end - range.begin), bytes))
            return std::nullopt;
        m_lastName = folded;
        m_last = ParseIni("[" + folded + "]\n" + bytes);
        return m_last;
    }

private:
    struct Range {
        std::uint64_t begin = 0; // after its header line
        std::uint64_t end = 0;   // the start of the next header line; 0 while not met
    };

    // Scans on until the section `folded` is known to end or to be missing. Headers are the
    // parse's: a line whose first byte past its blanks is "[", the name up to the first "]"
    // trimmed; a section runs to the next header line, and a repeated name counts once.
    bool ScanTo(const Descriptor& file, const std::string& folded)
    {
        const std::uint64_t size = static_cast<std::uint64_t>(m_version.size);
        std::string piece;
        std::size_t want = kPiece;
        for (;;) {
            const auto found = m_sections.find(folded);
            if (found != m_sections.end() && (found->second.end || m_scanned >= size))
                return true;
            if (m_scanned >= size)
                return true;
            const std::size_t take =
                static_cast<std::size_t>(std::min<std::uint64_t>(want, size - m_scanned));
            if (!file.Read(m_scanned, take, piece))
                return false;
            const bool last = m_scanned + take >= size;
            // Whole lines only: up to the last line end that cannot be the CR of a CR LF cut.
            std::size_t whole = take;
            if (!last) {
                whole = piece.find_last_of("\r\n", take - 2);
                if (whole == std::string::npos) {
                    want *= 2; // a line longer than a piece
                    continue;
                }
                ++whole;
                if (piece[whole - 1] == '\r' && piece[whole] == '\n')
                    ++whole;
            }
            ScanLines(std::string_view(piece).substr(0, whole));
            m_scanned += whole;
            want = kPiece;
        }
    }

    // `lines` begins at a line start, at m_scanned, and ends with its last line's line end
    // unless it is the end of the file.
    void ScanLines(std::string_view lines)
    {
        const char* const data = lines.data();
        std::size_t at = 0;
        while (at < lines.size()) {
            const void* hit = std::memchr(data + at, '[', lines.size() - at);
            if (!hit)
                break;
            const std::size_t bracket =
                static_cast<std::size_t>(static_cast<const char*>(hit) - data);
            std::size_t begin = bracket;
            while (begin > 0 && IsBlank(data[begin - 1]))
                --begin;
            if (begin > 0 && !IsLineEnd(data[begin - 1])) {
                at = bracket + 1;
                continue;
            }
            std::size_t end = bracket;
            while (end < lines.size() && !IsLineEnd(data[end]))
                ++end;
            std::size_t next = end;
            if (next < lines.size())
                next += (data[next] == '\r' && next + 1 < lines.size() && data[next + 1] == '\n')
                            ? 2
                            : 1;
            std::string_view name = lines.substr(bracket + 1, end - bracket - 1);
            name = TrimBlanks(name.substr(0, name.find(']')));
            const std::uint64_t lineStart = m_scanned + begin;
            if (m_open)
                m_open->end = lineStart;
            const auto [it, fresh] =
                m_sections.try_emplace(files::FoldCase(name), Range{m_scanned + next, 0});
            m_open = fresh ? &it->second : nullptr;
            // A repeat's lines belong to no section; its end closes nothing kept.
            at = next;
        }
    }

    std::string m_native;
    files::FileVersion m_version;
    std::unordered_map<std::string, Range> m_sections; // by folded name, first ones
    Range* m_open = nullptr;                           // the last header's, when kept
    std::uint64_t m_scanned = 0;                       // a line start
    std::string m_lastName;
    std::shared_ptr<const IniIndex> m_last;
};

// The maps of the large files read lately, the latest first.
std::list<SectionMap>& Maps()
{
    static std::list<SectionMap> maps;
    return maps;
}

// The map of `file`'s version as the running action sees it; null when the file is not read
// by sections.
SectionMap* MapOf(const files::Path& file)
{
    if (g_threshold == 0 || file.empty())
        return nullptr;
    const files::FileVersion seen = files::VersionOf(file);
    // A file the action holds has a change time no file on disk has, and is read the
    // store's way with the rest of what the action holds.
    if (!seen.exists || static_cast<std::uint64_t>(seen.size) <= g_threshold ||
        seen.changed.tv_sec < 0)
        return nullptr;
    std::list<SectionMap>& maps = Maps();
    for (auto it = maps.begin(); it != maps.end(); ++it) {
        if (it->Version() == seen) {
            maps.splice(maps.begin(), maps, it);
            return &maps.front();
        }
    }
    // A version that could still hide a change within its timestamp tick is not kept.
    if (!files::detail::Settled(seen))
        return nullptr;
    std::string native;
    if (!files::Resolve(file, native))
        return nullptr;
    if (Descriptor(native).Version() != seen)
        return nullptr;
    for (auto it = maps.begin(); it != maps.end(); ++it) {
        if (it->Version().device == seen.device && it->Version().inode == seen.inode) {
            maps.erase(it);
            break;
        }
    }
    maps.emplace_front(std::move(native), seen);
    if (maps.size() > kFilesKept)
        maps.pop_back();
    return &maps.front();
}

std::optional<std::shared_ptr<const IniIndex>> SectionOf(std::string_view section,
                                                         const files::Path& file)
{
    SectionMap* map = MapOf(file);
    if (!map)
        return std::nullopt;
    auto parsed = map->Section(files::FoldCase(section));
    g_reads += parsed.has_value();
    return parsed;
}

} // namespace

bool FindInLargeFile(std::string_view section, std::string_view key, const files::Path& file,
                     std::optional<std::string>& value)
{
    const auto parsed = SectionOf(section, file);
    if (!parsed)
        return false;
    value.reset();
    if (*parsed) {
        if (const auto found = (*parsed)->FindValue(files::FoldCase(section), files::FoldCase(key)))
            value.emplace(*found);
    }
    return true;
}

bool ReadBySections(const files::Path& file)
{
    return MapOf(file) != nullptr;
}

std::optional<std::shared_ptr<const IniIndex>> LargeFileSection(std::string_view section,
                                                                const files::Path& file)
{
    return SectionOf(section, file);
}

std::optional<bool> LargeFileKeeps(std::string_view section, std::string_view key,
                                   std::string_view value, const files::Path& file)
{
    const auto parsed = SectionOf(section, file);
    if (!parsed)
        return std::nullopt;
    return *parsed && KeepsBytes(**parsed, section, key, value);
}

std::size_t SectionReads()
{
    return g_reads;
}

void SetSectionReadThreshold(std::size_t bytes)
{
    g_threshold = bytes;
    Maps().clear();
}

} // namespace platform::profile
