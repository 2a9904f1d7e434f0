#include "commit.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <optional>
#include <set>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "commit_steps.h"
#include "descriptor_io.h"
#include "native_file.h"
#include "native_path.h"
#include "platform/errors/run_time_error.h"
#include "replace.h"

namespace platform::files::detail {

std::string Hex(std::uint64_t value)
{
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(value));
    return hex;
}

std::uint64_t HashOf(std::string_view text)
{
    std::uint64_t hash = 14695981039346656037ull; // FNV-1a
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

std::string HiddenName(const std::string& name, const std::string& ending)
{
    if (1 + name.size() + ending.size() <= NAME_MAX)
        return "." + name + ending;
    return "." + Hex(HashOf(name)) + ending;
}

namespace {

// The form before this one named absolute paths.
constexpr std::string_view kFormerStart = "QVC1\n";

void PutField(std::string& out, const std::string& field)
{
    out.append(field).push_back('\0');
}

// `native` relative to `folder`, which must hold it; "" stays "".
std::string Relative(const std::string& folder, const std::string& native)
{
    if (native.empty())
        return native;
    const std::string prefix = Join(folder, "");
    return native.compare(0, prefix.size(), prefix) == 0 ? native.substr(prefix.size()) : native;
}

bool Contains(const std::string& folder, const std::string& native)
{
    const std::string prefix = Join(folder, "");
    return native == folder || native.compare(0, prefix.size(), prefix) == 0;
}

// The folder `native` lies in with every link resolved; "" when it cannot be resolved.
std::string RealFolderOf(const std::string& native)
{
    char real[PATH_MAX];
    return ::realpath(ParentOf(native).c_str(), real) ? std::string(real) : std::string();
}

bool PlainRelative(const std::string& path)
{
    if (path.empty() || path[0] == '/')
        return false;
    std::size_t at = 0;
    while (at <= path.size()) {
        std::size_t end = path.find('/', at);
        if (end == std::string::npos)
            end = path.size();
        const std::string_view part(path.data() + at, end - at);
        if (part.empty() || part == "." || part == "..")
            return false;
        at = end + 1;
    }
    return true;
}

} // namespace

std::string RecordList(const std::string& folder, const std::vector<Move>& moves)
{
    std::string out(kRecordStart);
    for (const Move& m : moves) {
        out.push_back(static_cast<char>(m.op));
        PutField(out, Relative(folder, m.target));
        PutField(out, Relative(folder, m.temp));
        PutField(out, Relative(folder, m.backup));
    }
    return out;
}

std::string RecordClose(std::string_view list)
{
    return "C" + Hex(HashOf(list)) + "\n";
}

RecordForm ParseRecord(const std::string& folder, const std::string& text, std::vector<Move>& moves,
                       RecordState& state)
{
    // A kill between the making of a record and its first bytes leaves part of its start.
    if (text.size() < kRecordStart.size() && kRecordStart.compare(0, text.size(), text) == 0)
        return RecordForm::Empty;
    const bool former = text.compare(0, kFormerStart.size(), kFormerStart) == 0;
    if (!former && text.compare(0, kRecordStart.size(), kRecordStart) != 0)
        return RecordForm::Foreign;
    std::size_t at = kRecordStart.size();
    const auto field = [&](std::string& out) {
        const std::size_t end = text.find('\0', at);
        if (end == std::string::npos)
            return false;
        out = text.substr(at, end - at);
        at = end + 1;
        // The former form's absolute paths are checked as written: one outside the folder
        // stays outside.
        if (former && !out.empty() && Contains(folder, out) && out != folder)
            out = Relative(folder, out);
        if (!out.empty() && out[0] != '/')
            out = Join(folder, out);
        else if (!out.empty() && !former)
            out = "\x01" + out; // an absolute path in this form: never inside
        return true;
    };
    state = RecordState::Listed;
    while (at < text.size()) {
        const char op = text[at];
        if (op == 'C') {
            const std::string close = RecordClose(std::string_view(text).substr(0, at));
            if (text.compare(at, close.size(), close) != 0)
                return RecordForm::Known; // cut short before it was whole
            state = RecordState::Whole;
            const std::size_t mark = at + close.size();
            if (text.compare(mark, kUndoMark.size(), kUndoMark) == 0)
                state = RecordState::Undoing;
            else if (text.compare(mark, kFinishedMark.size(), kFinishedMark) == 0)
                state = RecordState::Finished;
            return RecordForm::Known;
        }
        if (op != 'R' && op != 'N' && op != 'D')
            return RecordForm::Known;
        ++at;
        Move m{static_cast<Op>(op), {}, {}, {}};
        if (!field(m.target) || !field(m.temp) || !field(m.backup))
            return RecordForm::Known;
        moves.push_back(std::move(m));
    }
    return RecordForm::Known;
}

bool MovesBelong(const std::string& folder, const std::vector<Move>& moves, std::string& why)
{
    char real[PATH_MAX];
    if (!::realpath(folder.c_str(), real))
        return why = "its folder cannot be resolved", false;
    const std::string realFolder = real;
    const std::string prefix = Join(folder, "");
    for (const Move& m : moves) {
        why = m.target;
        if (m.target.compare(0, prefix.size(), prefix) != 0 ||
            !PlainRelative(m.target.substr(prefix.size())))
            return false;
        const std::string beside = ParentOf(m.target);
        const std::string name = BaseNameOf(m.target);
        const bool wantsTemp = m.op != Op::Remove;
        const bool mayBackup = m.op != Op::Create;
        if (m.temp != (wantsTemp ? Join(beside, HiddenName(name, kNewEnding)) : std::string()))
            return false;
        if (!m.backup.empty() &&
            (!mayBackup || m.backup != Join(beside, HiddenName(name, kOldEnding))))
            return false;
        // Its folders resolved, the target must still be inside: a link to elsewhere is not.
        const std::string realBeside = RealFolderOf(m.target);
        if (realBeside.empty() ? Exists(beside) : !Contains(realFolder, realBeside))
            return false;
    }
    why.clear();
    return true;
}

// ---- the record of a commit ------------------------------------------------------------

Record::~Record()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

int Record::Make(const std::string& folder, std::string_view list)
{
    if (const int err =
            InjectedFailure(fault::Step::WriteRecord, Join(folder, std::string(kRecordPrefix))))
        return err;
    static unsigned serial = 0;
    for (int attempt = 0;; ++attempt) {
        char name[64];
        std::snprintf(name, sizeof name, "%.*s.%ld.%u", static_cast<int>(kRecordPrefix.size()),
                      kRecordPrefix.data(), static_cast<long>(::getpid()), ++serial);
        const std::string native = Join(folder, name);
        const int fd =
            ::open(native.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST && attempt < 64)
                continue; // left by an earlier process of the same number
            return errno;
        }
        // Nobody else can know the name yet: the lock is there before anyone looks.
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int err = errno;
            ::close(fd);
            ::unlink(native.c_str());
            return err;
        }
        m_fd = fd;
        m_folder = folder;
        m_native = native;
        return WriteAll(fd, list);
    }
}

int Record::Append(std::string_view text, bool flush)
{
    if (const int err = InjectedFailure(fault::Step::WriteRecord, m_native))
        return err;
    int err = WriteAll(m_fd, text);
    if (err == 0 && flush && (err = InjectedFailure(fault::Step::FlushRecord, m_native)) == 0 &&
        ::fsync(m_fd) != 0)
        err = errno;
    if (err == 0 && flush)
        err = FlushFolder(m_folder);
    return err;
}

void Record::Remove()
{
    if (m_fd < 0)
        return;
    InjectedFailure(fault::Step::RemoveRecord, m_native);
    // Removed while still locked: a start that opened it meanwhile finds the name gone.
    ::unlink(m_native.c_str());
    ::close(m_fd);
    m_fd = -1;
}

namespace {

// The records this program kept for the next start, each still locked through its descriptor.
struct KeptRecord {
    int fd;
    std::string folder;
    std::string native;
};
std::vector<KeptRecord>& KeptRecords()
{
    static std::vector<KeptRecord> kept;
    return kept;
}

} // namespace

void Record::LeaveForNextStart()
{
    // Not closed: the lock holds until the program ends, or until a later commit of this
    // program finishes what the record asks.
    KeptRecords().push_back({m_fd, m_folder, m_native});
    m_fd = -1;
}

// ---- the checked steps -----------------------------------------------------------------

namespace {

// 0 when `native` is gone (or was never there), else the errno.
int Gone(const std::string& native)
{
    return ::unlink(native.c_str()) == 0 || errno == ENOENT ? 0 : errno;
}

// The steps of a completion or an undo, each watched as a commit's own: 0, or the errno.
int Renamed(const std::string& from, const std::string& target)
{
    if (const int err = InjectedFailure(fault::Step::Rename, target))
        return err;
    return ::rename(from.c_str(), target.c_str()) == 0 ? 0 : errno;
}

int Deleted(const std::string& target)
{
    if (const int err = InjectedFailure(fault::Step::Delete, target))
        return err;
    return Gone(target);
}

void FlushAll(const std::set<std::string>& folders, std::vector<std::string>& failed)
{
    for (const std::string& folder : folders) {
        if (FlushFolder(folder) != 0)
            failed.push_back(folder);
    }
}

} // namespace

std::vector<std::string> UndoMoves(const std::vector<Move>& moves)
{
    std::vector<std::string> failed;
    std::set<std::string> folders;
    for (auto it = moves.rbegin(); it != moves.rend(); ++it) {
        const Move& m = *it;
        folders.insert(ParentOf(m.target));
        int err = 0;
        if (m.op == Op::Create) {
            if (!Exists(m.temp) && Exists(m.target))
                err = Deleted(m.target);
        } else if (!m.backup.empty() && Exists(m.backup)) {
            if (SameFile(m.backup, m.target))
                continue; // never replaced: the second name is a leftover
            err = Renamed(m.backup, m.target);
        }
        if (err != 0)
            failed.push_back(m.target);
    }
    FlushAll(folders, failed);
    return failed;
}

std::vector<std::string> CompleteMoves(const std::vector<Move>& moves)
{
    std::vector<std::string> failed;
    std::set<std::string> folders;
    for (const Move& m : moves) {
        folders.insert(ParentOf(m.target));
        int err = 0;
        if (m.op == Op::Remove) {
            // The old file is gone from its name once its second name is all that holds it;
            // without a second name (none could be made), the delete itself was cut short.
            const bool kept = !m.backup.empty() && Exists(m.backup);
            if (Exists(m.target) && (kept ? SameFile(m.backup, m.target) : true))
                err = Deleted(m.target);
        } else if (Exists(m.temp)) {
            err = Renamed(m.temp, m.target);
        }
        if (err != 0)
            failed.push_back(m.target);
    }
    FlushAll(folders, failed);
    return failed;
}

std::vector<std::string> RemoveLeftovers(const std::vector<Move>& moves)
{
    std::vector<std::string> failed;
    std::set<std::string> folders;
    for (const Move& m : moves) {
        for (const std::string* hidden : {&m.temp, &m.backup}) {
            if (hidden->empty() || !Exists(*hidden))
                continue;
            if (Gone(*hidden) == 0)
                folders.insert(ParentOf(*hidden));
            else
                failed.push_back(m.target);
        }
    }
    FlushAll(folders, failed);
    return failed;
}

// ---- the moves of a commit -------------------------------------------------------------

namespace {

int Rename(const std::string& temp, const std::string& target)
{
    return ::rename(temp.c_str(), target.c_str()) == 0 ? 0 : errno;
}

// Takes the name only while nothing is there (a link whose target is gone counts as
// nothing); a file that another program made meanwhile is never replaced.
int Create(const std::string& temp, const std::string& target)
{
    if (::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    int err = errno;
    if (err == EINVAL || err == ENOSYS || err == EOPNOTSUPP) {
        if (::link(temp.c_str(), target.c_str()) == 0) {
            ::unlink(temp.c_str());
            return 0;
        }
        err = errno;
        // Neither a rename that refuses to replace nor hard links (FAT): a look first,
        // then the rename.
        struct stat st;
        if ((err == EPERM || err == ENOTSUP || err == EOPNOTSUPP || err == ENOSYS) &&
            ::lstat(target.c_str(), &st) != 0 && errno == ENOENT)
            return Rename(temp, target);
    }
    struct stat st;
    if (err == EEXIST && ::lstat(target.c_str(), &st) == 0 && S_ISLNK(st.st_mode) &&
        ::stat(target.c_str(), &st) != 0)
        return Rename(temp, target);
    return err;
}

int InPlace(PlannedWrite& w)
{
    if (const int err = InjectedFailure(fault::Step::WriteInPlace, w.target))
        return err;
    if (w.append) {
        const int fd = ::open(w.target.c_str(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            return errno;
        struct stat before;
        int err = ::fstat(fd, &before) == 0 ? 0 : errno;
        if (err == 0)
            err = detail::WriteAll(fd, w.content);
        if (err != 0)
            (void)::ftruncate(fd, before.st_size); // a cut entry would run into the next
        if (::close(fd) != 0 && err == 0)
            err = errno;
        return err;
    }
    try {
        detail::WriteInPlace(w.target, w.content);
    } catch (const RunTimeError& e) {
        return e.number() == 61 ? ENOSPC : e.number() == 57 ? EIO : EACCES;
    }
    return 0;
}

} // namespace

CommitResult ApplyWrites(const std::vector<PlannedWrite*>& writes, Record& record, bool lone,
                         bool& kept)
{
    CommitResult result;
    const bool recorded = record.Made();
    for (PlannedWrite* each : writes) {
        PlannedWrite& w = *each;
        if (w.inPlace)
            continue;
        const std::string& target = w.target;
        // Without a hard link the old file is kept by moving it to its second name.
        int err = 0;
        if (w.byRename && w.op == Op::Replace &&
            (err = InjectedFailure(fault::Step::Rename, target)) == 0)
            err = Rename(target, w.backup);
        if (err == 0 && w.byRename)
            w.backedUp = true;
        if (err == 0 && w.op == Op::Remove) {
            err = InjectedFailure(fault::Step::Delete, target);
            if (err == 0 && w.byRename)
                err = Rename(target, w.backup);
            else if (err == 0 && ::unlink(target.c_str()) != 0)
                err = errno;
        } else if (err == 0 && (err = InjectedFailure(fault::Step::Rename, target)) == 0) {
            err = w.op == Op::Replace ? Rename(w.temp, target) : Create(w.temp, target);
        }
        if (err != 0) {
            result = {err == EEXIST && w.mustMatch ? CommitEnd::Stale : CommitEnd::Failed,
                      ErrorOf(err, 76), target};
            break;
        }
        w.moved = true;
    }
    std::set<std::string> folders;
    if (result.end == CommitEnd::Done) {
        // A lone delete is made as the original made it, without a flush of its folder;
        // within an action the folder is flushed before the record goes.
        for (const PlannedWrite* each : writes) {
            const PlannedWrite& w = *each;
            if (!w.inPlace && !(lone && w.op == Op::Remove && !recorded))
                folders.insert(ParentOf(w.target));
        }
        for (const std::string& folder : folders) {
            if (const int err = FlushFolder(folder)) {
                result = {CommitEnd::Failed, ErrorOf(err, 76), folder};
                break;
            }
        }
    }
    // Written over their own bytes last, each file's old bytes kept in memory meanwhile:
    // a failure puts the ones written back, and the moves are undone.
    std::vector<std::pair<PlannedWrite*, std::optional<std::string>>> overwritten;
    std::vector<std::string> notBack;
    for (PlannedWrite* each : writes) {
        PlannedWrite& w = *each;
        if (result.end != CommitEnd::Done)
            break;
        if (!w.inPlace)
            continue;
        // A file that cannot be read (written only) cannot be put back: named if it must.
        std::optional<std::string> old(std::in_place);
        if (ReadNative(w.target, *old) != 0)
            old.reset();
        const int err = InPlace(w);
        overwritten.emplace_back(&w, std::move(old));
        if (err != 0)
            result = {CommitEnd::Failed, ErrorOf(err, 76), w.target};
    }
    if (result.end != CommitEnd::Done) {
        for (auto& [w, old] : overwritten) {
            try {
                if (!old)
                    Raise(75);
                detail::WriteInPlace(w->target, *old);
            } catch (const RunTimeError&) {
                notBack.push_back(w->target);
            }
        }
        std::vector<Move> done;
        for (const PlannedWrite* each : writes) {
            const PlannedWrite& w = *each;
            if (w.moved || w.backedUp)
                done.push_back({w.op, w.target, w.temp, w.backup});
        }
        // A record that cannot be marked for the undo still asks for the commit whole:
        // undone now, a kill would let the next start complete a half-undone commit.
        // It stays, and the next start completes it.
        if (recorded && record.Append(kUndoMark, true) != 0) {
            for (const Move& m : done)
                notBack.push_back(m.target);
            if (notBack.empty())
                notBack.push_back(record.Native());
        } else {
            for (std::string& target : UndoMoves(done))
                notBack.push_back(std::move(target));
        }
        for (const std::string& folder : folders)
            FlushFolder(folder);
        if (!notBack.empty()) {
            // What could not be put back stays for the next start, and is named.
            if (recorded) {
                record.LeaveForNextStart();
                kept = true;
            }
            for (const std::string& native : notBack)
                result.native += ", " + native;
        }
        return result;
    }
    // Every move landed: the second names go, then the record.
    bool leftovers = false;
    for (PlannedWrite* each : writes) {
        PlannedWrite& w = *each;
        if (!w.linked && !w.backedUp)
            continue;
        if (::unlink(w.backup.c_str()) == 0 || errno == ENOENT)
            w.linked = w.backedUp = false;
        else
            leftovers = true;
    }
    if (leftovers && recorded && record.Append(kFinishedMark, true) == 0) {
        record.LeaveForNextStart(); // the next start removes what is left
        kept = true;
        return result;
    }
    record.Remove();
    return result;
}

// ---- the recovery ----------------------------------------------------------------------

namespace {

using Why = LeftRecord::Why;

// Does what a record in `state` asks of its moves: the targets it could not finish.
std::vector<std::string> Settle(const std::vector<Move>& moves, RecordState state)
{
    std::vector<std::string> failed;
    if (state == RecordState::Whole)
        failed = CompleteMoves(moves);
    else if (state == RecordState::Undoing)
        failed = UndoMoves(moves);
    if (failed.empty())
        failed = RemoveLeftovers(moves);
    return failed;
}

// Recovers the record `name` in `folder`, or tells why it was left.
void RecoverRecord(const std::string& folder, const std::string& name,
                   std::vector<LeftRecord>& left)
{
    const std::string native = Join(folder, name);
    // Neither a link nor a FIFO is followed or waited on.
    const int fd = ::open(native.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    struct stat st;
    if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        if (fd >= 0 || errno == ELOOP)
            left.push_back({native, Why::NotAFile, {}});
        if (fd >= 0)
            ::close(fd);
        return;
    }
    struct stat now;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::lstat(native.c_str(), &now) != 0 ||
        now.st_ino != st.st_ino || now.st_dev != st.st_dev) {
        ::close(fd); // its owner still runs, or has just removed it
        return;
    }
    std::string text;
    const int readErr = ReadAll(fd, text);
    std::vector<Move> moves;
    RecordState state = RecordState::Listed;
    const RecordForm form =
        readErr != 0 ? RecordForm::Foreign : ParseRecord(folder, text, moves, state);
    std::string why;
    if (form == RecordForm::Foreign) {
        left.push_back({native, Why::Foreign, {}});
    } else if (!MovesBelong(folder, moves, why)) {
        left.push_back({native, Why::Outside, {why}});
    } else {
        const std::vector<std::string> failed = Settle(moves, state);
        if (failed.empty()) {
            ::unlink(native.c_str());
            FlushFolder(folder);
        } else {
            left.push_back({native, Why::Unfinished, failed});
        }
    }
    ::close(fd);
}

void RecoverIn(const std::string& folder, int depth, std::vector<LeftRecord>& left)
{
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    std::vector<std::string> records;
    std::vector<std::string> folders;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name.compare(0, kRecordPrefix.size(), kRecordPrefix) == 0) {
            records.emplace_back(name);
        } else if (name[0] != '.' && depth > 0) {
            bool isFolder = entry->d_type == DT_DIR;
            if (entry->d_type == DT_UNKNOWN) {
                struct stat st;
                const std::string native = Join(folder, std::string(name));
                isFolder = ::lstat(native.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
            }
            if (isFolder)
                folders.emplace_back(name);
        }
    }
    ::closedir(dir);
    for (const std::string& name : records)
        RecoverRecord(folder, name, left);
    for (const std::string& name : folders)
        RecoverIn(Join(folder, name), depth - 1, left);
}

} // namespace

bool HasKeptRecords()
{
    return !KeptRecords().empty();
}

CommitResult SettleKeptRecords(const std::vector<std::string>& targets)
{
    CommitResult result;
    std::vector<KeptRecord>& kept = KeptRecords();
    for (auto it = kept.begin(); it != kept.end();) {
        std::string text;
        std::vector<Move> moves;
        RecordState state = RecordState::Listed;
        std::string why;
        const bool known = ::lseek(it->fd, 0, SEEK_SET) == 0 && ReadAll(it->fd, text) == 0 &&
                           ParseRecord(it->folder, text, moves, state) == RecordForm::Known &&
                           MovesBelong(it->folder, moves, why);
        if (known && Settle(moves, state).empty()) {
            ::unlink(it->native.c_str());
            FlushFolder(it->folder);
            ::close(it->fd);
            it = kept.erase(it);
            continue;
        }
        // Still not whole: a file it names is not changed again before a start mends it.
        for (const Move& m : moves) {
            for (const std::string& target : targets) {
                if (result.end == CommitEnd::Done && target == m.target)
                    result = {CommitEnd::Failed, 75, target};
            }
        }
        ++it;
    }
    return result;
}

std::vector<LeftRecord> RecoverBelow(const std::string& folder)
{
    std::vector<LeftRecord> left;
    RecoverIn(folder, 6, left);
    return left;
}

} // namespace platform::files::detail
