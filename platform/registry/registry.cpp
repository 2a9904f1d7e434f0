/*
 * Keeps the per-user class registry in memory as three vectors of class, programmatic-identifier
 * and type-library entries, and moves it to and from a sectioned text file. Load reads the file
 * without blocking and fills the vectors line by line, putting each key line under the last
 * accepted section header. Save checks every value, writes the whole text to a newly made file
 * beside the target, flushes it and renames it over the target. Lookups, Set* and Remove* all go
 * through one search on the entry's key field that ignores ASCII case.
 */
#include "registry.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <pwd.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/errors/run_time_error.h"

namespace platform::registry {

namespace {

// Case folding covers ASCII only: just A to Z are lowered, so "{AbC}" equals "{abc}" while other
// bytes must match exactly; the four-iterator std::equal also gives false when the lengths differ.
bool EqualsNoCase(std::string_view a, std::string_view b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c + 32) : c; };
        return lower(x) == lower(y);
    });
}

// Returns an iterator to the first entry whose `field` matches `key` without regard to case, or
// end(); the member pointer lets one search serve all three entry types.
template <class Entry, class Key>
auto FindIn(std::vector<Entry>& entries, std::string_view key, Key Entry::*field)
{
    return std::find_if(entries.begin(), entries.end(),
                        [&](const Entry& e) { return EqualsNoCase(e.*field, key); });
}

// A replacement keeps the entry's place in the vector, so the order of saved sections stays as it
// was; the stored key takes the spelling of the new entry.
template <class Entry, class Key>
void SetIn(std::vector<Entry>& entries, const Entry& entry, Key Entry::*field)
{
    auto it = FindIn(entries, entry.*field, field);
    if (it != entries.end())
        *it = entry;
    else
        entries.push_back(entry);
}

// Erases only the first match; the result tells the caller whether anything was there.
template <class Entry, class Key>
bool RemoveFrom(std::vector<Entry>& entries, std::string_view key, Key Entry::*field)
{
    auto it = FindIn(entries, key, field);
    if (it == entries.end())
        return false;
    entries.erase(it);
    return true;
}

// The message is `what`, the path and the system's text for `err`, e.g. "Cannot write the registry
// file /home/u/r.txt: No space left on device".
[[noreturn]] void RaiseFileError(int err, const std::string& what, const std::string& path)
{
    throw RunTimeError(ErrorFromErrno(err, 76),
                       what + " the registry file " + path + ": " + std::strerror(err));
}

// Written in hex with a 0x prefix so that Load's strtoul with base 0 reads it back: 26 becomes
// "0x1A" and parses to 26 again. Sixteen bytes hold the longest result, "0xFFFFFFFF", and its
// terminator.
std::string Locale(std::uint32_t locale)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%X", locale);
    return buf;
}

// The bytes of the registry file, none when there is no such file. Only a regular file is
// read, and the open never waits: a pipe or a device put where the file belongs would
// otherwise hold the program's start before any window shows.
std::optional<std::string> ReadRegularFile(const std::string& path)
{
    // O_NONBLOCK makes opening a FIFO for reading return at once instead of waiting for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        // A missing file, or a missing folder on the way to it, gives the empty registry; any
        // other failure to open is raised.
        if (errno == ENOENT || errno == ENOTDIR)
            return std::nullopt;
        RaiseFileError(errno, "Cannot read", path);
    }
    struct stat st;
    // err becomes the fstat failure, EISDIR for a folder, or 0; a folder therefore skips the
    // not-regular check and the read loop, and reaches RaiseFileError below with EISDIR.
    int err = ::fstat(fd, &st) != 0 ? errno : S_ISDIR(st.st_mode) ? EISDIR : 0;
    if (err == 0 && !S_ISREG(st.st_mode)) {
        ::close(fd);
        throw RunTimeError(75,
                           "Cannot read the registry file " + path + ": it is not a regular file");
    }
    std::string text;
    char buffer[65536];
    // Reads until end of file; a read interrupted by a signal is retried, and any other failure
    // stops the loop and is raised once the descriptor is closed.
    while (err == 0) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0)
            text.append(buffer, static_cast<std::size_t>(n));
        else if (n == 0)
            break;
        else if (errno != EINTR)
            err = errno;
    }
    ::close(fd);
    if (err != 0)
        RaiseFileError(err, "Cannot read", path);
    return text;
}

// A line ends at CR, LF or both, as the reader splits them; so no value may hold either.
void CheckStorable(const std::string& value)
{
    // Save runs this on every field before any file is made, so a rejected value leaves the old
    // file untouched.
    if (value.find_first_of("\r\n") != std::string::npos)
        throw RunTimeError(5, "A registry value cannot hold a line break: " + value);
}

// The user's own home: HOME when it is an absolute path, else the account database's entry
// for the real user; "" when neither names one. A shared folder such as /tmp is never used,
// since any local user could plant libraries there for this user to load.
std::string HomeFolder()
{
    // A relative or empty HOME is passed over in favour of the account database.
    if (const char* home = std::getenv("HOME"); home && *home == '/')
        return home;
    const long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf may give -1 when the system sets no limit; 16384 bytes then holds the entry's
    // strings.
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    struct passwd entry;
    struct passwd* found = nullptr;
    // Any failure, a missing entry or a home that is not absolute gives "", which DefaultPath
    // turns into error 76.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found ||
        !found->pw_dir || *found->pw_dir != '/')
        return {};
    return found->pw_dir;
}

// Makes a new file beside `path` for the next version of the registry and opens it for
// writing; its name goes to `temp`. The file is always one made by this call, under a name
// ending in random letters: a name that exists already (a file, or a link planted to redirect the
// write) is never opened, another one is tried. Returns -1 with errno set on failure.
int CreateTemporaryBeside(const std::string& path, std::string& temp)
{
    // The writer's process id stays in the name, so that a left-over file tells whose it was.
    temp = path + ".tmp" + std::to_string(::getpid()) + ".XXXXXX";
    // mkostemp replaces the six X in place in `temp`'s buffer and creates the file exclusively, so
    // a name that is already taken is never reused.
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC | O_NOFOLLOW); // O_CREAT | O_EXCL
    // mkostemp creates the file readable only by its owner; fchmod widens it to 0644 so the
    // renamed registry gets ordinary permissions. On failure errno is saved across close and
    // unlink so the caller reports the fchmod error.
    if (fd >= 0 && ::fchmod(fd, 0644) != 0) {
        const int err = errno;
        ::close(fd);
        ::unlink(temp.c_str());
        errno = err;
        return -1;
    }
    return fd;
}

} // namespace

std::string Registry::DefaultPath()
{
    // An explicit file wins even when its path is relative; only an empty value is ignored.
    if (const char* file = std::getenv("QV_REGISTRY_FILE"); file && *file)
        return file;
    std::string base;
    // A relative XDG_DATA_HOME is ignored and the home folder is used instead.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data == '/')
        base = data;
    else if (const std::string home = HomeFolder(); !home.empty())
        base = home + "/.local/share";
    else
        throw RunTimeError(76, "Cannot find a registry file: HOME is not set and the account "
                               "database names no home folder for this user");
    return base + "/quorvel/registry.txt";
}

Registry Registry::Load(const std::string& path)
{
    Registry reg;
    const std::optional<std::string> text = ReadRegularFile(path);
    if (!text)
        return reg;

    // The current section decides where key lines go; None drops the keys under an unknown or
    // keyless header.
    enum class Section { None, Class, ProgId, TypeLib } section = Section::None;
    for (std::size_t at = 0; at < text->size();) {
        // Splits at the next CR or LF, or at the end of the text for a last line without one. For
        // "a\r\nb" the first pass yields "a", the LF that follows yields an empty line that is
        // skipped, and the third pass yields "b".
        const std::size_t end = std::min(text->find_first_of("\r\n", at), text->size());
        const std::string line = text->substr(at, end - at);
        at = end + 1;
        if (line.empty() || line[0] == '#')
            continue;
        // A header is "[Kind key]" split at its first space; "[Class]" with no key, or an unknown
        // kind, leaves the section None.
        if (line.front() == '[' && line.back() == ']') {
            std::string header = line.substr(1, line.size() - 2);
            auto space = header.find(' ');
            std::string kind = header.substr(0, space);
            std::string key = space == std::string::npos ? "" : header.substr(space + 1);
            section = Section::None;
            if (key.empty())
                continue;
            if (kind == "Class") {
                // Each header appends a new entry even when an earlier one has the same key; the
                // finders then return the first.
                reg.m_classes.push_back({key, "", "", "", "", ""});
                section = Section::Class;
            } else if (kind == "ProgId") {
                reg.m_progIds.push_back({key, ""});
                section = Section::ProgId;
            } else if (kind == "TypeLib") {
                reg.m_typeLibs.push_back({key, "", 0, 0, 0, ""});
                section = Section::TypeLib;
            }
            continue;
        }
        // Only the first '=' splits, so a value may itself hold '='; names are matched with case,
        // and unknown ones are dropped.
        auto eq = line.find('=');
        if (eq == std::string::npos)
            continue;
        std::string name = line.substr(0, eq);
        std::string value = line.substr(eq + 1);
        switch (section) {
        case Section::Class: {
            ClassEntry& c = reg.m_classes.back();
            if (name == "Library")
                c.library = value;
            else if (name == "Name")
                c.displayName = value;
            else if (name == "ProgId")
                c.progId = value;
            else if (name == "TypeLib")
                c.typeLib = value;
            else if (name == "Toolbox")
                c.toolboxPicture = value;
            break;
        }
        case Section::ProgId:
            if (name == "Class")
                reg.m_progIds.back().clsid = value;
            break;
        case Section::TypeLib: {
            TypeLibEntry& t = reg.m_typeLibs.back();
            if (name == "Name") {
                t.name = value;
            } else if (name == "Version") {
                unsigned major = 0, minor = 0;
                // Both parts must parse, else the version stays 0.0; "2.1" sets major 2 and minor
                // 1.
                if (std::sscanf(value.c_str(), "%u.%u", &major, &minor) == 2) {
                    t.major = static_cast<std::uint16_t>(major);
                    t.minor = static_cast<std::uint16_t>(minor);
                }
            } else if (name == "Locale") {
                // Base 0 accepts the "0x" form that Save writes as well as decimal; text that is
                // no number gives 0.
                t.locale = static_cast<std::uint32_t>(std::strtoul(value.c_str(), nullptr, 0));
            } else if (name == "Library") {
                t.library = value;
            }
            break;
        }
        case Section::None:
            break;
        }
    }
    return reg;
}

void Registry::Save(const std::string& path) const
{
    std::ostringstream out;
    // Every field is written, empty ones included, under the names Load reads, so a saved registry
    // loads back equal.
    out << "# Per-user component registry of Quorvel, written by regsvr.\n";
    for (const ClassEntry& c : m_classes) {
        for (const std::string* v :
             {&c.clsid, &c.library, &c.displayName, &c.progId, &c.typeLib, &c.toolboxPicture})
            CheckStorable(*v);
        out << "\n[Class " << c.clsid << "]\nLibrary=" << c.library << "\nName=" << c.displayName
            << "\nProgId=" << c.progId << "\nTypeLib=" << c.typeLib
            << "\nToolbox=" << c.toolboxPicture << "\n";
    }
    for (const ProgIdEntry& p : m_progIds) {
        CheckStorable(p.progId);
        CheckStorable(p.clsid);
        out << "\n[ProgId " << p.progId << "]\nClass=" << p.clsid << "\n";
    }
    for (const TypeLibEntry& t : m_typeLibs) {
        for (const std::string* v : {&t.libid, &t.name, &t.library})
            CheckStorable(*v);
        out << "\n[TypeLib " << t.libid << "]\nName=" << t.name << "\nVersion=" << t.major << "."
            << t.minor << "\nLocale=" << Locale(t.locale) << "\nLibrary=" << t.library << "\n";
    }
    const std::string text = out.str();

    // A bare file name has no parent path, and then no folder is made.
    std::filesystem::path target(path);
    std::error_code ec;
    if (target.has_parent_path()) {
        std::filesystem::create_directories(target.parent_path(), ec);
        if (ec)
            RaiseFileError(ec.value(), "Cannot create the folder of", path);
    }
    std::string temp;
    // The temporary file sits beside the target so the rename below stays within one file system
    // and swaps the file in one step.
    int fd = CreateTemporaryBeside(path, temp);
    if (fd < 0)
        RaiseFileError(errno, "Cannot write", path);
    std::size_t done = 0;
    // write may take only part of the buffer; the loop advances by what was written and retries
    // after a signal.
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            int err = errno;
            ::close(fd);
            ::unlink(temp.c_str());
            RaiseFileError(err, "Cannot write", path);
        }
        done += static_cast<std::size_t>(n);
    }
    // fsync puts the new bytes on disk before the rename makes them the registry.
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        int err = errno;
        ::unlink(temp.c_str());
        RaiseFileError(err, "Cannot write", path);
    }
    // rename replaces an existing target in one step; on failure the temporary file is removed and
    // the old registry stays.
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        int err = errno;
        ::unlink(temp.c_str());
        RaiseFileError(err, "Cannot replace", path);
    }
}

const ClassEntry* Registry::FindClass(std::string_view clsid) const
{
    // FindIn takes a mutable vector; the const_cast only lets the search run, and the entry is
    // handed back as a pointer to const.
    auto& classes = const_cast<std::vector<ClassEntry>&>(m_classes);
    auto it = FindIn(classes, clsid, &ClassEntry::clsid);
    return it == classes.end() ? nullptr : &*it;
}

// The class identifier is returned by value, so the result does not depend on later changes to the
// registry.
std::optional<std::string> Registry::ClassOfProgId(std::string_view progId) const
{
    auto& progIds = const_cast<std::vector<ProgIdEntry>&>(m_progIds);
    auto it = FindIn(progIds, progId, &ProgIdEntry::progId);
    if (it == progIds.end())
        return std::nullopt;
    return it->clsid;
}

const TypeLibEntry* Registry::FindTypeLib(std::string_view libid) const
{
    auto& libs = const_cast<std::vector<TypeLibEntry>&>(m_typeLibs);
    auto it = FindIn(libs, libid, &TypeLibEntry::libid);
    return it == libs.end() ? nullptr : &*it;
}

void Registry::SetClass(const ClassEntry& entry)
{
    SetIn(m_classes, entry, &ClassEntry::clsid);
}

void Registry::SetProgId(const ProgIdEntry& entry)
{
    SetIn(m_progIds, entry, &ProgIdEntry::progId);
}

void Registry::SetTypeLib(const TypeLibEntry& entry)
{
    SetIn(m_typeLibs, entry, &TypeLibEntry::libid);
}

bool Registry::RemoveClass(std::string_view clsid)
{
    return RemoveFrom(m_classes, clsid, &ClassEntry::clsid);
}

bool Registry::RemoveProgId(std::string_view progId)
{
    return RemoveFrom(m_progIds, progId, &ProgIdEntry::progId);
}

bool Registry::RemoveTypeLib(std::string_view libid)
{
    return RemoveFrom(m_typeLibs, libid, &TypeLibEntry::libid);
}

} // namespace platform::registry
