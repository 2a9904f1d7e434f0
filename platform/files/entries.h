#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>

#include "files.h"
#include "spilled_texts.h"
#include "store.h"

// Internal to the file layer: the one record the store keeps of each file it has looked at,
// shared by the resolver, the parse cache, the held writes and the commit's plan, and what the
// running action sees of a file through it. Its parts go stale each at its own time: the disk
// part at the next look (`checked` names the look that filled it), the parsed part when the
// file's version is no longer `parsedVersion`, the held part when the action ends.
namespace platform::files::detail {

enum class Held { None, Text, Document, Append, Delete };

struct Entry {
    std::string native;

    // The disk, as last looked at (in look `checked`).
    std::uint64_t checked = 0;
    bool onDisk = false; // something is there
    bool regular = false;
    bool folder = false;
    mode_t mode = 0;
    uid_t uid = 0;
    gid_t gid = 0;
    FileVersion disk;
    std::uint64_t writable = 0; // the look that found a new file here may be made

    // The parsed bytes of version `parsedVersion`; `parsedChecked` is the look that last
    // found them still true.
    std::shared_ptr<const ParsedFile> parsed;
    FileVersion parsedVersion;
    bool parsedSettled = false;
    std::uint64_t parsedChecked = 0;
    std::uint64_t hotLook = 0; // the look in which `hits` counts the reads
    std::uint32_t hits = 0;
    std::size_t parsedBytes = 0; // what the budget holds for `parsed`
    std::list<Entry*>::iterator lru;
    bool inLru = false;

    // What the running action holds.
    Held held = Held::None;
    std::string text;    // Text: the bytes; Append: what is added
    SpilledText spilled; // Text: where the bytes lie instead, for a new file
    std::unique_ptr<HeldDocument> document;
    Parser documentParser;                        // what the document's file is read with
    std::shared_ptr<const ParsedFile> heldParsed; // of the held bytes, for INI reads
    bool fromText = false;                        // a document made over held bytes
    bool baseExists = false;                      // the disk when the action first held it
    FileVersion base;
    bool mustMatch = false; // written only while the disk is still `base` (a lone call)
    std::string recordFolder;
    dev_t device = 0;
    std::uint64_t heldBytes = 0; // rounded to blocks
    std::uint64_t serial = 0;    // changes with every held change, for VersionOf
};

// Fills the disk part with what `st` tells (nothing is there when null).
void Fill(Entry& e, const struct stat* st);
// Looks at the disk again, as look `look`.
void LookAgain(Entry& e, std::uint64_t look);

// Whether a file is there as the action sees it.
inline bool SeenExists(const Entry& e)
{
    return e.held != Held::None ? e.held != Held::Delete : e.onDisk;
}

// Whether a regular file is there as the action sees it.
inline bool SeenRegular(const Entry& e)
{
    return e.held != Held::None ? e.held != Held::Delete : e.onDisk && e.regular;
}

// The version the action sees: a held file gets one no file on disk has.
FileVersion VersionSeen(const Entry& e);
// The size of what the action holds.
std::uint64_t HeldSize(const Entry& e);
// The held text's bytes, wherever they lie.
std::string HeldText(const Entry& e);
// The bytes the action sees; raises as a read would.
std::string BytesSeen(Entry& e);
// The version on disk a held document was edited on, as the disk holds it now.
inline FileVersion CurrentBase(const Entry& e)
{
    return e.onDisk && e.regular ? e.disk : FileVersion{};
}

bool IsLink(const std::string& native);

} // namespace platform::files::detail
