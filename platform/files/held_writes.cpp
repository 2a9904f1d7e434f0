#include "held_writes.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include "native_file.h"
#include "native_path.h"

namespace platform::files::detail {

namespace {

std::uint64_t Round(std::uint64_t size, std::uint64_t block)
{
    return (size + block - 1) / block * block;
}

// What the action held of `e` goes; its disk part is looked at again.
void ForgetHeld(Entry& e)
{
    e.heldBytes = 0;
    e.held = Held::None;
    DropHeldText(e);
    e.document.reset();
    e.documentParser = nullptr;
    e.heldParsed.reset();
    e.checked = 0;
}

} // namespace

HeldNames HeldWrites::Hold(Entry& e, Held kind)
{
    HeldNames names = HeldNames::Same;
    if (e.held == Held::None) {
        m_held.push_back(&e);
        e.baseExists = e.onDisk && e.regular;
        e.base = e.baseExists ? e.disk : FileVersion{};
        e.mustMatch = false;
        e.recordFolder = m_recordFolder;
        names = e.onDisk ? HeldNames::Moved : HeldNames::NewFile;
    } else if (kind == Held::Delete || e.held == Held::Delete) {
        names = HeldNames::Moved;
    }
    e.held = kind;
    return names;
}

void HeldWrites::HoldText(Entry& e, std::string content)
{
    e.document.reset();
    e.fromText = false;
    e.text = std::move(content);
    const std::uint64_t size = e.text.size();
    // What one faction of an import makes, not all of them, stays in memory.
    if (e.onDisk)
        e.spilled.Drop();
    else
        e.spilled.Spill(ParentOf(e.native), e.text);
    Changed(e, size);
}

void HeldWrites::Changed(Entry& e, std::uint64_t size)
{
    ++e.serial;
    e.heldParsed.reset();
    if (e.device != 0) {
        Room& r = m_room[e.device];
        const std::uint64_t rounded = Round(size, r.block);
        r.held = r.held - e.heldBytes + rounded;
        e.heldBytes = rounded;
    }
}

bool HeldWrites::Unhold(Entry& e)
{
    if (e.held == Held::None)
        return false;
    if (e.device != 0 && m_room.count(e.device))
        m_room[e.device].held -= e.heldBytes;
    ForgetHeld(e);
    m_held.erase(std::find(m_held.begin(), m_held.end(), &e));
    return true;
}

std::uint64_t HeldWrites::Discard()
{
    std::uint64_t released = 0;
    for (Entry* e : m_held) {
        released += e->heldBytes;
        ForgetHeld(*e);
    }
    m_held.clear();
    m_room.clear();
    return released;
}

// The file system is asked once per action, and again only when what is held nears what it
// had.
bool HeldWrites::HasRoom(Entry& e, std::uint64_t size, std::uint64_t counted)
{
    if (counted == ~std::uint64_t(0))
        counted = e.heldBytes;
    std::string where = ParentOf(e.native);
    if (e.device == 0) {
        struct stat st;
        while (::stat(where.c_str(), &st) != 0) {
            if (where.empty() || where == "/" || where == ".")
                return true; // a missing folder fails elsewhere
            where = ParentOf(where);
        }
        e.device = st.st_dev;
    }
    Room& r = m_room[e.device];
    if (!r.measured)
        Measure(r, where, e.device);
    const auto need = [&] { return r.held - counted + Round(size, r.block); };
    if (need() + r.free / 8 > r.free)
        Measure(r, where, e.device);
    return need() <= r.free;
}

// The spilled texts' blocks count as free: the commit names them, it writes them no more.
void HeldWrites::Measure(Room& r, const std::string& where, dev_t device)
{
    struct statvfs fs;
    r.measured = true;
    if (::statvfs(where.c_str(), &fs) != 0) {
        r.free = ~std::uint64_t(0) / 2;
        return;
    }
    r.free = static_cast<std::uint64_t>(fs.f_bavail) * fs.f_frsize + SpilledText::BytesOn(device);
    r.block = fs.f_frsize ? fs.f_frsize : 4096;
}

const FolderChecks::Found& FolderChecks::Of(const std::string& folder)
{
    const auto known = m_found.find(folder);
    if (known != m_found.end())
        return known->second;
    Found found;
    struct stat dir;
    if (::stat(folder.c_str(), &dir) != 0)
        found.folder = ErrorOf(errno, 76);
    else if (!S_ISDIR(dir.st_mode))
        found.folder = 76;
    else if (::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0)
        found.access = ErrorOf(errno, 76);
    return m_found.emplace(folder, found).first->second;
}

int WriteRefusalOf(const Entry& e, FolderChecks& folders)
{
    if (e.held == Held::Text || e.held == Held::Document || e.held == Held::Append)
        return 0;
    const FolderChecks::Found& folder = folders.Of(ParentOf(e.native));
    if (folder.folder != 0)
        return folder.folder;
    if (e.held == Held::None && e.onDisk) {
        if (!e.regular || IsLink(e.native))
            return 75; // a file link is neither followed nor replaced by a copy
        // No write bit is read-only, whoever asks: the original refused such a file to
        // every writer, and root's pass through the permissions would replace it.
        if ((e.mode & 0222) == 0)
            return 70;
        if (::faccessat(AT_FDCWD, e.native.c_str(), W_OK, AT_EACCESS) != 0)
            return ErrorOf(errno, 76);
        return 0;
    }
    if (BaseNameOf(e.native).size() > NAME_MAX)
        return 52;
    if (folder.access != 0)
        return folder.access;
    struct stat link;
    if (e.held == Held::None && ::lstat(e.native.c_str(), &link) == 0 && !S_ISLNK(link.st_mode))
        return 75;
    return 0;
}

void DropHeldText(Entry& e)
{
    GiveBack(e.text);
    e.spilled.Drop();
}

} // namespace platform::files::detail
