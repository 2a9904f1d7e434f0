#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "entries.h"

// Internal to the file layer: the writes the running action holds, in the order it held them,
// and the room they take on each file system. A held write is kept in its entry (the text,
// with the content of a new file spilled to a file without a name, or the document, or what
// an append adds, or a delete); it lasts until the action ends, when the commit writes it or
// it is discarded. The room is measured once per action and file system, and again only when
// what is held nears what was free: it is stale once other programs write there, which the
// commit's own errors then tell.
namespace platform::files::detail {

// What holding a file changed of the names the action holds.
enum class HeldNames { Same, Moved, NewFile };

class HeldWrites {
public:
    // In order of holding.
    const std::vector<Entry*>& Entries() const { return m_held; }
    // The base folder of the call being made: the record of a commit of what it holds goes
    // there.
    void WritesIn(const std::string& base) { m_recordFolder = base; }

    // Holds `kind` for `e`; a first hold takes the disk's version as the one written over.
    HeldNames Hold(Entry& e, Held kind);
    // The held text of `e` is `content` from now on: the content of a new file is spilled.
    void HoldText(Entry& e, std::string content);
    // What `e` holds now takes `size` bytes.
    void Changed(Entry& e, std::uint64_t size);
    // Forgets what the action holds of `e`; false when it held nothing.
    bool Unhold(Entry& e);
    // Forgets everything held, in one pass: a commit of thousands of files ends here. Returns
    // the bytes given up.
    std::uint64_t Discard();

    // The room for `size` bytes of `e` (rounded to blocks) on its file system, beside what
    // the action holds there already (`e`'s own `counted` bytes excluded; by default all).
    bool HasRoom(Entry& e, std::uint64_t size, std::uint64_t counted = ~std::uint64_t(0));

private:
    struct Room {
        bool measured = false;
        std::uint64_t free = 0;
        std::uint64_t block = 4096;
        std::uint64_t held = 0;
    };

    static void Measure(Room& r, const std::string& where, dev_t device);

    std::vector<Entry*> m_held;
    std::unordered_map<dev_t, Room> m_room;
    std::string m_recordFolder;
};

// What the running look found of the folders new files are made in: whether each is a folder
// and whether this program may make files there. Stale at the next look, or when a folder
// is made.
class FolderChecks {
public:
    struct Found {
        int folder = 0; // 0, or why it is no folder
        int access = 0; // 0, or why no file can be made there
    };
    const Found& Of(const std::string& folder);
    void Forget() { m_found.clear(); }

private:
    std::unordered_map<std::string, Found> m_found;
};

// 0, or the error of a write of `e` that cannot succeed, known now (the folder as `folders`
// found it in this look).
int WriteRefusalOf(const Entry& e, FolderChecks& folders);
// Gives up the held text's bytes, in memory or spilled.
void DropHeldText(Entry& e);

} // namespace platform::files::detail
