#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>

#include "entries.h"

// Internal to the file layer: what a parser made of files' bytes, kept in their entries within
// a byte budget, the least recently used going first. A parsed file is stale when its entry's
// disk version is no longer the one it was made from; a version that could still hide a change
// (stamped in the last moments) is compared byte for byte once per look. The cache keeps
// nothing else: which entries hold parsed bytes, in order of use, and what they take.
namespace platform::files::detail {

class ParseCache {
public:
    // What `parse` makes of the bytes of `e` on disk (looked at in look `look`): the kept
    // one while it is still true, else made now and kept. Null when the file cannot be read.
    std::shared_ptr<const ParsedFile> ParsedOf(Entry& e, const Parser& parse, std::uint64_t look);
    // Keeps `parsed` as what version `version` of `e` holds.
    void Remember(Entry& e, std::shared_ptr<const ParsedFile> parsed, const FileVersion& version,
                  std::uint64_t look);
    void Drop(Entry& e);
    void DropAll();

    void SetBudget(std::size_t bytes, std::uint64_t look);
    std::size_t Budget() const { return m_budget; }
    // The entry whose parsed file was handed out last: its holder may still be reading it.
    const Entry* Reading() const { return m_reading; }
    // The bytes of parsed files given up since the last call.
    std::uint64_t TakeFreed()
    {
        const std::uint64_t freed = m_freed;
        m_freed = 0;
        return freed;
    }

private:
    void Touch(Entry& e, std::uint64_t look);
    void Recharge(Entry& e, std::uint64_t look);
    void Evict(const Entry* keep, std::uint64_t look);

    std::list<Entry*> m_lru; // entries with parsed bytes, most recent first
    std::size_t m_parsedBytes = 0;
    std::size_t m_budget = kParsedBudget;
    Entry* m_reading = nullptr;
    std::uint64_t m_freed = 0;
    // Reads within one look from which a parsed file counts as read again and again, and
    // the last look in which one did.
    static constexpr std::uint32_t kHot = 64;
    std::uint64_t m_hotLook = 0;
};

} // namespace platform::files::detail
