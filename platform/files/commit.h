#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "files.h"

// Internal to the file layer: the commit of an action's writes, its intent record, and the
// recovery that a start runs after a kill. The store plans the writes and stages their new
// bytes; what is written here keeps these promises, each of which a test breaks on purpose:
//
//  (1) No target changes before its new bytes and the record naming every change are
//      durable: temporary files and second names flushed with their folders, then the
//      record's closing line flushed with its folder, then the first rename.
//  (2) Every replaced or deleted target keeps its old bytes reachable until the record is
//      removed: under its own name, or under its hidden second name (a hard link, or where
//      the file system has none, the old file renamed there).
//  (3) A failure before the record is removed restores every target. A restore or a
//      completion that cannot finish keeps the record and every hidden file it still
//      needs, and names the files it left; the next start tries again, and so does each
//      later action of the same program before it reads, and a file such a record still
//      names is not written until it is whole: a start never puts back over a later action.
//  (4) A record is acted on only by the folder it lies in, and only on the names it would
//      itself have made: every target relative to that folder, without "..", inside it
//      after resolving its folders, its temporary and second names exactly the hidden names
//      beside it. A record that is not a regular file, has a form this build does not know,
//      or names anything else is left as it is, and the start is told.
//  (5) At most one live owner per record: a commit's record is made new under a name of its
//      own and locked (an advisory lock the system drops when the process dies) until it is
//      removed, or for the rest of the program's life when it is kept; a start recovers
//      only records whose lock it can take.
//
// The states of a record, as its bytes tell them:
//   Listed   - the list of moves without its closing line (or cut in it): nothing moved yet;
//              a recovery removes the temporary files and second names.
//   Whole    - the closing line matches the list: the moves are being made; a recovery
//              completes them.
//   Undoing  - the undo mark follows: the commit failed and was being put back; a recovery
//              undoes every move.
//   Finished - the finished mark follows: every move landed, but a hidden name could not be
//              removed; a recovery removes the hidden names only.
// A record is removed once its moves are whole or undone and its hidden names are gone.
namespace platform::files::detail {

// The records of commits are named from this; each commit adds a name of its own.
constexpr std::string_view kRecordPrefix = ".quorvel-commit";
constexpr std::string_view kRecordStart = "QVC2\n";
constexpr std::string_view kUndoMark = "U\n";
constexpr std::string_view kFinishedMark = "F\n";
// The hidden names beside a target: its new content, and its old file kept for an undo.
constexpr const char* kNewEnding = ".qv~new";
constexpr const char* kOldEnding = ".qv~old";

std::string Hex(std::uint64_t value);
std::uint64_t HashOf(std::string_view text);
// The hidden name beside a target with `ending`.
std::string HiddenName(const std::string& name, const std::string& ending);

enum class Op : char { Replace = 'R', Create = 'N', Remove = 'D' };

// One change of a commit, by native paths.
struct Move {
    Op op;
    std::string target;
    std::string temp;   // Replace, Create
    std::string backup; // Replace, Remove; empty when the old file is not kept
};

// The record's list of moves, each path relative to `folder`, and the closing line that
// makes it whole. Every target must lie below `folder`.
std::string RecordList(const std::string& folder, const std::vector<Move>& moves);
std::string RecordClose(std::string_view list);

enum class RecordState { Listed, Whole, Undoing, Finished };
enum class RecordForm { Known, Foreign, Empty };
// What the record `text` in `folder` asks, with its paths made native again; `Foreign`
// when this build does not know its form, `Empty` when it was cut before it held anything.
RecordForm ParseRecord(const std::string& folder, const std::string& text, std::vector<Move>& moves,
                       RecordState& state);
// Whether every move is one the record's folder may hold (invariant 4); `why` names the
// first one that is not.
bool MovesBelong(const std::string& folder, const std::vector<Move>& moves, std::string& why);

// The record of one commit, owned by this process from its making to its removal.
class Record {
public:
    Record() = default;
    Record(const Record&) = delete;
    Record& operator=(const Record&) = delete;
    ~Record();

    // Makes a new record in `folder`, locked, holding `list`: 0, or the errno.
    int Make(const std::string& folder, std::string_view list);
    bool Made() const { return m_fd >= 0; }
    const std::string& Folder() const { return m_folder; }
    const std::string& Native() const { return m_native; }
    // Adds `text`; with `flush`, flushed with its folder: 0, or the errno.
    int Append(std::string_view text, bool flush);
    // The end of a commit: the record goes. Its folder is flushed by the next commit there;
    // a record that outlives a power cut asks again for what is whole already.
    void Remove();
    // Leaves the record for the next start; its lock is held until the program ends.
    void LeaveForNextStart();

private:
    int m_fd = -1;
    std::string m_folder;
    std::string m_native;
};

// How a commit ended: Stale when a file it may only make or keep was changed by another
// program meanwhile, Retry when a document must be edited again on a newer version.
enum class CommitEnd { Done, Stale, Failed, Retry };

struct CommitResult {
    CommitEnd end = CommitEnd::Done;
    int error = 0;      // the program's error number
    std::string native; // the file (or files) it concerns
};

// One write of a commit as its moves see it, planned and staged by the store.
struct PlannedWrite {
    Op op = Op::Replace;
    std::string target;
    bool mustMatch = false; // a lone versioned write: a name taken meanwhile makes it Stale
    bool inPlace = false;   // written over its own bytes (the caller may not replace it)
    bool append = false;    // in place: only what is added
    std::string content;    // in place only
    std::string temp;
    std::string backup;
    bool staged = false;   // the temporary file exists
    bool linked = false;   // the second name is a hard link of the target
    bool moved = false;    // the target changed
    bool byRename = false; // no hard links: the old file goes to its second name by a rename
    bool backedUp = false; // so it went
};

// Makes the moves of a staged commit whose record is whole (or of a lone write without
// one), then the writes in place. A failure puts back every move made and every file
// written in place; what cannot be put back leaves the record for the next start (`kept`),
// and the result names those files. On success the second names go, then the record.
CommitResult ApplyWrites(const std::vector<PlannedWrite*>& writes, Record& record, bool lone,
                         bool& kept);

// The checked steps of a completion and an undo: each returns the targets it could not
// bring to their state (empty when all is done), and flushes the folders it changed.
// Puts back what the moves changed: each old file under its name again, each new one gone.
std::vector<std::string> UndoMoves(const std::vector<Move>& moves);
// Makes the moves of a whole record, as far as a kill left them undone.
std::vector<std::string> CompleteMoves(const std::vector<Move>& moves);
// Removes the hidden names of the moves that are still there.
std::vector<std::string> RemoveLeftovers(const std::vector<Move>& moves);

// Before a commit of this program that writes `targets`: tries again what each record this
// program kept asks, and lets go of those it finishes. A file that a record still not whole
// names is not written (75 naming it): the next start would put it back over the new bytes.
CommitResult SettleKeptRecords(const std::vector<std::string>& targets);
bool HasKeptRecords();

// Recovers every record in `folder` and the folders below it whose owner is gone.
std::vector<LeftRecord> RecoverBelow(const std::string& folder);

} // namespace platform::files::detail
