#pragma once

#include <cstdint>
#include <string>
#include <sys/types.h>

// Internal to the file layer: the content of a new file that a user action writes whole (an
// import's reputation files), kept on disk instead of in memory until the action ends, so
// that memory holds what one faction needs and not the whole import. The content goes, as it
// is made, into a file without a name in the folder it is written to (O_TMPFILE): a killed
// action leaves nothing of it, and a dropped one takes its blocks along. When the action
// ends, the commit gives that file its hidden temporary name, flushes it and names it in its
// intent record like any other; reads within the action read the bytes back.
namespace platform::files::detail {

class SpilledText {
public:
    SpilledText() = default;
    SpilledText(SpilledText&& other) noexcept;
    SpilledText& operator=(SpilledText&& other) noexcept;
    ~SpilledText() { Drop(); }

    // Moves `text`, the content of a new file in `folder`, to a file without a name there and
    // gives its memory back. A text too small to matter, or one that cannot be put there (no
    // room, a file system without such files, too many of them open), stays in `text`.
    void Spill(const std::string& folder, std::string& text);
    bool Spilled() const { return m_fd >= 0; }
    std::uint64_t Size() const { return m_size; }
    // The bytes. Raises 57 when they cannot be read back.
    std::string Read() const;
    // A descriptor, open for writing, of a file at `temp` (made there, nothing being there)
    // that holds the bytes: the spilled file itself, or a copy when it has had a name before
    // (a commit tried again). -1 with errno set when it cannot be made.
    int StageAs(const std::string& temp) const;
    // Forgets the bytes; the file without a name goes.
    void Drop();

    // The bytes spilled texts hold on the file system of device `device`: a measure of the
    // room left there leaves them out, though the commit reuses them.
    static std::uint64_t BytesOn(dev_t device);

private:
    int m_fd = -1;
    std::uint64_t m_size = 0;
    std::uint64_t m_blocks = 0; // what it holds on disk
    dev_t m_device = 0;
};

} // namespace platform::files::detail
