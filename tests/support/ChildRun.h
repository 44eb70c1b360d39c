#pragma once

// Runs a piece of a test in a child process: as an ordinary user when the tests run as root, so
// that file modes mean to it what they mean to a user, and under an alarm, so that a call that
// would hang ends the child instead of the test run.

#include <csignal>
#include <functional>
#include <grp.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

struct ChildResult
{
    int exitCode = -1; // -1 when the child was killed, by the alarm for one
    std::string text;  // what the body gave back
};

// The user and group "nobody" of most systems.
inline constexpr uid_t kUnprivilegedUser = 65534;

inline bool RunsAsRoot()
{
    return ::geteuid() == 0;
}

inline ChildResult RunInChild(const std::function<int(std::string &text)> &body, bool unprivileged,
                              unsigned seconds = 60)
{
    ChildResult result;
    int fds[2];
    if (::pipe(fds) != 0)
        return result;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        ::alarm(seconds);
        if (unprivileged && RunsAsRoot()
            && (::setgroups(0, nullptr) != 0 || ::setgid(kUnprivilegedUser) != 0
                || ::setuid(kUnprivilegedUser) != 0))
            ::_exit(99);
        std::string text;
        const int code = body(text);
        for (std::size_t at = 0; at < text.size();) {
            const ssize_t n = ::write(fds[1], text.data() + at, text.size() - at);
            if (n <= 0)
                break;
            at += static_cast<std::size_t>(n);
        }
        ::_exit(code);
    }
    ::close(fds[1]);
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(fds[0], buffer, sizeof buffer)) > 0)
        result.text.append(buffer, static_cast<std::size_t>(n));
    ::close(fds[0]);
    int status = 0;
    if (pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status))
        result.exitCode = WEXITSTATUS(status);
    return result;
}
