/*
 * Keeps one process-wide table of test faults and runs a commit's folder and file-system flushes
 * through it. InjectedFailure is the hook each disk step calls first: it tells the watcher, then
 * counts down a failure set by FailAt and returns its errno. Both flushes go through FlushOpened,
 * which opens the folder only when no failure was injected.
 */
#include "commit_steps.h"

#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <map>
#include <unistd.h>
#include <utility>

namespace platform::files {

namespace {

struct Faults {
    std::function<void(fault::Step, const std::string&)> watcher;
    struct Failing {
        int countdown;
        int err;
        bool persist;
    };
    std::map<fault::Step, Failing> failing;
    std::map<fault::Call, int> lacking;
};

Faults& TheFaults()
{
    // Built on first use and shared by every caller; Reset empties it.
    static Faults faults;
    return faults;
}

} // namespace

namespace detail {

int InjectedFailure(fault::Step step, const std::string& native)
{
    Faults& f = TheFaults();
    if (f.watcher)
        f.watcher(step, native);
    const auto it = f.failing.find(step);
    // With FailAt(step, 3, ...) the countdown goes 2, 1, 0, so the third call fails. A persisting
    // entry stays and its countdown keeps falling below 1, so each later call fails too. An nth of
    // 1 or less fails at once.
    if (it == f.failing.end() || --it->second.countdown > 0)
        return 0;
    const int err = it->second.err;
    if (!it->second.persist)
        f.failing.erase(it);
    return err;
}

namespace {

// Takes `step`, then calls `flush` with the folder opened: 0, or the errno.
template <typename Flush> int FlushOpened(fault::Step step, const std::string& folder, Flush flush)
{
    if (const int err = InjectedFailure(step, folder))
        return err;
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    const int err = flush(fd);
    ::close(fd);
    return err;
}

} // namespace

int FlushFolder(const std::string& folder)
{
    return FlushOpened(fault::Step::FlushFolder, folder, [](int fd) {
        // Some file systems cannot flush a folder; that is no failure of the write.
        int err = fault::Lacking(fault::Call::FlushFolder);
        if (err == 0 && ::fsync(fd) != 0)
            err = errno;
        return err == EINVAL || err == ENOTSUP ? 0 : err;
    });
}

int FlushFileSystem(const std::string& folder)
{
    // Runs under the FlushTemporary step: one syncfs covers every file written on that file
    // system.
    return FlushOpened(fault::Step::FlushTemporary, folder,
                       [](int fd) { return ::syncfs(fd) == 0 ? 0 : errno; });
}

} // namespace detail

void fault::SetStepWatcher(std::function<void(Step step, const std::string& native)> watcher)
{
    TheFaults().watcher = std::move(watcher);
}

void fault::FailAt(Step step, int nth, int err, bool persist)
{
    // Replaces any failure planned earlier for the same step.
    TheFaults().failing[step] = {nth, err, persist};
}

void fault::Lack(Call call, int err)
{
    TheFaults().lacking[call] = err;
}

int fault::Lacking(Call call)
{
    const auto& lacking = TheFaults().lacking;
    if (lacking.empty())
        return 0;
    const auto it = lacking.find(call);
    return it == lacking.end() ? 0 : it->second;
}

void fault::Reset()
{
    TheFaults() = {};
}

} // namespace platform::files
