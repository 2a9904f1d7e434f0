/*
 * Moves large new-file contents into unnamed temporary files in their target folder. Two
 * process-wide counts track them: open descriptors, and disk bytes per device. Spill sets both,
 * Read and StageAs bring the bytes back or give the file a name, and Drop undoes both counts. Drop
 * runs before each Spill, on each move-assignment and in the destructor.
 */
#include "spilled_texts.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <map>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "descriptor_io.h"
#include "native_file.h"
#include "platform/errors/run_time_error.h"

namespace platform::files::detail {

namespace {

// Below a page a content costs more in calls than it saves in memory.
constexpr std::size_t kSpilledFrom = 4096;
constexpr std::size_t kCopyChunk = std::size_t(1) << 20;

// Each spilled text keeps a descriptor open until its action ends: at most a quarter of what
// the process may open, the rest of the texts staying in memory.
std::size_t& OpenCount()
{
    static std::size_t count = 0;
    return count;
}

std::size_t OpenLimit()
{
    // Worked out once per process: a quarter of the soft limit, so 256 texts for a limit of 1024.
    // It is also 256 when the limit cannot be read or is unlimited.
    static const std::size_t limit = [] {
        rlimit files{};
        if (::getrlimit(RLIMIT_NOFILE, &files) != 0 || files.rlim_cur == RLIM_INFINITY)
            return std::size_t(256);
        return static_cast<std::size_t>(files.rlim_cur / 4);
    }();
    return limit;
}

std::map<dev_t, std::uint64_t>& BytesByDevice()
{
    static std::map<dev_t, std::uint64_t> bytes;
    return bytes;
}

int ReadAt(int fd, char* into, std::size_t size, std::uint64_t offset)
{
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::pread(fd, into + done, size - done, static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR)
            continue;
        // A zero-byte read before `size` bytes means the file is shorter than expected; errno is
        // not set then, so EIO is reported.
        if (n <= 0)
            return n < 0 ? errno : EIO;
        done += static_cast<std::size_t>(n);
    }
    return 0;
}

} // namespace

SpilledText::SpilledText(SpilledText&& other) noexcept
{
    *this = std::move(other);
}

SpilledText& SpilledText::operator=(SpilledText&& other) noexcept
{
    if (this != &other) {
        Drop();
        // Swapping after Drop leaves `other` with a descriptor of -1, so its destructor closes
        // nothing this object now owns.
        std::swap(m_fd, other.m_fd);
        std::swap(m_size, other.m_size);
        std::swap(m_blocks, other.m_blocks);
        std::swap(m_device, other.m_device);
    }
    return *this;
}

void SpilledText::Spill(const std::string& folder, std::string& text)
{
    Drop();
    if (text.size() < kSpilledFrom || OpenCount() >= OpenLimit())
        return;
    const int fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    // Past the file-size limit the write fails instead of the signal ending the program.
    std::signal(SIGXFSZ, SIG_IGN);
    struct stat st;
    if (WriteAll(fd, text) != 0 || ::fstat(fd, &st) != 0) {
        ::close(fd);
        return;
    }
    m_fd = fd;
    m_size = text.size();
    // st_blocks counts 512-byte units whatever the file system's block size, so this is the room
    // the file takes, not its length.
    m_blocks = static_cast<std::uint64_t>(st.st_blocks) * 512;
    m_device = st.st_dev;
    ++OpenCount();
    BytesByDevice()[m_device] += m_blocks;
    GiveBack(text);
}

std::string SpilledText::Read() const
{
    std::string bytes(static_cast<std::size_t>(m_size), '\0');
    if (ReadAt(m_fd, bytes.data(), bytes.size(), 0) != 0)
        Raise(57);
    return bytes;
}

int SpilledText::StageAs(const std::string& temp) const
{
    const std::string self = "/proc/self/fd/" + std::to_string(m_fd);
    // Linking the descriptor's /proc entry to `temp` names the spilled file itself, with no copy.
    // Only ENOENT and EXDEV fall through to copying; any other failure returns -1.
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, temp.c_str(), AT_SYMLINK_FOLLOW) == 0) {
        // A second descriptor lets the caller close its own while this text keeps m_fd. Without
        // one, the new name is removed, with errno saved across the unlink.
        const int fd = ::fcntl(m_fd, F_DUPFD_CLOEXEC, 0);
        if (fd < 0) {
            const int err = errno;
            ::unlink(temp.c_str());
            errno = err;
        }
        return fd;
    }
    if (errno != ENOENT && errno != EXDEV)
        return -1;
    // O_EXCL with O_NOFOLLOW fails if anything, a symbolic link included, is already at `temp`.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return -1;
    std::string chunk;
    for (std::uint64_t done = 0; done < m_size;) {
        chunk.resize(static_cast<std::size_t>(std::min<std::uint64_t>(kCopyChunk, m_size - done)));
        int err = ReadAt(m_fd, chunk.data(), chunk.size(), done);
        if (err == 0)
            err = WriteAll(fd, chunk);
        if (err != 0) {
            ::close(fd);
            ::unlink(temp.c_str());
            errno = err;
            return -1;
        }
        done += chunk.size();
    }
    return fd;
}

void SpilledText::Drop()
{
    if (m_fd < 0)
        return;
    ::close(m_fd);
    m_fd = -1;
    --OpenCount();
    std::uint64_t& held = BytesByDevice()[m_device];
    // Clamped so the per-device count never wraps below zero.
    held -= std::min(held, m_blocks);
    m_size = m_blocks = 0;
}

std::uint64_t SpilledText::BytesOn(dev_t device)
{
    const auto it = BytesByDevice().find(device);
    return it == BytesByDevice().end() ? 0 : it->second;
}

} // namespace platform::files::detail
