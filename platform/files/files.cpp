/*
 * Builds and compares file versions from stat, and steps the Lines iterator from one line to the
 * next.
 */
#include "files.h"

namespace platform::files {

FileVersion FileVersion::Of(const struct stat& st)
{
    FileVersion version;
    version.exists = true;
    version.device = st.st_dev;
    version.inode = st.st_ino;
    version.size = st.st_size;
    version.modified = st.st_mtim;
    version.changed = st.st_ctim;
    return version;
}

bool FileVersion::operator==(const FileVersion& other) const
{
    const auto same = [](const struct timespec& a, const struct timespec& b) {
        return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
    };
    if (exists != other.exists)
        return false;
    // Two absent versions are equal whatever their other fields hold.
    return !exists || (device == other.device && inode == other.inode && size == other.size &&
                       same(modified, other.modified) && same(changed, other.changed));
}

void Lines::iterator::Take(std::size_t begin)
{
    // Both offsets at npos make the iterator equal to end(), so text ending in a line end gives no
    // empty last line.
    if (begin >= m_text.size()) {
        m_begin = m_next = std::string_view::npos;
        m_line = {};
        return;
    }
    // For "a", CR, LF, "b": end is 1 and next is 3, giving line "a"; then no CR is found, so end
    // and next are 4, giving line "b".
    std::size_t end = m_text.find('\r', begin);
    if (end == std::string_view::npos)
        end = m_next = m_text.size();
    else
        m_next = end + (end + 1 < m_text.size() && m_text[end + 1] == '\n' ? 2 : 1);
    m_begin = begin;
    m_line = m_text.substr(begin, end - begin);
}

} // namespace platform::files
