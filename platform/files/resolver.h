#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "entries.h"
#include "path.h"

// Internal to the file layer: the program's paths resolved to native ones without regard to
// case, and the entry of every native path looked at. It keeps the entries by native path,
// the resolutions made in the running look (by the path's spelling), and the new files the
// action holds by folder and case-folded name, so that a held name resolves as it will once
// written. A resolution goes stale at the next look, or when a held name goes or a folder is
// made (`NamesMoved`); a new held name makes stale only the resolutions that met nothing at
// its folder and name, since nothing else consults it. An entry's disk part goes stale at
// the next look.
namespace platform::files::detail {

class Resolver {
public:
    // One look per action, or per call outside one: what the disk held is looked at again.
    std::uint64_t Look() const { return m_look; }
    void NewLook()
    {
        ++m_look;
        m_last = nullptr;
    }
    // A held name went, or a folder was made: resolutions are made again.
    void NamesMoved() { ++m_names; }

    // The entry `path` names, its disk part true for this look. With `remember`, the
    // resolution is kept for the rest of the look.
    Entry& Find(const Path& path, bool remember);
    // Brings the disk part of `e` to this look.
    void Check(Entry& e)
    {
        if (e.checked != m_look)
            LookAgain(e, m_look);
    }

    // The entry of `native` when the action holds something there, else null.
    const Entry* HeldAt(const std::string& native) const;
    // Every entry of `native` and below it.
    std::vector<Entry*> AtOrBelow(const std::string& native);

    // The new file `e` the action holds resolves by its name from now on, until it is
    // unnamed. Only the resolutions that stopped at its folder and name are made again.
    void NameHeldNew(const Entry& e);
    void UnnameHeld(const Entry& e);
    void UnnameAllHeld();

    // Drops the entries of paths that nothing holds: no held write, no parsed bytes, and
    // not `spare`. Called between actions, when no entry is in anyone's hands; the table
    // is walked only when it has doubled since.
    void Prune(const Entry* spare)
    {
        if (m_entries.size() >= m_pruneAt)
            PruneNow(spare);
    }

private:
    struct Memo {
        Entry* entry;
        std::uint64_t names;
    };

    void PruneNow(const Entry* spare);
    Entry& EntryOf(const std::string& native);
    bool IsHeld(const std::string& native) const;
    std::string HeldIgnoringCase(const std::string& folder, const std::string& component) const;
    // `stop` names, for a path that resolves to nothing, the folder and folded component
    // at which its walk met nothing (empty when the walk did not stop there).
    std::string ResolveNative(const Path& path, struct stat& st, bool& found, std::string& stop);
    static std::string StopKey(const std::string& folder, const std::string& component);

    std::uint64_t m_look = 1;
    std::uint64_t m_names = 0; // moves whenever a held name comes or goes

    std::unordered_map<std::string, std::unique_ptr<Entry>> m_entries; // by native path
    static constexpr std::size_t kPruneFrom = 4096;
    std::size_t m_pruneAt = kPruneFrom; // the size of m_entries that is pruned next
    // Held new files by folder and case-folded name.
    std::unordered_map<std::string, std::unordered_map<std::string, std::string>> m_heldNew;

    std::unordered_map<std::string, Memo> m_memo; // by literal path, this look
    // The literal paths in m_memo that resolve to nothing, by where their walk stopped.
    std::unordered_map<std::string, std::vector<std::string>> m_stopped;
    // This look's folders of paths, by their spelling, that are on disk as native ones, and
    // the folders whose listing was checked against the disk.
    std::unordered_map<std::string, std::string> m_parents;
    std::unordered_set<std::string> m_listed;
    std::uint64_t m_memoLook = 0;
    Entry* m_last = nullptr;
    Path m_lastPath;
    std::uint64_t m_lastLook = 0;
    std::uint64_t m_lastNames = 0;
    bool m_lastExact = false; // the last entry's native path is its path's spelling
};

} // namespace platform::files::detail
