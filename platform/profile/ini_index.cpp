/*
 * Parses INI bytes into a compact index and answers look-ups and one-key edits against it.
 * ParseIni scans only for header lines and records each section's byte range. It then keeps the
 * first section of each folded name in an open-addressed table and drops the repeats. A section's
 * key table is built lazily by Make on its first FindKey or InsertPoint: Entry records go into the
 * shared deque, and the section's slots into the shared slot vector. KeepsBytes and WithValue use
 * these look-ups to tell whether a write changes any byte, and to build the whole new content with
 * one line replaced or added.
 */
#include "ini_index.h"

#include <algorithm>

#include "name_hash.h"
#include "platform/files/names.h"

namespace platform::profile {

namespace {

// Every line the writer makes ends in CR LF, whatever line ends the file already uses.
constexpr std::string_view kCrLf = "\r\n";

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// An empty text counts as not ending in a line end, but WithValue checks for emptiness first, so
// an empty file gets no CR LF before an appended section.
bool EndsInLineEnd(std::string_view text)
{
    return !text.empty() && (text.back() == '\r' || text.back() == '\n');
}

// Where the line that holds `from` ends, and where the next one begins: at CR LF, LF or a
// lone CR.
struct LineEnd {
    std::size_t end;
    std::size_t next;
};

// The first CR or LF at or after `from`, or the end. A plain loop: find_first_of looks for
// each byte in the set with a call of its own.
std::size_t LineEndFrom(std::string_view text, std::size_t from)
{
    const std::size_t size = text.size();
    const char* const data = text.data();
    std::size_t end = from;
    while (end < size && data[end] != '\r' && data[end] != '\n')
        ++end;
    return end;
}

// `end` is the first CR or LF; `next` skips CR LF as two bytes and any other line end as one.
// Example: "a\r\nb" from 0 gives end 1, next 3; "a\rb" gives end 1, next 2; with no line end, next
// equals end equals the size.
LineEnd LineEndAfter(std::string_view text, std::size_t from)
{
    const std::size_t end = LineEndFrom(text, from);
    std::size_t next = end;
    if (next < text.size())
        next += (text[next] == '\r' && next + 1 < text.size() && text[next + 1] == '\n') ? 2 : 1;
    return {end, next};
}

// The tables take their slot from the low bits, and keep these 32 to compare before the names.
std::uint32_t FoldedHash(std::string_view name)
{
    // Truncating to 32 bits keeps Entry at sixteen bytes; equal hashes still need a name compare.
    return static_cast<std::uint32_t>(FoldedNameHash(name));
}

// The smallest power of two, at least 4, that is at least twice `count`, so a table is at most
// half full and every probe reaches an empty slot. Example: 3 gives 8, 2 gives 4, 0 gives 4.
std::size_t SlotsFor(std::size_t count)
{
    std::size_t slots = 4;
    while (slots < 2 * count)
        slots *= 2;
    return slots;
}

} // namespace

std::string_view TrimBlanks(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::string_view IniIndex::NameOf(const Section& section) const
{
    return std::string_view(content).substr(section.m_nameAt, section.m_nameLength);
}

const IniIndex::Section* IniIndex::FindSection(std::string_view folded) const
{
    if (m_sections.empty())
        return nullptr;
    const std::uint32_t hash = FoldedHash(folded);
    const std::size_t mask = m_sectionSlots.size() - 1;
    // Linear probing; the loop needs no bound because the table always holds an empty slot.
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        const std::uint32_t slot = m_sectionSlots[i];
        if (slot == 0)
            return nullptr;
        const Section& section = m_sections[slot - 1];
        if (section.m_hash == hash && files::SameNameIgnoringCase(NameOf(section), folded))
            return &section;
    }
}

template <typename Take> void IniIndex::EachKeyLine(const Section& section, Take take) const
{
    const std::string_view text = content;
    std::size_t pos = section.m_begin;
    // Walks from just after the header to the next header. Blank lines, ';' comments and lines
    // without '=' are skipped. `begin` is the untrimmed line start, so a key spans its leading
    // blanks and its line end.
    while (pos < section.m_end) {
        const auto [end, next] = LineEndAfter(text, pos);
        const std::size_t begin = pos;
        const std::string_view line = TrimBlanks(text.substr(pos, end - pos));
        pos = next;
        // No line of it is a header: the section ends at the next.
        if (line.empty() || line.front() == ';')
            continue;
        const std::size_t eq = line.find('=');
        if (eq != std::string_view::npos &&
            !take(begin, next, end < text.size(), TrimBlanks(line.substr(0, eq))))
            return;
    }
}

void IniIndex::Make(const Section& section) const
{
    if (section.m_made)
        return;
    // Marked first, so a section with no keys is never walked again and keeps the insertion point
    // after its header.
    section.m_made = true;
    // This section's entries are appended together, from index `first` on.
    const std::size_t first = m_entries.size();
    EachKeyLine(
        section, [&](std::size_t begin, std::size_t next, bool hasEol, std::string_view name) {
            // A line of 0xFFFFFFFF bytes or more is stored as kLongLine, and KeyOf finds its end
            // again.
            const std::size_t length = next - begin;
            m_entries.push_back(
                Entry{begin, length < kLongLine ? static_cast<std::uint32_t>(length) : kLongLine,
                      FoldedHash(name)});
            // Each key line moves the insertion point, so it ends just after the last key line.
            section.m_insertion = Insertion{next, hasEol};
            return true;
        });
    const std::size_t count = m_entries.size() - first;
    // With no keys the slot count stays 0, and FindKey answers none at once.
    if (count == 0)
        return;
    const std::size_t slots = SlotsFor(count);
    section.m_firstSlot = static_cast<std::uint32_t>(m_slots.size());
    section.m_slotCount = static_cast<std::uint32_t>(slots);
    m_slots.resize(m_slots.size() + slots, 0);
    // The pointer is taken only after the resize, which may move the vector's storage.
    std::uint32_t* table = m_slots.data() + section.m_firstSlot;
    for (std::size_t n = first; n < m_entries.size(); ++n) {
        const Entry& entry = m_entries[n];
        const std::string_view name = Spelled(KeyOf(entry));
        for (std::size_t i = entry.hash & (slots - 1);; i = (i + 1) & (slots - 1)) {
            if (table[i] == 0) {
                // Slots hold the entry number plus one, so 0 marks an empty slot.
                table[i] = static_cast<std::uint32_t>(n + 1);
                break;
            }
            const Entry& held = m_entries[table[i] - 1];
            // A later line of the same folded name is never entered, matching the walk in
            // FindValues.
            if (held.hash == entry.hash && files::SameNameIgnoringCase(Spelled(KeyOf(held)), name))
                break; // the first line of a key counts
        }
    }
}

IniIndex::Key IniIndex::KeyOf(const Entry& entry) const
{
    if (entry.length != kLongLine)
        return Key{entry.begin, entry.begin + entry.length};
    return Key{entry.begin, LineEndAfter(content, entry.begin).next};
}

std::optional<IniIndex::Key> IniIndex::FindKey(const Section& section,
                                               std::string_view folded) const
{
    // Look-ups through a const index still build the section's table, in the mutable members.
    Make(section);
    if (section.m_slotCount == 0)
        return std::nullopt;
    const std::uint32_t hash = FoldedHash(folded);
    const std::size_t mask = section.m_slotCount - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        const std::uint32_t slot = m_slots[section.m_firstSlot + i];
        if (slot == 0)
            return std::nullopt;
        const Entry& entry = m_entries[slot - 1];
        if (entry.hash == hash) {
            const Key key = KeyOf(entry);
            if (files::SameNameIgnoringCase(Spelled(key), folded))
                return key;
        }
    }
}

IniIndex::Insertion IniIndex::InsertPoint(const Section& section) const
{
    Make(section);
    return section.m_insertion;
}

std::size_t IniIndex::KeyCount() const
{
    // Asked for by a writer of many keys, which goes on to look at most sections anyway.
    for (const Section& section : m_sections)
        Make(section);
    return m_entries.size();
}

std::optional<std::string_view> IniIndex::FindValue(std::string_view foldedSection,
                                                    std::string_view foldedKey) const
{
    const Section* section = FindSection(foldedSection);
    const std::optional<Key> key = section ? FindKey(*section, foldedKey) : std::nullopt;
    if (!key)
        return std::nullopt;
    return Value(*key);
}

void IniIndex::FindValues(std::string_view foldedSection,
                          std::span<const std::string_view> foldedKeys,
                          std::span<std::optional<std::string_view>> values) const
{
    // Cleared first, so every key not found stays empty, also when the section is missing.
    std::fill(values.begin(), values.end(), std::nullopt);
    const Section* section = FindSection(foldedSection);
    if (!section)
        return;
    // A section whose table is made is read through the table; only an unmade one is walked.
    if (section->m_made) {
        for (std::size_t i = 0; i < foldedKeys.size(); ++i) {
            if (const std::optional<Key> key = FindKey(*section, foldedKeys[i]))
                values[i] = Value(*key);
        }
        return;
    }
    // The first line of each key wins; the walk ends when each is found.
    std::size_t left = foldedKeys.size();
    // A wanted key already filled is not replaced, so a key's first line wins; a key listed twice
    // is filled twice and counted twice. The walk stops once `left` reaches zero.
    EachKeyLine(*section, [&](std::size_t begin, std::size_t next, bool, std::string_view name) {
        for (std::size_t i = 0; i < foldedKeys.size(); ++i) {
            if (!values[i] && files::SameNameIgnoringCase(name, foldedKeys[i])) {
                values[i] = Value(Key{begin, next});
                --left;
            }
        }
        return left > 0;
    });
}

// The key's line without its line end, trimmed, as the parse saw it.
std::string_view IniIndex::Line(const Key& key) const
{
    // The line ends where its line end begins: it holds no CR or LF before it.
    std::string_view line = std::string_view(content).substr(key.begin, key.next - key.begin);
    // Stripping LF and then CR removes CR LF, LF or a lone CR.
    if (!line.empty() && line.back() == '\n')
        line.remove_suffix(1);
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    return TrimBlanks(line);
}

std::string_view IniIndex::Spelled(const Key& key) const
{
    const std::string_view line = Line(key);
    // Key lines always hold '=', as EachKeyLine takes no line without one.
    return TrimBlanks(line.substr(0, line.find('=')));
}

std::string_view IniIndex::Value(const Key& key) const
{
    const std::string_view line = Line(key);
    // The value runs from the first '=', so "a=b=c" gives "b=c".
    return TrimBlanks(line.substr(line.find('=') + 1));
}

std::size_t IniIndex::MemoryBytes() const
{
    // The deque's blocks hold 512 bytes each, and its map a pointer per block.
    constexpr std::size_t kBlock = 512, kPerBlock = kBlock / sizeof(Entry);
    // One block more than the whole blocks the entries fill; the slots are counted by capacity,
    // not size.
    const std::size_t blocks = m_entries.size() / kPerBlock + 1;
    return m_fixedBytes + (kBlock + 2 * sizeof(void*)) * blocks +
           sizeof(std::uint32_t) * m_slots.capacity();
}

std::shared_ptr<const IniIndex> ParseIni(std::string content)
{
    auto index = std::make_shared<IniIndex>();
    // The content is moved in before the scan: every section name is an offset into
    // index->content, so the view must be taken from that string.
    index->content = std::move(content);
    const std::string_view text = index->content;

    // A header is a line whose first byte past its blanks is '['; its section runs to the
    // next header line. Keys before the first header and the lines of a repeated section
    // belong to no section.
    std::vector<IniIndex::Section>& sections = index->m_sections;
    IniIndex::Section* current = nullptr; // null before the first section and in repeats
    std::size_t at = 0;
    while (at < text.size()) {
        // The search jumps from '[' to '['; a '[' is a header only if nothing but blanks lies
        // between it and the line start or the start of the file. Example: in "x=[a]" the '['
        // follows 'x' and is skipped.
        const std::size_t bracket = text.find('[', at);
        if (bracket == std::string_view::npos)
            break;
        std::size_t begin = bracket;
        while (begin > 0 && IsBlank(text[begin - 1]))
            --begin;
        if (begin > 0 && text[begin - 1] != '\r' && text[begin - 1] != '\n') {
            at = bracket + 1;
            continue;
        }
        const auto [end, next] = LineEndAfter(text, bracket);
        const std::string_view line = TrimBlanks(text.substr(bracket, end - bracket));
        // The name runs from after '[' to the first ']', trimmed; with no ']' it takes the rest of
        // the line. Example: "[ Foo ] ;c" gives "Foo".
        std::string_view name = line.substr(1);
        name = TrimBlanks(name.substr(0, name.find(']')));
        // The previous section ends where this header line starts, its leading blanks included.
        if (current)
            current->m_end = begin;
        IniIndex::Section& section = sections.emplace_back();
        section.m_nameAt = static_cast<std::size_t>(name.data() - text.data());
        section.m_nameLength = static_cast<std::uint32_t>(name.size());
        section.m_hash = FoldedHash(name);
        section.m_begin = next;
        // A provisional end: the last section runs to the end of the text.
        section.m_end = text.size();
        // Until Make sees a key, a new key goes right after the header; hasEol is false when the
        // header is the last line and has no line end.
        section.m_insertion = IniIndex::Insertion{next, end < text.size()};
        current = &section;
        at = next;
    }

    // The table of first sections; a repeat leaves the list again, so that its lines
    // belong to none.
    std::vector<std::uint32_t>& slots = index->m_sectionSlots;
    slots.assign(SlotsFor(sections.size()), 0);
    const std::size_t mask = slots.size() - 1;
    std::size_t kept = 0;
    for (std::size_t n = 0; n < sections.size(); ++n) {
        const IniIndex::Section& section = sections[n];
        const std::string_view name = index->NameOf(section);
        bool repeat = false;
        std::size_t i = section.m_hash & mask;
        // The probe stops at an empty slot or at an earlier section of the same folded name.
        for (; slots[i] != 0; i = (i + 1) & mask) {
            const IniIndex::Section& held = sections[slots[i] - 1];
            if (held.m_hash == section.m_hash &&
                files::SameNameIgnoringCase(index->NameOf(held), name)) {
                repeat = true;
                break;
            }
        }
        if (repeat)
            continue;
        // Kept sections move forward in place; kept never exceeds n, so nothing unread is
        // overwritten.
        if (kept != n)
            sections[kept] = section;
        slots[i] = static_cast<std::uint32_t>(++kept);
    }
    sections.resize(kept);
    // The vector is shrunk only when spare capacity exceeds a quarter of the kept sections plus
    // eight.
    if (sections.capacity() > kept + kept / 4 + 8)
        sections.shrink_to_fit();

    // The object with its control block and the allocator's overhead.
    constexpr std::size_t kPerIndex = 128;
    // Fixed at the parse; MemoryBytes adds what later look-ups make.
    index->m_fixedBytes = sizeof(IniIndex) + kPerIndex + index->content.capacity() +
                          sizeof(IniIndex::Section) * sections.capacity() +
                          sizeof(std::uint32_t) * slots.capacity();
    return index;
}

bool KeepsBytes(const IniIndex& index, std::string_view section, std::string_view key,
                std::string_view value)
{
    // Unlike FindSection, this folds the names itself.
    const IniIndex::Section* s = index.FindSection(files::FoldCase(section));
    const std::optional<IniIndex::Key> found =
        s ? index.FindKey(*s, files::FoldCase(key)) : std::nullopt;
    if (!found)
        return false;
    const std::string_view line =
        std::string_view(index.content).substr(found->begin, found->next - found->begin);
    const std::string_view spelled = index.Spelled(*found);
    // The line must be exactly spelled key, '=', value and CR LF, with no blanks. Example: spelled
    // "Foo" on the line "Foo = 1\r\n" is 9 bytes against 3+1+1+2 = 7 expected, so storing "1"
    // would change bytes.
    return line.size() == spelled.size() + 1 + value.size() + kCrLf.size() &&
           line.substr(0, spelled.size()) == spelled && line[spelled.size()] == '=' &&
           line.substr(spelled.size() + 1, value.size()) == value &&
           line.substr(line.size() - kCrLf.size()) == kCrLf;
}

std::string WithValue(const IniIndex* index, std::string_view section, std::string_view key,
                      std::string_view value)
{
    std::string keyLine;
    keyLine.append(key).append("=").append(value).append(kCrLf);
    std::string sectionBlock;
    sectionBlock.append("[").append(section).append("]").append(kCrLf).append(keyLine);
    // With no file, the content is only the new section and its one key.
    if (!index)
        return sectionBlock;

    const std::string& content = index->content;
    const IniIndex::Section* s = index->FindSection(files::FoldCase(section));
    // A missing section is appended at the end, after a CR LF when the content is not empty and
    // does not already end in CR or LF.
    if (!s) {
        std::string out = content;
        if (!out.empty() && !EndsInLineEnd(out))
            out.append(kCrLf);
        return out + sectionBlock;
    }
    // The whole first line of the key, its blanks and old line end included, becomes the file's
    // spelling of the key, '=', the value and CR LF. The `key` argument's spelling is not used,
    // and later lines of the same key stay as they are.
    if (const std::optional<IniIndex::Key> found = index->FindKey(*s, files::FoldCase(key))) {
        std::string out = content.substr(0, found->begin);
        out.append(index->Spelled(*found)).append("=").append(value).append(kCrLf);
        out.append(content, found->next);
        return out;
    }
    // A new key goes after the section's last key line, or after its header. If that line had no
    // line end, CR LF is added first.
    const IniIndex::Insertion insertion = index->InsertPoint(*s);
    std::string out = content.substr(0, insertion.at);
    if (!insertion.hasEol)
        out.append(kCrLf);
    out.append(keyLine);
    out.append(content, insertion.at);
    return out;
}

} // namespace platform::profile
