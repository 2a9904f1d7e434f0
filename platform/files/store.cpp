#include "store.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <ftw.h>
#include <set>
#include <unistd.h>
#include <unordered_set>

#include "commit.h"
#include "commit_plan.h"
#include "commit_steps.h"
#include "entries.h"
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
#include "resolver.h"

namespace platform::files {

// Paths, the commit's steps, its record and what it asks of native paths.
using namespace detail;

namespace {

// The bytes of held and parsed files given up from which the end of an action hands the
// freed memory back to the system.
constexpr std::uint64_t kTrimAfter = std::uint64_t(64) << 20;

// The facade: the action's lifetime (begin, end, suspend, resume, or a call outside one,
// committed before it returns) and the calls of files.h and store.h, each made of the
// resolver, the parse cache, the held writes and the commit. Of its own it keeps how deep
// the running action is and whether the call being made is a lone one; every action, and
// every call outside one, is a new look at the disk.
class Store {
public:
    // ---- the action ----

    bool Open() const { return m_depth > 0 && m_enabled; }

    void Begin()
    {
        if (m_depth++ != 0)
            return;
        // An earlier failure of this program left records for the start: what they ask is
        // tried again before the action reads the files they name.
        if (HasKeptRecords()) {
            SettleKeptRecords({});
            DropParsed();
        }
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

    void SetBudget(std::size_t bytes) { m_parsed.SetBudget(bytes, m_resolver.Look()); }
    std::size_t Budget() const { return m_parsed.Budget(); }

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
             const LeavesBytesAsTheyAre& leavesBytesAsTheyAre,
             const std::function<void(HeldDocument&)>& edit)
    {
        Entry& e = Find(file);
        if (e.held != Held::Document) {
            if (const int err = RefusalOf(e))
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
                if (leavesBytesAsTheyAre && leavesBytesAsTheyAre(nullptr, current.get()))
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
        } else if (leavesBytesAsTheyAre && leavesBytesAsTheyAre(e.document.get(), nullptr)) {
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
            if (const int err = RefusalOf(e))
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
        if (const int err = RefusalOf(e))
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
        m_folders.Forget();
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

    int Refusal(const Path& file) { return RefusalOf(Find(file)); }

    // A new file found writable once in a look is not looked at again when it is written,
    // and the folder's own part is found once for all its new files.
    int RefusalOf(Entry& e)
    {
        const bool made = e.held == Held::None && !e.onDisk;
        if (made && e.writable == m_resolver.Look())
            return 0;
        const int err = WriteRefusalOf(e, m_folders);
        if (made && err == 0)
            e.writable = m_resolver.Look();
        return err;
    }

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
        m_folders.Forget();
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
            break;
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

    CommitResult Commit()
    {
        if (m_writes.Entries().empty())
            return {};
        CommitResult result;
        for (int attempt = 0; attempt < kRedoAttempts; ++attempt) {
            result = CommitOnce(m_writes.Entries(), m_lone, m_resolver.Look());
            if (result.end != CommitEnd::Retry)
                break;
            result = {CommitEnd::Failed, 75, result.native};
        }
        Finish(result.end == CommitEnd::Done);
        return result;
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
    FolderChecks m_folders; // this look's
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

void SetParsedBudget(std::size_t bytes)
{
    TheStore().SetBudget(bytes);
}

std::size_t ParsedBudget()
{
    return TheStore().Budget();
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
                 std::uint64_t growth, const LeavesBytesAsTheyAre& leavesBytesAsTheyAre,
                 const std::function<void(HeldDocument&)>& edit)
{
    Store& store = TheStore();
    store.WritesIn(file.base());
    try {
        return store.Alone(
            [&] { return store.Edit(file, parse, make, growth, leavesBytesAsTheyAre, edit); });
    } catch (const RunTimeError& e) {
        return e.number();
    }
}

} // namespace platform::files
