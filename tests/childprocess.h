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

// The child's exit code, minus the signal that ended it, or one of the two values above.
template<typename Work>
int run_in_child(Work work, int seconds)
{
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0)
        return child_not_started;
    if (pid == 0)
        ::_exit(work());
    const QDeadlineTimer deadline(qint64(seconds) * 1000);
    int status = 0;
    for (;;) {
        const pid_t ended = ::waitpid(pid, &status, WNOHANG);
        if (ended == pid)
            break;
        if (deadline.hasExpired()) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return child_timed_out;
        }
        ::usleep(10000);
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

// The work in a child that the parent ends with SIGKILL once the given microseconds have passed,
// wherever the work is then: -SIGKILL, or the child's exit code when it ended before.
template<typename Work>
int run_in_child_killed_after(Work work, qint64 microseconds)
{
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0)
        return child_not_started;
    if (pid == 0)
        ::_exit(work());
    const QDeadlineTimer deadline{std::chrono::microseconds(microseconds)};
    int status = 0;
    for (;;) {
        const pid_t ended = ::waitpid(pid, &status, WNOHANG);
        if (ended == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
        if (deadline.hasExpired())
            break;
        ::usleep(200);
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}
