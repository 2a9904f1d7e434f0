#pragma once

#include <csignal>
#include <cstdlib>
#include <functional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/files/fault_injection.h"

namespace testing_support {

// A second running copy of the program: a child process that runs `action` and stops, alive,
// just before the `nth` time (from 1) it takes `step` on the disk, until it is told to go on
// or killed. Its exit status is what `action` returns.
class PausedAtStep {
public:
    PausedAtStep(platform::files::fault::Step step, int nth, const std::function<int()>& action)
    {
        if (::pipe(m_ready) != 0 || ::pipe(m_go) != 0)
            std::abort();
        m_pid = ::fork();
        if (m_pid == 0) {
            int seen = 0;
            platform::files::fault::SetStepWatcher(
                [&](platform::files::fault::Step s, const std::string&) {
                    if (s == step && ++seen == nth) {
                        char c = 'r';
                        (void)!::write(m_ready[1], &c, 1);
                        (void)!::read(m_go[0], &c, 1);
                    }
                });
            const int status = action();
            ::_exit(status);
        }
        ::close(m_ready[1]); // an action that ends before the step tells so by the pipe's end
        char c;
        m_reached = ::read(m_ready[0], &c, 1) == 1;
    }
    PausedAtStep(const PausedAtStep&) = delete;
    PausedAtStep& operator=(const PausedAtStep&) = delete;
    ~PausedAtStep()
    {
        if (m_pid > 0 && !m_done)
            Kill();
        for (const int fd : {m_ready[0], m_go[0], m_go[1]})
            ::close(fd);
    }
    bool Reached() const { return m_reached; }
    // Lets it go on; its exit status, -1 when it did not exit by itself.
    int Finish()
    {
        char c = 'g';
        (void)!::write(m_go[1], &c, 1);
        int status = 0;
        ::waitpid(m_pid, &status, 0);
        m_done = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    void Kill()
    {
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
        m_done = true;
    }

private:
    int m_ready[2] = {-1, -1};
    int m_go[2] = {-1, -1};
    pid_t m_pid = -1;
    bool m_reached = false;
    bool m_done = false;
};

} // namespace testing_support
