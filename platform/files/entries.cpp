/*
 * Fills an entry's disk part from stat and derives what the running action sees by laying the held
 * part over it. Byte reads go through ReadNative and raise through ErrorOf with 53 when they fail.
 */
#include "entries.h"

#include "native_file.h"
#include "platform/errors/run_time_error.h"

namespace platform::files::detail {

namespace {

std::string DiskBytesOrEmpty(Entry& e)
{
    std::string content;
    if (e.onDisk && e.regular) {
        if (const int err = ReadNative(e.native, content))
            Raise(ErrorOf(err, 53));
    }
    return content;
}

} // namespace

void Fill(Entry& e, const struct stat* st)
{
    e.onDisk = st != nullptr;
    if (!st) {
        e.regular = e.folder = false;
        // Only the flags and the version are cleared; mode, uid and gid keep the values of the
        // last file seen.
        e.disk = {};
        return;
    }
    e.regular = S_ISREG(st->st_mode);
    e.folder = S_ISDIR(st->st_mode);
    e.mode = st->st_mode;
    e.uid = st->st_uid;
    e.gid = st->st_gid;
    e.disk = FileVersion::Of(*st);
}

void LookAgain(Entry& e, std::uint64_t look)
{
    e.checked = look;
    struct stat st;
    // stat follows links, and any failure counts as nothing there.
    Fill(e, ::stat(e.native.c_str(), &st) == 0 ? &st : nullptr);
}

FileVersion VersionSeen(const Entry& e)
{
    if (e.held == Held::None)
        return e.onDisk ? e.disk : FileVersion{};
    if (e.held == Held::Delete)
        return {};
    FileVersion v = e.disk;
    v.exists = true;
    v.size = static_cast<off_t>(HeldSize(e));
    // Device, inode and modified time stay the disk's. The serial in the nanoseconds makes each
    // held change a new version: serial 3 gives {-1, 3} and the next change {-1, 4}, which compare
    // unequal.
    v.changed.tv_sec = -1; // no file on disk has this stamp
    v.changed.tv_nsec = static_cast<long>(e.serial);
    return v;
}

std::uint64_t HeldSize(const Entry& e)
{
    switch (e.held) {
    case Held::Text:
        return e.spilled.Spilled() ? e.spilled.Size() : e.text.size();
    case Held::Document:
        return e.document->Size();
    case Held::Append:
        // The disk's size plus the added bytes: 100 on disk and 20 appended give 120.
        return static_cast<std::uint64_t>(e.disk.size) + e.text.size();
    default:
        return 0;
    }
}

std::string HeldText(const Entry& e)
{
    return e.spilled.Spilled() ? e.spilled.Read() : e.text;
}

std::string BytesSeen(Entry& e)
{
    switch (e.held) {
    case Held::Text:
        return HeldText(e);
    case Held::Document:
        return e.document->Content();
    case Held::Append:
        return DiskBytesOrEmpty(e) + e.text;
    case Held::Delete:
        Raise(53);
    case Held::None:
        break;
    }
    if (!e.onDisk)
        Raise(53);
    std::string content;
    if (const int err = ReadNative(e.native, content))
        Raise(ErrorOf(err, 53));
    return content;
}

bool IsLink(const std::string& native)
{
    struct stat st;
    return ::lstat(native.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

} // namespace platform::files::detail
