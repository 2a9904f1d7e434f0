#pragma once

#include <cstdint>
#include <vector>

#include "commit.h"
#include "entries.h"

// Internal to the file layer: the first half of a commit, from the writes an action holds to
// the moves that `ApplyWrites` (commit.h) makes. It plans every write (a rename of a
// temporary file, a delete, or a write in place), brings each held document onto the disk's
// newest version, makes the record, stages the temporary files and second names and flushes
// them. It keeps nothing between commits: a plan is made from the entries as the disk holds
// them when the commit starts, and is stale as soon as it ends.
namespace platform::files::detail {

// How many times the edits of a held document are made again on a newer version saved by
// another program meanwhile before the commit gives up.
constexpr int kRedoAttempts = 8;

// Plans, stages and applies once the writes `held` (in order of holding) in look `look`;
// `lone` for a call outside an action, whose commit of one file needs no record. Retry when
// a document must be edited again on a newer version.
CommitResult CommitOnce(const std::vector<Entry*>& held, bool lone, std::uint64_t look);

} // namespace platform::files::detail
