#pragma once

#include <QDeadlineTimer>

#include <chrono>

#include <csignal>
#include <cstdio>
#include <sys/wait.h>
#include <unistd.h>

// Work run in a child process of the test: what ends the program at a chosen moment (the child
// kills itself) or what may never end (the parent kills it at the deadline) cannot take the test
// program with it. The child leaves through _exit, so nothing of the parent's is written twice.

// The child did not end by the deadline and was killed.
constexpr int child_timed_out = -1000;
constexpr int child_not_started = -1001;

namespace child_process {

// The work started in a child process: its pid, or -1 when none could be made.
template<typename Work>
pid_t start(Work work)
{
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0)
        ::_exit(work());
    return pid;
}

// Waits for the child, looking every poll_us microseconds, until it ends or the deadline passes;
// then it is ended with SIGKILL. True when it ended by itself; status is how it ended.
inline bool ended_by_deadline(pid_t pid, const QDeadlineTimer &deadline, useconds_t poll_us, int &status)
{
    for (;;) {
        if (::waitpid(pid, &status, WNOHANG) == pid)
            return true;
        if (deadline.hasExpired())
            break;
        ::usleep(poll_us);
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    return false;
}

inline int exit_code(int status)
{
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

} // namespace child_process

// The child's exit code, minus the signal that ended it, or one of the two values above.
template<typename Work>
int run_in_child(Work work, int seconds)
{
    const pid_t pid = child_process::start(work);
    if (pid < 0)
        return child_not_started;
    int status = 0;
    if (!child_process::ended_by_deadline(pid, QDeadlineTimer(qint64(seconds) * 1000), 10000, status))
        return child_timed_out;
    return child_process::exit_code(status);
}

// The work in a child that the parent ends with SIGKILL once the given microseconds have passed,
// wherever the work is then: -SIGKILL, or the child's exit code when it ended before.
template<typename Work>
int run_in_child_killed_after(Work work, qint64 microseconds)
{
    const pid_t pid = child_process::start(work);
    if (pid < 0)
        return child_not_started;
    int status = 0;
    child_process::ended_by_deadline(pid, QDeadlineTimer{std::chrono::microseconds(microseconds)}, 200, status);
    return child_process::exit_code(status);
}
