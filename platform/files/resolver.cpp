#include "resolver.h"

#include <algorithm>
#include <sys/stat.h>

#include "listing_cache.h"
#include "names.h"
#include "native_path.h"

namespace platform::files::detail {

namespace {

// Whether the entry's resolution can no longer change with new held names.
bool Known(const Entry& e)
{
    return e.onDisk || e.held != Held::None;
}

} // namespace

Entry& Resolver::Find(const Path& path, bool remember)
{
    if (m_last && m_lastNames == m_names && m_lastPath == path) {
        if (m_lastLook == m_look)
            return *m_last;
        // A call of its own again on the file of the call before, as a compile outside
        // an action reads: when that spelling named the file exactly, a look at the disk
        // tells all.
        if (m_lastExact) {
            Check(*m_last);
            if (m_last->onDisk || m_last->held != Held::None) {
                m_lastLook = m_look;
                return *m_last;
            }
        }
    }
    std::string literal = path.Literal();
    const std::size_t literalSize = literal.size();
    if (m_memoLook != m_look) {
        // Emptying a table keeps its buckets, and clearing those costs their number: a
        // table that a large action grew goes whole.
        if (m_memo.bucket_count() > 64) {
            m_memo = {};
            m_stopped = {};
        } else {
            m_memo.clear();
            m_stopped.clear();
        }
        m_parents.clear();
        m_listed.clear();
        m_memoLook = m_look;
    }
    Entry* e = nullptr;
    const auto known = m_memo.find(literal);
    if (known != m_memo.end() && (known->second.names == m_names || Known(*known->second.entry))) {
        e = known->second.entry;
    } else {
        struct stat st;
        bool found = false;
        std::string stop;
        e = &EntryOf(ResolveNative(path, st, found, stop));
        if (e->checked != m_look) {
            e->checked = m_look;
            Fill(*e, found ? &st : nullptr);
        }
        // A resolution to nothing is kept only when a new held name that could change it
        // can find it.
        if (remember && (Known(*e) || !stop.empty())) {
            if (!Known(*e))
                m_stopped[stop].push_back(literal);
            m_memo.insert_or_assign(std::move(literal), Memo{e, m_names});
        }
    }
    Check(*e);
    m_last = e;
    m_lastPath = path;
    m_lastLook = m_look;
    m_lastNames = m_names;
    m_lastExact = e->native.size() == literalSize && e->native == path.Literal();
    return *e;
}

const Entry* Resolver::HeldAt(const std::string& native) const
{
    const auto it = m_entries.find(native);
    return it != m_entries.end() && it->second->held != Held::None ? it->second.get() : nullptr;
}

std::vector<Entry*> Resolver::AtOrBelow(const std::string& native)
{
    std::vector<Entry*> found;
    const std::string prefix = native + "/";
    for (auto& [name, e] : m_entries) {
        if (name == native || name.compare(0, prefix.size(), prefix) == 0)
            found.push_back(e.get());
    }
    return found;
}

void Resolver::NameHeldNew(const Entry& e)
{
    const std::string folder = ParentOf(e.native);
    const std::string folded = FoldCase(Utf8ToCp1252(BaseNameOf(e.native)));
    m_heldNew[folder].emplace(folded, e.native);
    if (m_last && !Known(*m_last))
        m_last = nullptr;
    // A walk that met nothing there now meets `e`, or goes through it; the spelling that
    // resolved to `e` itself resolves to it still.
    const auto stopped = m_stopped.find(StopKey(folder, folded));
    if (stopped == m_stopped.end())
        return;
    for (const std::string& literal : stopped->second) {
        const auto memo = m_memo.find(literal);
        if (memo != m_memo.end() && memo->second.entry != &e)
            m_memo.erase(memo);
    }
    m_stopped.erase(stopped);
}

void Resolver::UnnameHeld(const Entry& e)
{
    const auto in = m_heldNew.find(ParentOf(e.native));
    if (in != m_heldNew.end()) {
        for (auto it = in->second.begin(); it != in->second.end(); ++it) {
            if (it->second == e.native) {
                in->second.erase(it);
                break;
            }
        }
    }
}

void Resolver::UnnameAllHeld()
{
    m_heldNew.clear();
}

// Every path ever looked at would otherwise stay for the program's life.
void Resolver::PruneNow(const Entry* spare)
{
    m_memo = {};
    m_stopped = {};
    m_parents = {};
    m_listed = {};
    m_last = nullptr;
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        const Entry& e = *it->second;
        if (e.held == Held::None && !e.inLru && &e != spare)
            it = m_entries.erase(it);
        else
            ++it;
    }
    m_pruneAt = std::max(kPruneFrom, 2 * m_entries.size());
}

Entry& Resolver::EntryOf(const std::string& native)
{
    auto& slot = m_entries[native];
    if (!slot) {
        slot = std::make_unique<Entry>();
        slot->native = native;
    }
    return *slot;
}

bool Resolver::IsHeld(const std::string& native) const
{
    const auto it = m_entries.find(native);
    return it != m_entries.end() && it->second->held != Held::None;
}

std::string Resolver::HeldIgnoringCase(const std::string& folder,
                                       const std::string& component) const
{
    const auto in = m_heldNew.find(folder);
    if (in == m_heldNew.end())
        return {};
    const auto it = in->second.find(FoldCase(component));
    return it == in->second.end() ? std::string() : it->second;
}

std::string Resolver::StopKey(const std::string& folder, const std::string& component)
{
    std::string key = folder;
    key += '\0';
    key += component;
    return key;
}

// Exact spelling first (on disk, then held), then without regard to case (on disk,
// then held); from the first component that matches nothing on, the spelling given.
// `found` tells whether `st` holds the stat of what is there.
std::string Resolver::ResolveNative(const Path& path, struct stat& st, bool& found,
                                    std::string& stop)
{
    std::string native = path.Literal();
    found = ::stat(native.c_str(), &st) == 0;
    if (found || IsHeld(native))
        return native;
    const std::vector<std::string>& components = path.components();
    std::size_t from = 0;
    std::string parentLiteral;
    bool literalParent = false; // the folder resolved to its own spelling: `native` failed
    if (!components.empty()) {
        parentLiteral = native.substr(0, native.rfind('/'));
        if (const auto parent = m_parents.find(parentLiteral); parent != m_parents.end()) {
            from = components.size() - 1;
            literalParent = parent->second == parentLiteral;
            native = parent->second;
        } else {
            native = path.base();
        }
    } else {
        native = path.base();
    }
    bool walking = true;
    bool throughHeld = false;
    for (std::size_t i = from; i < components.size(); ++i) {
        const std::string& component = components[i];
        const std::string spelled = Cp1252ToUtf8(component);
        if (walking) {
            const std::string exact = Join(native, spelled);
            const bool failed = literalParent && i + 1 == components.size();
            bool matched = true;
            if (!failed && ::stat(exact.c_str(), &st) == 0) {
                native = exact;
            } else if (IsHeld(exact)) {
                native = exact;
                throughHeld = true;
            } else if (std::string found =
                           FindIgnoringCase(native, component, !m_listed.insert(native).second);
                       !found.empty()) {
                native = Join(native, found);
            } else if (std::string held = HeldIgnoringCase(native, component); !held.empty()) {
                native = std::move(held);
                throughHeld = true;
            } else {
                matched = false;
            }
            if (matched) {
                // The folder of the path is on disk: its next files walk from it.
                if (i + 2 == components.size() && !throughHeld)
                    m_parents.emplace(parentLiteral, native);
                continue;
            }
            stop = StopKey(ParentOf(exact), FoldCase(component));
            walking = false;
        }
        native = Join(native, spelled);
    }
    found = walking && ::stat(native.c_str(), &st) == 0;
    return native;
}

} // namespace platform::files::detail
