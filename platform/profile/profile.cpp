#include "profile.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "edit_log.h"
#include "ini_document.h"
#include "ini_index.h"
#include "ini_names.h"
#include "platform/files/files.h"
#include "platform/files/names.h"
#include "platform/files/store.h"
#include "section_scan.h"

namespace platform::profile {

namespace {

std::shared_ptr<const files::ParsedFile> Parse(std::string bytes)
{
    return ParseIni(std::move(bytes));
}

// The edits of one user action on one file, kept so that they can be made again on a newer
// version of it that another program saved meanwhile. A file the action makes from nothing
// (an import's) holds its edits in its own text, as the document tells them; the log is
// written only from the first edit the document could not tell again.
class HeldIni : public files::HeldDocument {
public:
    explicit HeldIni(std::shared_ptr<const IniIndex> original)
        : m_fromNothing(!original)
        , m_document(std::move(original))
    {
    }

    std::optional<std::string_view> Find(std::string_view section, std::string_view key) const
    {
        return m_document.Find(section, key);
    }

    void Set(std::string_view section, std::string_view key, std::string_view value)
    {
        if (m_fromNothing && !IniDocument::StoresPlainly(section, key, value))
            LogWhatTheDocumentHolds();
        m_document.Set(section, key, value);
        if (!m_fromNothing)
            m_edits.Add(section, key, value);
    }

    bool Keeps(std::string_view section, std::string_view key, std::string_view value) const
    {
        return m_document.Keeps(section, key, value);
    }

    // Set of each of `values` (keys trimmed) in turn, leaving out each from the index
    // `keepsFrom` on that Keeps tells would leave the bytes as they are.
    void SetEach(std::string_view section, std::span<const ProfileValue> values,
                 std::size_t keepsFrom)
    {
        const bool logged = !m_fromNothing;
        if (m_document.SetRun(section, values, keepsFrom, [&](std::size_t i) {
                if (logged)
                    m_edits.Add(section, values[i].key, values[i].value);
            }))
            return;
        for (std::size_t i = 0; i < values.size(); ++i) {
            if (i >= keepsFrom && Keeps(section, values[i].key, values[i].value))
                continue;
            Set(section, values[i].key, values[i].value);
        }
    }

    std::string Content() const override { return m_document.Content(); }
    std::string TakeContent() override { return m_document.TakeContent(); }
    void EachPiece(const std::function<void(std::string_view)>& take) const override
    {
        m_document.EachPiece(take);
    }
    std::uint64_t Size() const override { return m_document.Size(); }

    void Redo(std::optional<std::string> current) override
    {
        if (m_fromNothing)
            LogWhatTheDocumentHolds();
        m_document = IniDocument(current ? ParseIni(std::move(*current)) : nullptr);
        m_edits.ForEach([this](std::string_view section, std::string_view key,
                               std::string_view value) { m_document.Set(section, key, value); });
    }

private:
    void LogWhatTheDocumentHolds()
    {
        m_document.EachNewKey([this](std::string_view section, std::string_view key,
                                     std::string_view value) { m_edits.Add(section, key, value); });
        m_fromNothing = false;
    }

    bool m_fromNothing; // the edits are in the document alone
    IniDocument m_document;
    EditLog m_edits; // every Set in order, to make again on a newer version
};

const IniIndex* IndexOf(const files::ParsedFile* parsed)
{
    return static_cast<const IniIndex*>(parsed);
}

std::unique_ptr<files::HeldDocument> MakeHeld(std::shared_ptr<const files::ParsedFile> current)
{
    return std::make_unique<HeldIni>(std::static_pointer_cast<const IniIndex>(std::move(current)));
}

// At most a new section's header and the key's line, each with a line end, and the line end
// a last line without one gets.
std::uint64_t GrowthOf(std::string_view section, std::string_view key, std::string_view value)
{
    return section.size() + key.size() + value.size() + 9;
}

// The writes of `values` into `section` (trimmed) of `file` as one edit of the file, where the
// file layer is asked once, not once per key: what the single writes would make, in their
// order. False, with nothing changed, where one edit cannot tell what they would do: a key the
// writer refuses, a file read by sections, or any refusal (room, a read-only file), which the
// single writes then place at its key.
bool EditAtOnce(std::string_view section, std::span<const ProfileValue> values,
                const files::Path& file)
{
    std::vector<ProfileValue> trimmed;
    trimmed.reserve(values.size());
    std::uint64_t growth = 0;
    for (const ProfileValue& v : values) {
        const std::string_view key = TrimBlanks(v.key);
        if (!IsStorableKeyName(key))
            return false;
        trimmed.push_back({key, v.value});
        growth += GrowthOf(section, key, v.value);
    }
    if (ReadBySections(file))
        return false;
    // Whether the file layer asked whether the writes keep the bytes: it does for a document
    // it holds or makes from the file on disk, not for one it makes from a held text or from
    // nothing, whose first write the single writes make whatever it holds.
    bool asked = false;
    const files::LeavesBytesAsTheyAre leavesBytesAsTheyAre = [&](const files::HeldDocument* held,
                                                                 const files::ParsedFile* parsed) {
        asked = true;
        return std::all_of(trimmed.begin(), trimmed.end(), [&](const ProfileValue& v) {
            return held ? static_cast<const HeldIni*>(held)->Keeps(section, v.key, v.value)
                        : KeepsBytes(*IndexOf(parsed), section, v.key, v.value);
        });
    };
    const std::function<void(files::HeldDocument&)> edit = [&](files::HeldDocument& document) {
        static_cast<HeldIni&>(document).SetEach(section, trimmed, asked ? 0 : 1);
    };
    return files::EditDocument(file, Parse, MakeHeld, growth, leavesBytesAsTheyAre, edit) == 0;
}

} // namespace

std::optional<std::string> FindProfileValue(std::string_view section, std::string_view key,
                                            const files::Path& file)
{
    if (file.empty())
        return std::nullopt;
    section = TrimBlanks(section);
    key = TrimBlanks(key);
    if (std::optional<std::string> large; FindInLargeFile(section, key, file, large))
        return large;
    const files::DocumentSight sight = files::SeeDocument(file, Parse);
    std::optional<std::string_view> value;
    if (sight.document)
        value = static_cast<const HeldIni*>(sight.document)->Find(section, key);
    else if (sight.parsed)
        value =
            IndexOf(sight.parsed.get())->FindValue(files::FoldCase(section), files::FoldCase(key));
    return value ? std::optional<std::string>(*value) : std::nullopt;
}

std::size_t GetPrivateProfileString(std::string_view section, std::string_view key,
                                    std::string_view defaultValue, std::string& returned,
                                    std::size_t size, const files::Path& file)
{
    returned.clear();
    if (size == 0)
        return 0;
    const std::optional<std::string> value = FindProfileValue(section, key, file);
    const std::string_view text = value ? std::string_view(*value) : defaultValue;
    returned.assign(text.substr(0, size - 1));
    return returned.size();
}

bool WritePrivateProfileString(std::string_view section, std::string_view key,
                               std::string_view value, const files::Path& file)
{
    const ProfileValue one{key, value};
    return WritePrivateProfileStrings(section, std::span(&one, 1), file) == 1;
}

std::size_t WritePrivateProfileStrings(std::string_view section,
                                       std::span<const ProfileValue> values,
                                       const files::Path& file)
{
    section = TrimBlanks(section);
    if (file.empty() || !IsStorableSectionName(section))
        return 0;
    if (values.size() > 1 && EditAtOnce(section, values, file))
        return values.size();
    // The key and value of the write being made: the callbacks below are made once for all
    // of them, not once per key.
    std::string_view key;
    std::string_view value;
    const files::Parser parse = Parse;
    const files::DocumentMaker make = MakeHeld;
    // A value written as it stands (a Change handler writing back what it shows) leaves the
    // file as it is.
    const files::LeavesBytesAsTheyAre leavesBytesAsTheyAre = [&](const files::HeldDocument* held,
                                                                 const files::ParsedFile* parsed) {
        return held ? static_cast<const HeldIni*>(held)->Keeps(section, key, value)
                    : KeepsBytes(*IndexOf(parsed), section, key, value);
    };
    const std::function<void(files::HeldDocument&)> edit = [&](files::HeldDocument& document) {
        static_cast<HeldIni&>(document).Set(section, key, value);
    };
    for (std::size_t made = 0; made < values.size(); ++made) {
        key = TrimBlanks(values[made].key);
        value = values[made].value;
        if (!IsStorableKeyName(key))
            return made;
        const std::uint64_t growth = GrowthOf(section, key, value);
        // A write-back of what a file too large to parse already holds parses nothing; it is
        // still checked as a write.
        if (LargeFileKeeps(section, key, value, file).value_or(false)) {
            if (files::WriteRefusal(file) != 0)
                return made;
            continue;
        }
        if (files::EditDocument(file, parse, make, growth, leavesBytesAsTheyAre, edit) != 0)
            return made;
    }
    return values.size();
}

void SetIndexEnabled(bool enabled)
{
    files::SetParsedBudget(enabled ? files::kParsedBudget : 0);
    SetSectionReadThreshold(enabled ? files::kParsedBudget : 0);
}

void SetBatchingEnabled(bool enabled)
{
    files::SetHoldingEnabled(enabled);
}

} // namespace platform::profile
