#include "commit_plan.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <map>
#include <set>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <unistd.h>

#include "commit_steps.h"
#include "descriptor_io.h"
#include "fault_injection.h"
#include "native_file.h"
#include "native_path.h"
#include "platform/errors/run_time_error.h"

namespace platform::files::detail {

namespace {

// Temporary files of a commit flushed each by itself; beyond, their file system at once.
constexpr std::size_t kFlushedOneByOne = 4;

// Whether a flush of a whole file system reports the write-back errors of its files (Linux
// 5.8 on); before, only each file's own flush does, and the files are flushed one by one.
bool FileSystemFlushTellsErrors()
{
    static const bool tells = [] {
        struct utsname name;
        int major = 0;
        int minor = 0;
        return ::uname(&name) == 0 && std::sscanf(name.release, "%d.%d", &major, &minor) == 2 &&
               (major > 5 || (major == 5 && minor >= 8));
    }();
    return tells;
}

// A planned write of the commit, with the entry it is made from.
struct Write : PlannedWrite {
    Entry* e = nullptr;
};

// Whether the held bytes are those on disk already; `content` keeps a document's bytes,
// made for the comparison, for the write.
bool SameAsDisk(Entry& e, std::string& content)
{
    if ((e.held != Held::Text && e.held != Held::Document) || !e.onDisk || !e.regular ||
        HeldSize(e) != static_cast<std::uint64_t>(e.disk.size))
        return false;
    if (e.held == Held::Text)
        return NativeHolds(e.native, HeldText(e));
    content = e.document->Content();
    return NativeHolds(e.native, content);
}

// Whether a new file can take the old one's place as the same file to its users: the
// folder is open to the caller, and the owner and group can be given to the new file.
bool Replaceable(const Entry& e)
{
    const std::string folder = ParentOf(e.native);
    if (::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0)
        return false;
    return ::geteuid() == 0 || (e.uid == ::geteuid() && e.gid == ::getegid());
}

// Writes the temporary file of `w` and flushes it: 0, or the errno.
int StageTemporary(Write& w, bool flush)
{
    Entry& e = *w.e;
    ::unlink(w.temp.c_str());
    // A spilled text is its temporary file already, but for the name.
    const bool spilled = e.held == Held::Text && e.spilled.Spilled();
    const int fd = spilled ? e.spilled.StageAs(w.temp)
                           : ::open(w.temp.c_str(),
                                    O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return errno;
    w.staged = true;
    int err = 0;
    const mode_t mode = e.onDisk ? e.mode & 07777 : NewFileMode();
    // A file system without modes (FAT through FUSE) answers ENOSYS: nothing to keep.
    if ((err = fault::Lacking(fault::Call::SetMode)) == 0 && ::fchmod(fd, mode) != 0)
        err = errno;
    if (err == ENOSYS || err == ENOTSUP || err == EOPNOTSUPP)
        err = 0;
    if (err == 0 && e.onDisk && ::geteuid() == 0 && (e.uid != 0 || e.gid != 0) &&
        ::fchown(fd, e.uid, e.gid) != 0)
        err = errno;
    if (err == 0)
        err = InjectedFailure(fault::Step::WriteTemporary, e.native);
    if (err == 0) {
        if (e.held == Held::Text) {
            err = spilled ? 0 : detail::WriteAll(fd, e.text);
        } else if (!w.content.empty()) {
            err = detail::WriteAll(fd, w.content);
            GiveBack(w.content);
        } else if (e.held == Held::Document) {
            err = detail::WritePieces(fd, [&e](const auto& take) { e.document->EachPiece(take); });
        } else {
            const std::string content = BytesSeen(e);
            err = detail::WriteAll(fd, content);
        }
    }
    if (err == 0 && flush)
        err = InjectedFailure(fault::Step::FlushTemporary, e.native);
    if (err == 0 && flush && ::fsync(fd) != 0)
        err = errno;
    if (::close(fd) != 0 && err == 0)
        err = errno;
    return err;
}

// Makes the record of a commit in `base`, where the program's own files are; where that
// folder is closed to the program, in the deepest folder holding every target. Without
// a record no commit of several files goes on: the refusal names the folder.
CommitResult MakeRecord(Record& record, const std::string& base, const std::vector<Move>& moves,
                        std::string& list)
{
    const auto holds = [](const std::string& folder, const std::string& native) {
        const std::string prefix = Join(folder, "");
        return native.compare(0, prefix.size(), prefix) == 0;
    };
    std::string common = ParentOf(moves.front().target);
    for (const Move& m : moves) {
        while (!holds(common, m.target) && common != ParentOf(common))
            common = ParentOf(common);
    }
    bool baseHoldsAll = !base.empty();
    for (const Move& m : moves)
        baseHoldsAll = baseHoldsAll && holds(base, m.target);
    std::string folder = baseHoldsAll ? base : common;
    for (;;) {
        list = RecordList(folder, moves);
        const int err = record.Make(folder, list);
        if (err == 0)
            return {};
        record.Remove();
        if ((err == EACCES || err == EPERM || err == EROFS) && folder != common) {
            folder = common;
            continue;
        }
        return {CommitEnd::Failed, ErrorOf(err, 76), folder};
    }
}

// Brings each held document onto the disk's newest version and plans every write: a
// rename of a temporary file, a delete, or a write in place.
CommitResult Plan(const std::vector<Entry*>& held, std::uint64_t look, std::vector<Write>& writes)
{
    for (Entry* e : held) {
        LookAgain(*e, look);
        if (e->held == Held::Document && !e->fromText) {
            for (int attempt = 0; !(CurrentBase(*e) == e->base); ++attempt) {
                if (attempt == kRedoAttempts)
                    return {CommitEnd::Failed, 75, e->native};
                std::optional<std::string> current;
                if (e->onDisk) {
                    std::string bytes;
                    if (!e->regular || ReadNative(e->native, bytes) != 0)
                        return {CommitEnd::Failed, 75, e->native};
                    current = std::move(bytes);
                }
                e->base = CurrentBase(*e);
                e->baseExists = e->onDisk;
                e->document->Redo(std::move(current));
                LookAgain(*e, look);
            }
        }
        if (e->mustMatch && !(CurrentBase(*e) == e->base))
            return {CommitEnd::Stale, 0, e->native};
        if (e->held == Held::Delete && !(e->onDisk && e->regular))
            continue; // gone already
        Write w;
        if (SameAsDisk(*e, w.content))
            continue; // the same bytes: the file stays as it is
        w.e = e;
        w.target = e->native;
        w.mustMatch = e->mustMatch;
        w.op = e->held == Held::Delete ? Op::Remove : e->onDisk ? Op::Replace : Op::Create;
        writes.push_back(std::move(w));
    }
    for (Write& w : writes) {
        Entry& e = *w.e;
        const std::string folder = ParentOf(e.native);
        const std::string name = BaseNameOf(e.native);
        if (w.op != Op::Create) {
            if (e.onDisk && (!e.regular || (w.op == Op::Replace && IsLink(e.native))))
                return {CommitEnd::Failed, 75, e.native};
            if (w.op == Op::Replace && !Replaceable(e)) {
                w.inPlace = true;
                w.append = e.held == Held::Append;
                w.content = w.append ? e.text : BytesSeen(e);
                continue;
            }
            w.backup = Join(folder, HiddenName(name, ".qv~old"));
        }
        if (w.op != Op::Remove)
            w.temp = Join(folder, HiddenName(name, ".qv~new"));
    }
    return {};
}

// Writes and flushes every temporary file and gives every replaced or deleted file its
// second name, then flushes their folders.
CommitResult Stage(std::vector<Write>& writes, bool undoable, bool recorded, std::uint64_t look)
{
    // A few files are flushed one by one; many at once with one flush of their file
    // system, which costs about what one file's flush does.
    std::size_t staged = 0;
    for (const Write& w : writes)
        staged += !w.inPlace && !w.temp.empty();
    const bool together = staged > kFlushedOneByOne && FileSystemFlushTellsErrors();
    std::map<dev_t, std::string> systems;
    for (Write& w : writes) {
        if (!w.inPlace && !w.temp.empty()) {
            if (const int err = StageTemporary(w, !together))
                return {CommitEnd::Failed, ErrorOf(err, 76), w.e->native};
            systems.emplace(w.e->device, ParentOf(w.e->native));
        }
    }
    for (const auto& [device, folder] : systems) {
        if (!together)
            break;
        if (const int err = FlushFileSystem(folder))
            return {CommitEnd::Failed, ErrorOf(err, 76), folder};
    }
    // Another program may have saved a file while the others were written: the edits
    // are then made again on its version (and a lone versioned write is not made).
    for (Write& w : writes) {
        Entry& e = *w.e;
        if (e.held != Held::Document && !e.mustMatch)
            continue;
        LookAgain(e, look);
        if (!(CurrentBase(e) == e.base))
            return {e.mustMatch ? CommitEnd::Stale : CommitEnd::Retry, 0, e.native};
    }
    for (Write& w : writes) {
        if (w.inPlace || w.backup.empty())
            continue;
        ::unlink(w.backup.c_str());
        int err = fault::Lacking(fault::Call::Link);
        if (err == 0 && ::link(w.e->native.c_str(), w.backup.c_str()) == 0) {
            w.linked = true;
            continue;
        }
        err = err ? err : errno;
        if (err != EPERM && err != EACCES && err != ENOTSUP && err != EOPNOTSUPP && err != EMLINK &&
            err != ENOSYS && err != EXDEV)
            return {CommitEnd::Failed, ErrorOf(err, 76), w.e->native};
        // A file system without hard links: a recorded commit keeps the old file by
        // moving it to its second name as the commit is made.
        if (recorded)
            w.byRename = true;
    }
    // The temporary files and second names are on disk before the record says to use
    // them; a lone rename needs no such flush.
    std::set<std::string> folders;
    for (const Write& w : writes) {
        if (undoable && (w.staged || w.linked))
            folders.insert(ParentOf(w.e->native));
    }
    for (const std::string& folder : folders) {
        if (const int err = FlushFolder(folder))
            return {CommitEnd::Failed, ErrorOf(err, 76), folder};
    }
    return {};
}

} // namespace

CommitResult CommitOnce(const std::vector<Entry*>& held, bool lone, std::uint64_t look)
{
    CommitResult result;
    if (held.empty())
        return result;
    // Past the file-size limit a write fails with EFBIG instead of killing the program;
    // set again here, as another part of the program may have put the signal back.
    std::signal(SIGXFSZ, SIG_IGN);
    // What an earlier failure of this program left for the start is finished first, before
    // the plan looks at the files it names.
    if (HasKeptRecords()) {
        std::vector<std::string> targets;
        for (const Entry* e : held)
            targets.push_back(e->native);
        if ((result = SettleKeptRecords(targets)).end != CommitEnd::Done)
            return result;
    }
    std::vector<Write> writes;
    writes.reserve(held.size());
    try {
        result = Plan(held, look, writes);
    } catch (const RunTimeError& e) {
        result = {CommitEnd::Failed, e.number(), {}};
    }
    std::vector<Move> moves;
    for (const Write& w : writes) {
        if (!w.inPlace)
            moves.push_back({w.op, w.e->native, w.temp, w.backup});
    }
    // The record's list goes first, so that a kill while the temporary files are written
    // leaves a record of what to remove; its closing line makes it whole.
    Record record;
    std::string list;
    const bool needed = moves.size() >= 2 || (!lone && !moves.empty());
    if (!needed) {
        // One rename is whole by itself: there is nothing to undo.
        for (Write& w : writes) {
            if (w.op == Op::Replace)
                w.backup.clear();
        }
    }
    if (result.end == CommitEnd::Done && needed)
        result = MakeRecord(record, writes.front().e->recordFolder, moves, list);
    if (result.end == CommitEnd::Done) {
        try {
            result = Stage(writes, needed, record.Made(), look);
        } catch (const RunTimeError& e) {
            result = {CommitEnd::Failed, e.number(), {}};
        }
    }
    if (result.end == CommitEnd::Done && record.Made()) {
        if (const int err = record.Append(RecordClose(list), true))
            result = {CommitEnd::Failed, ErrorOf(err, 76), record.Native()};
    }
    bool kept = false;
    if (result.end == CommitEnd::Done) {
        std::vector<PlannedWrite*> planned;
        planned.reserve(writes.size());
        for (Write& w : writes)
            planned.push_back(&w);
        result = ApplyWrites(planned, record, lone, kept);
    }
    if (result.end != CommitEnd::Done && !kept) {
        for (Write& w : writes) {
            if (w.staged && !w.moved)
                ::unlink(w.temp.c_str());
            if (w.linked)
                ::unlink(w.backup.c_str());
        }
        record.Remove();
    }
    return result;
}

} // namespace platform::files::detail
