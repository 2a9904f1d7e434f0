#include "store.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <ftw.h>
#include <list>
#include <map>
#include <set>
#include <sys/statvfs.h>
#include <sys/utsname.h>
#include <time.h>
#include <unistd.h>
#include <unordered_map>
#include <unordered_set>

#include "commit.h"
#include "commit_steps.h"
#include "descriptor_io.h"
#include "distinct_names.h"
#include "entries.h"
#include "fault_injection.h"
#include "files.h"
#include "held_writes.h"
#include "large_buffer.h"
#include "listing_cache.h"
#include "names.h"
#include "native_file.h"
#include "native_path.h"
#include "parse_cache.h"
#include "platform/errors/run_time_error.h"
#include "platform/text/collation.h"
#include "replace.h"
#include "resolver.h"
#include "spilled_texts.h"

namespace platform::files {

// Paths, the commit's steps, its record and what it asks of native paths.
using namespace detail;

namespace {

constexpr int kRedoAttempts = 8;
// The bytes of held and parsed files given up from which the end of an action hands the
// freed memory back to the system.
constexpr std::uint64_t kTrimAfter = std::uint64_t(64) << 20;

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

class Store {
public:
    // ---- the action ----

    bool Open() const { return m_depth > 0 && m_enabled; }

    void Begin()
    {
        if (m_depth++ == 0)
            NewLook();
    }

    void End()
    {
        if (m_depth == 0 || --m_depth > 0)
            return;
        CommitOrRaise(true);
        NewLook();
        Prune();
    }

    void Suspend()
    {
        CommitOrRaise(true);
        NewLook();
        m_suspended.push_back(m_depth);
        m_depth = 0;
    }

    void Resume()
    {
        const auto restore = [this] {
            NewLook();
            if (!m_suspended.empty()) {
                m_depth = m_suspended.back();
                m_suspended.pop_back();
            }
        };
        try {
            CommitOrRaise(true);
        } catch (...) {
            restore();
            throw;
        }
        restore();
    }

    void SetEnabled(bool enabled)
    {
        if (!enabled)
            CommitOrRaise(true);
        m_enabled = enabled;
    }
    bool Enabled() const { return m_enabled; }

    void SetBudget(std::size_t bytes) { m_parsed.SetBudget(bytes, m_resolver.Look()); }

    // Runs `f` as part of the running action, or as an action of its own written before
    // this returns, whose failure raises the plain error.
    template <typename F> auto Alone(F&& f) -> decltype(f())
    {
        if (Open())
            return f();
        NewLook();
        const LoneCall lone(m_lone);
        try {
            if constexpr (std::is_void_v<decltype(f())>) {
                f();
                CommitOrRaise(false);
                NewLook();
                Prune();
            } else {
                auto result = f();
                CommitOrRaise(false);
                NewLook();
                Prune();
                return result;
            }
        } catch (...) {
            Discard();
            NewLook();
            throw;
        }
    }

    // A lone versioned write: false when the file became another version meanwhile.
    bool AloneIfUnchanged(const Path& path, std::string_view content, const FileVersion& expected)
    {
        NewLook();
        const LoneCall lone(m_lone);
        try {
            Entry& e = Find(path);
            if (!(VersionSeen(e) == expected))
                return false;
            HoldText(e, std::string(content), false);
            e.mustMatch = true;
        } catch (...) {
            Discard();
            throw;
        }
        const CommitResult result = Commit();
        NewLook();
        if (result.end == CommitEnd::Failed)
            Raise(result.error);
        return result.end == CommitEnd::Done;
    }

    // The base folder of the call being made: a commit's record goes there.
    void WritesIn(const std::string& base) { m_writes.WritesIn(base); }

    // ---- looking ----

    Entry& Find(const Path& path) { return m_resolver.Find(path, Open()); }

    DocumentSight See(const Path& file, const Parser& parse)
    {
        Entry& e = Find(file);
        DocumentSight sight;
        sight.exists = SeenExists(e);
        switch (e.held) {
        case Held::Document:
            sight.document = e.document.get();
            return sight;
        case Held::Text:
        case Held::Append:
            if (!e.heldParsed)
                e.heldParsed = parse(BytesSeen(e));
            sight.parsed = e.heldParsed;
            return sight;
        case Held::Delete:
            return sight;
        case Held::None:
            break;
        }
        if (e.onDisk && e.regular)
            sight.parsed = m_parsed.ParsedOf(e, parse, m_resolver.Look());
        return sight;
    }

    // ---- holding ----

    int Edit(const Path& file, const Parser& parse, const DocumentMaker& make, std::uint64_t growth,
             const DocumentKeeps& keeps, const std::function<void(HeldDocument&)>& edit)
    {
        Entry& e = Find(file);
        if (e.held != Held::Document) {
            if (const int err = WriteRefusalOf(e))
                return err;
            std::shared_ptr<const ParsedFile> current;
            bool fromText = false;
            if (e.held == Held::Text || e.held == Held::Append) {
                current = parse(BytesSeen(e));
                fromText = true;
            } else if (e.held == Held::None && e.onDisk) {
                current = m_parsed.ParsedOf(e, parse, m_resolver.Look());
                if (!current)
                    return 75; // there but unreadable: never replace what we cannot read
                if (keeps && keeps(nullptr, current.get()))
                    return 0; // the file stays as it is
            } else if (e.held == Held::Delete) {
                fromText = true;
            }
            std::unique_ptr<HeldDocument> document = make(std::move(current));
            if (!m_writes.HasRoom(e, document->Size() + growth))
                return 61;
            Hold(e, Held::Document);
            e.document = std::move(document);
            e.documentParser = parse;
            e.fromText = fromText;
            DropHeldText(e);
        } else if (keeps && keeps(e.document.get(), nullptr)) {
            return 0;
        } else if (!m_writes.HasRoom(e, e.document->Size() + growth)) {
            return 61;
        }
        edit(*e.document);
        m_writes.Changed(e, e.document->Size());
        return 0;
    }

    void WriteText(const Path& path, std::string content)
    {
        Entry& e = Find(path);
        HoldText(e, std::move(content), true);
    }

    void HoldText(Entry& e, std::string content, bool check)
    {
        if (check || e.held == Held::None || e.held == Held::Delete) {
            if (const int err = WriteRefusalOf(e))
                Raise(err);
        }
        if (!m_writes.HasRoom(e, content.size()))
            Raise(61);
        Hold(e, Held::Text);
        m_writes.HoldText(e, std::move(content));
    }

    void Append(const Path& path, std::string_view content)
    {
        Entry& e = Find(path);
        if (const int err = WriteRefusalOf(e))
            Raise(err);
        if (!m_writes.HasRoom(e, HeldSize(e) + content.size()))
            Raise(61);
        switch (e.held) {
        case Held::None:
            Hold(e, e.onDisk ? Held::Append : Held::Text);
            e.text.assign(content);
            break;
        case Held::Delete:
            Hold(e, Held::Text);
            e.text.assign(content);
            break;
        case Held::Text:
        case Held::Append:
            if (e.spilled.Spilled()) {
                e.text = HeldText(e);
                e.spilled.Drop();
            }
            e.text.append(content);
            break;
        case Held::Document:
            e.text = e.document->Content();
            e.text.append(content);
            e.document.reset();
            e.held = Held::Text;
            break;
        }
        m_writes.Changed(e, HeldSize(e));
    }

    void Delete(const Path& path)
    {
        Entry& e = Find(path);
        if (!SeenRegular(e))
            Raise(53);
        if (e.held == Held::None || e.held == Held::Append || e.held == Held::Text ||
            e.held == Held::Document) {
            const bool wasNew = e.held != Held::None && !e.baseExists;
            if (e.held == Held::None) {
                const std::string folder = ParentOf(e.native);
                if (::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0)
                    Raise(ErrorOf(errno, 53));
            }
            Hold(e, Held::Delete);
            DropHeldText(e);
            e.document.reset();
            m_writes.Changed(e, 0);
            if (wasNew)
                Unhold(e); // made and deleted within the action: nothing to write
        }
    }

    void DeleteTree(const Path& path)
    {
        Entry& e = Find(path);
        if (!e.onDisk || !e.folder)
            Raise(76);
        // What the action holds below the folder goes with it.
        const std::string prefix = e.native + "/";
        for (Entry* held : std::vector<Entry*>(m_writes.Entries())) {
            if (held->native.compare(0, prefix.size(), prefix) == 0)
                Unhold(*held);
        }
        const auto remove = [](const char* entry, const struct stat*, int, struct FTW*) {
            return ::remove(entry) == 0 ? 0 : errno;
        };
        const int err = ::nftw(e.native.c_str(), remove, 16, FTW_DEPTH | FTW_PHYS);
        ForgetBelow(e.native);
        if (err != 0)
            Raise(ErrorOf(err > 0 ? err : errno, 76));
    }

    void MakeFolder(const Path& path)
    {
        Entry& e = Find(path);
        if (SeenExists(e))
            Raise(75);
        if (::mkdir(e.native.c_str(), 0777) != 0)
            Raise(errno == EEXIST ? 75 : ErrorOf(errno, 76));
        // The new folder's name goes to the disk with its parent at once: the files an action
        // commits into it later flush only the folder itself.
        if (const int err = FlushFolder(ParentOf(e.native)))
            Raise(ErrorOf(err, 76));
        detail::ForgetListing(e.native);
        e.checked = 0;
        m_resolver.NamesMoved();
    }

    std::vector<detail::NamedEntry> List(const Path& folder, bool folders)
    {
        Entry& f = Find(folder);
        if (!f.onDisk)
            Raise(ErrorOf(ENOENT, 76));
        std::vector<std::string> raws;
        if (const int err = detail::ReadNames(f.native, raws); err != 0)
            Raise(ErrorOf(err, 76));
        if (!folders) {
            // New files the action holds are listed beside those on disk, and named by the
            // same rule, so that a held name meets its twins as it will once written.
            const std::unordered_set<std::string> onDisk(raws.begin(), raws.end());
            for (const Entry* e : m_writes.Entries()) {
                if (e->held != Held::Delete && ParentOf(e->native) == f.native) {
                    std::string raw = BaseNameOf(e->native);
                    if (!onDisk.count(raw))
                        raws.push_back(std::move(raw));
                }
            }
        }
        std::vector<detail::NamedEntry> entries;
        for (detail::NamedEntry& entry : detail::NameEntries(raws)) {
            if (entry.raw.empty() || entry.raw[0] == '.')
                continue;
            const std::string native = Join(f.native, entry.raw);
            bool isFolder;
            bool isFile;
            if (const Entry* held = m_resolver.HeldAt(native)) {
                isFolder = false;
                isFile = held->held != Held::Delete;
            } else {
                struct stat st;
                if (::stat(native.c_str(), &st) != 0)
                    continue;
                isFolder = S_ISDIR(st.st_mode);
                isFile = S_ISREG(st.st_mode);
            }
            if (folders ? isFolder : isFile)
                entries.push_back(std::move(entry));
        }
        std::sort(entries.begin(), entries.end(),
                  [](const auto& a, const auto& b) { return NameBefore(a.name, b.name); });
        return entries;
    }

    int Refusal(const Path& file) { return WriteRefusalOf(Find(file)); }

    void EnsureRoomFor(const Path& file, std::uint64_t bytes)
    {
        Entry& e = Find(file);
        if (!m_writes.HasRoom(e, HeldSize(e) + bytes, e.heldBytes))
            Raise(61);
    }

    void DropParsed() { m_parsed.DropAll(); }

private:
    // Drops what is known of paths that nothing holds, between actions.
    void Prune()
    {
        if (m_depth == 0)
            m_resolver.Prune(m_parsed.Reading());
    }

    void NewLook()
    {
        m_resolver.NewLook();
        // The allocator keeps what an action freed for itself: after a compile's output or
        // an import the process would stay that much bigger for the rest of its run.
        m_freed += m_parsed.TakeFreed();
        if (m_freed >= kTrimAfter) {
            m_freed = 0;
            ReleaseFreedMemory();
        }
    }

    void Hold(Entry& e, Held kind)
    {
        switch (m_writes.Hold(e, kind)) {
        case HeldNames::NewFile:
            m_resolver.NameHeldNew(e);
            [[fallthrough]];
        case HeldNames::Moved:
            m_resolver.NamesMoved();
            break;
        case HeldNames::Same:
            break;
        }
    }

    void Unhold(Entry& e)
    {
        if (!m_writes.Unhold(e))
            return;
        m_resolver.UnnameHeld(e);
        m_resolver.NamesMoved();
    }

    void Discard()
    {
        m_freed += m_writes.Discard();
        m_resolver.UnnameAllHeld();
        m_resolver.NamesMoved();
    }

    void ForgetBelow(const std::string& native)
    {
        detail::ForgetListing(native);
        for (Entry* e : m_resolver.AtOrBelow(native)) {
            e->checked = 0;
            m_parsed.Drop(*e);
        }
        m_resolver.NamesMoved();
        NewLook();
    }

    void CommitOrRaise(bool naming)
    {
        const CommitResult result = Commit();
        if (result.end == CommitEnd::Done)
            return;
        const int number = result.end == CommitEnd::Stale ? 75 : result.error;
        if (!naming || result.native.empty())
            Raise(number);
        throw RunTimeError(number, ErrorDescription(number) + " (" + result.native + ")");
    }

    // ---- the commit ----

    // A planned write of the commit, with the entry it is made from.
    struct Write : PlannedWrite {
        Entry* e = nullptr;
    };

    CommitResult Commit()
    {
        if (m_writes.Entries().empty())
            return {};
        CommitResult result;
        for (int attempt = 0; attempt < kRedoAttempts; ++attempt) {
            result = CommitOnce();
            if (result.end != CommitEnd::Retry)
                break;
            result = {CommitEnd::Failed, 75, result.native};
        }
        Finish(result.end == CommitEnd::Done);
        return result;
    }

    CommitResult CommitOnce()
    {
        CommitResult result;
        if (m_writes.Entries().empty())
            return result;
        // Past the file-size limit a write fails with EFBIG instead of killing the program;
        // set again here, as another part of the program may have put the signal back.
        std::signal(SIGXFSZ, SIG_IGN);
        std::vector<Write> writes;
        writes.reserve(m_writes.Entries().size());
        try {
            result = Plan(writes);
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
        const bool needed = moves.size() >= 2 || (!m_lone && !moves.empty());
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
                result = Stage(writes, needed, record.Made());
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
            result = ApplyWrites(planned, record, m_lone, kept);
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
    CommitResult Plan(std::vector<Write>& writes)
    {
        for (Entry* e : m_writes.Entries()) {
            e->checked = 0;
            m_resolver.Check(*e);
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
                    e->checked = 0;
                    m_resolver.Check(*e);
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
    CommitResult Stage(std::vector<Write>& writes, bool undoable, bool recorded)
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
            e.checked = 0;
            m_resolver.Check(e);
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
            if (err != EPERM && err != EACCES && err != ENOTSUP && err != EOPNOTSUPP &&
                err != EMLINK && err != ENOSYS && err != EXDEV)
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
    bool Replaceable(const Entry& e) const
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
                err = detail::WritePieces(fd,
                                          [&e](const auto& take) { e.document->EachPiece(take); });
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

    void Finish(bool landed)
    {
        std::set<std::string> folders;
        // A document that landed is known byte for byte: it is kept parsed, so that the next
        // read of it compares the file instead of reading and parsing it anew.
        struct Known {
            Entry* e;
            std::unique_ptr<HeldDocument> document;
            Parser parse;
        };
        std::vector<Known> known;
        for (Entry* e : m_writes.Entries()) {
            folders.insert(ParentOf(e->native));
            if (!landed)
                continue;
            m_parsed.Drop(*e);
            // One bigger than the budget would only push every other file out.
            if (e->held == Held::Document && e->documentParser &&
                e->document->Size() <= m_parsed.Budget())
                known.push_back({e, std::move(e->document), std::move(e->documentParser)});
        }
        for (const std::string& folder : folders)
            detail::ForgetListing(Join(folder, ""));
        Discard(); // the held texts go first: the documents' bytes are made whole next
        for (auto& [e, document, parse] : known) {
            struct stat st;
            if (::stat(e->native.c_str(), &st) != 0 || !S_ISREG(st.st_mode) ||
                static_cast<std::uint64_t>(st.st_size) != document->Size())
                continue;
            std::shared_ptr<const ParsedFile> parsed = parse(document->TakeContent());
            document.reset();
            m_parsed.Remember(*e, std::move(parsed), FileVersion::Of(st), m_resolver.Look());
        }
    }

    // Marks the calls made while it lives as a call outside an action, whose commit of one
    // file needs no record; the mark before it comes back however the call ends.
    class LoneCall {
    public:
        explicit LoneCall(bool& flag)
            : m_flag(flag)
            , m_was(flag)
        {
            flag = true;
        }
        ~LoneCall() { m_flag = m_was; }
        LoneCall(const LoneCall&) = delete;
        LoneCall& operator=(const LoneCall&) = delete;

    private:
        bool& m_flag;
        bool m_was;
    };

    bool m_lone = false; // the commit of a call outside an action

    int m_depth = 0;
    std::vector<int> m_suspended;
    bool m_enabled = true;

    HeldWrites m_writes;

    Resolver m_resolver;
    ParseCache m_parsed;
    std::uint64_t m_freed = 0; // what held and parsed files gave up since the last trim
};

Store& TheStore()
{
    static Store store;
    return store;
}

} // namespace

// ---- files.h ---------------------------------------------------------------------------

bool Resolve(const Path& path, std::string& native, struct stat* info)
{
    Store& store = TheStore();
    return store.Alone([&] {
        Entry& e = store.Find(path);
        native = e.native;
        if (e.held != Held::None) {
            if (info) {
                *info = {};
                info->st_mode = S_IFREG | 0644;
                info->st_size = static_cast<off_t>(VersionSeen(e).size);
            }
            return e.held != Held::Delete;
        }
        if (!e.onDisk)
            return false;
        if (info && ::stat(e.native.c_str(), info) != 0)
            return false;
        return true;
    });
}

std::string Resolve(const Path& path)
{
    std::string native;
    Resolve(path, native);
    return native;
}

bool FileExists(const Path& path)
{
    Store& store = TheStore();
    return store.Alone([&] { return SeenRegular(store.Find(path)); });
}

bool FolderExists(const Path& path)
{
    Store& store = TheStore();
    return store.Alone([&] {
        const Entry& e = store.Find(path);
        return e.held == Held::None && e.onDisk && e.folder;
    });
}

std::string ReadFile(const Path& path)
{
    Store& store = TheStore();
    return store.Alone([&] {
        Entry& e = store.Find(path);
        if (e.held == Held::None && e.onDisk && e.folder)
            Raise(75);
        return BytesSeen(e);
    });
}

void WriteFile(const Path& path, std::string content)
{
    Store& store = TheStore();
    store.WritesIn(path.base());
    store.Alone([&] { store.WriteText(path, std::move(content)); });
}

FileVersion VersionOf(const Path& path)
{
    Store& store = TheStore();
    return store.Alone([&] { return VersionSeen(store.Find(path)); });
}

bool WriteFileIfUnchanged(const Path& path, std::string_view content, const FileVersion& expected)
{
    Store& store = TheStore();
    store.WritesIn(path.base());
    if (!store.Open())
        return store.AloneIfUnchanged(path, content, expected);
    Entry& e = store.Find(path);
    if (!(VersionSeen(e) == expected))
        return false;
    store.WriteText(path, std::string(content));
    return true;
}

int WriteRefusal(const Path& file)
{
    Store& store = TheStore();
    return store.Alone([&] { return store.Refusal(file); });
}

void EnsureRoom(const Path& file, std::uint64_t bytes)
{
    Store& store = TheStore();
    store.Alone([&] { store.EnsureRoomFor(file, bytes); });
}

void AppendFile(const Path& path, std::string_view content)
{
    Store& store = TheStore();
    store.WritesIn(path.base());
    store.Alone([&] { store.Append(path, content); });
}

void CreateFolder(const Path& path)
{
    Store& store = TheStore();
    store.Alone([&] { store.MakeFolder(path); });
}

void DeleteFile(const Path& path)
{
    Store& store = TheStore();
    store.WritesIn(path.base());
    store.Alone([&] { store.Delete(path); });
}

void DeleteFolderTree(const Path& path)
{
    Store& store = TheStore();
    store.Alone([&] { store.DeleteTree(path); });
}

std::vector<detail::NamedEntry> ListFolderEntries(const Path& folder)
{
    Store& store = TheStore();
    return store.Alone([&] { return store.List(folder, true); });
}

std::vector<detail::NamedEntry> ListFileEntries(const Path& folder)
{
    Store& store = TheStore();
    return store.Alone([&] { return store.List(folder, false); });
}

namespace {

std::vector<std::string> NamesOf(std::vector<detail::NamedEntry> entries)
{
    std::vector<std::string> names;
    names.reserve(entries.size());
    for (detail::NamedEntry& entry : entries)
        names.push_back(std::move(entry.name));
    return names;
}

} // namespace

std::vector<std::string> ListFolders(const Path& folder)
{
    return NamesOf(ListFolderEntries(folder));
}

std::vector<std::string> ListFiles(const Path& folder)
{
    return NamesOf(ListFileEntries(folder));
}

void BeginAction()
{
    TheStore().Begin();
}

void EndAction()
{
    TheStore().End();
}

void SuspendAction()
{
    TheStore().Suspend();
}

void ResumeAction()
{
    TheStore().Resume();
}

void SetHoldingEnabled(bool enabled)
{
    TheStore().SetEnabled(enabled);
}

bool HoldingEnabled()
{
    return TheStore().Enabled();
}

void SetParsedBudget(std::size_t bytes)
{
    TheStore().SetBudget(bytes);
}

std::vector<LeftRecord> RecoverInterruptedCommits(const Path& folder)
{
    std::vector<LeftRecord> left = RecoverBelow(folder.base());
    TheStore().DropParsed();
    return left;
}

// ---- store.h ---------------------------------------------------------------------------

DocumentSight SeeDocument(const Path& file, const Parser& parse)
{
    Store& store = TheStore();
    return store.Alone([&] { return store.See(file, parse); });
}

int EditDocument(const Path& file, const Parser& parse, const DocumentMaker& make,
                 std::uint64_t growth, const DocumentKeeps& keeps,
                 const std::function<void(HeldDocument&)>& edit)
{
    Store& store = TheStore();
    store.WritesIn(file.base());
    try {
        return store.Alone([&] { return store.Edit(file, parse, make, growth, keeps, edit); });
    } catch (const RunTimeError& e) {
        return e.number();
    }
}

} // namespace platform::files
