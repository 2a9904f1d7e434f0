#include "parse_cache.h"

#include <iterator>
#include <string>

#include "native_file.h"

namespace platform::files::detail {

std::shared_ptr<const ParsedFile> ParseCache::ParsedOf(Entry& e, const Parser& parse,
                                                       std::uint64_t look)
{
    if (m_reading)
        Recharge(*m_reading, look);
    if (e.parsed && e.parsedVersion == e.disk) {
        if (e.parsedSettled || e.parsedChecked == look) {
            Touch(e, look);
            return e.parsed;
        }
    }
    // A version that could still hide a change is compared piece by piece: read whole,
    // a file of tens of megabytes would be met in memory never touched before.
    if (e.parsed && e.parsedVersion == e.disk && NativeHolds(e.native, e.parsed->Bytes())) {
        e.parsedSettled = Settled(e.disk);
        e.parsedChecked = look;
        Touch(e, look);
        return e.parsed;
    }
    std::string bytes;
    if (ReadNative(e.native, bytes) != 0)
        return nullptr;
    std::shared_ptr<const ParsedFile> parsed = parse(std::move(bytes));
    Remember(e, parsed, e.disk, look);
    return parsed;
}

void ParseCache::Remember(Entry& e, std::shared_ptr<const ParsedFile> parsed,
                          const FileVersion& version, std::uint64_t look)
{
    if (m_reading)
        Recharge(*m_reading, look);
    Drop(e);
    if (!parsed || m_budget == 0)
        return;
    e.parsed = std::move(parsed);
    e.parsedVersion = version;
    e.parsedSettled = Settled(version);
    e.parsedChecked = look;
    e.parsedBytes = e.parsed->MemoryBytes();
    m_parsedBytes += e.parsedBytes;
    m_reading = &e;
    m_lru.push_front(&e);
    e.lru = m_lru.begin();
    e.inLru = true;
    Evict(&e, look);
}

void ParseCache::Touch(Entry& e, std::uint64_t look)
{
    if (e.hotLook != look) {
        e.hotLook = look;
        e.hits = 0;
    }
    if (++e.hits == kHot)
        m_hotLook = look;
    if (!e.inLru)
        return;
    if (e.lru != m_lru.begin())
        m_lru.splice(m_lru.begin(), m_lru, e.lru);
    Recharge(e, look);
    m_reading = &e;
}

// A parsed file may grow as it is read (an INI index makes a section's keys when one is
// first asked for), mostly right after the store hands it out: the budget holds what it
// took when the store was last asked for it or for the next, and the next file kept
// makes room. Evicting at each growth would walk the list at each section made.
void ParseCache::Recharge(Entry& e, std::uint64_t look)
{
    if (!e.inLru)
        return;
    const std::size_t bytes = e.parsed->MemoryBytes();
    m_parsedBytes = m_parsedBytes - e.parsedBytes + bytes;
    e.parsedBytes = bytes;
    // A compile that walks one big file makes it grow past the budget without keeping
    // another: the others go then, not at the next file kept.
    if (bytes > 0 && m_parsedBytes > m_budget && m_lru.size() > 1)
        Evict(&e, look);
}

void ParseCache::Drop(Entry& e)
{
    if (!e.inLru)
        return;
    m_parsedBytes -= e.parsedBytes;
    if (e.parsed.use_count() == 1)
        m_freed += e.parsedBytes;
    m_lru.erase(e.lru);
    e.inLru = false;
    e.parsed.reset();
}

void ParseCache::DropAll()
{
    for (Entry* e : std::vector<Entry*>(m_lru.begin(), m_lru.end()))
        Drop(*e);
}

void ParseCache::SetBudget(std::size_t bytes, std::uint64_t look)
{
    m_budget = bytes;
    Evict(nullptr, look);
}

// The least recently used go first; the one just used always stays.
// A file the running action reads again and again (the big file a compile walks) stays
// too, whatever its size: reading it anew each time would cost the action its speed.
// Of such files only the last used one is sure to stay: a compile that reads each
// faction's own file a thousand times, one faction after the other, would otherwise
// keep every one of them.
void ParseCache::Evict(const Entry* keep, std::uint64_t look)
{
    const auto hot = [look](const Entry* e) { return e->hotLook == look && e->hits >= kHot; };
    // Most actions read no file that often: then the list is not walked for one (an
    // import keeps thousands of stock files, one after the other).
    const bool anyHot = m_hotLook == look;
    const Entry* lastHot = nullptr;
    for (auto it = m_lru.begin(); anyHot && it != m_lru.end() && !lastHot; ++it) {
        if (*it != keep && hot(*it))
            lastHot = *it;
    }
    for (const bool sparingHot : {anyHot, false}) {
        auto it = m_lru.end();
        while (m_parsedBytes > m_budget && it != m_lru.begin()) {
            Entry* e = *--it;
            if (e == keep || e == lastHot || (sparingHot && hot(e)))
                continue;
            it = std::next(it);
            Drop(*e);
        }
    }
    if (m_budget == 0 && keep)
        Drop(*const_cast<Entry*>(keep));
}

} // namespace platform::files::detail
