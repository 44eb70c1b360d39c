#pragma once

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// A program a test runs beside itself (the simulator, a foreign Modbus server) with its
// standard output on a pipe; stopped by its process id, never by name.
class PipedProgram
{
public:
    // args[0] is the program's path. With quietErrors its standard error, a log that is not
    // the test's, is kept aside in a file of its own: ErrorOutput() gives it to a test whose
    // program did not come up, so that the failure says why.
    explicit PipedProgram(std::vector<std::string> args, bool quietErrors = false)
    {
        int out[2];
        if (::pipe(out) != 0)
            return;
        if (quietErrors)
            m_errors = std::tmpfile();
        m_pid = ::fork();
        if (m_pid == 0) {
            ::dup2(out[1], STDOUT_FILENO);
            if (m_errors != nullptr)
                ::dup2(::fileno(m_errors), STDERR_FILENO);
            ::close(out[0]);
            ::close(out[1]);
            std::vector<char *> argv;
            argv.reserve(args.size() + 1);
            for (std::string &arg : args)
                argv.push_back(arg.data());
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        ::close(out[1]);
        m_out = out[0];
    }
    PipedProgram(const PipedProgram &) = delete;
    PipedProgram &operator=(const PipedProgram &) = delete;
    ~PipedProgram()
    {
        if (m_pid > 0)
            Stop();
        if (m_out >= 0)
            ::close(m_out);
        if (m_errors != nullptr)
            std::fclose(m_errors);
    }

    // The first line of its output, or empty when none came within the time-out.
    std::string FirstLine(int timeoutMs = 10000)
    {
        std::string line;
        char ch = 0;
        pollfd ready{m_out, POLLIN, 0};
        while (::poll(&ready, 1, timeoutMs) > 0 && ::read(m_out, &ch, 1) == 1 && ch != '\n')
            line += ch;
        return line;
    }

    pid_t Pid() const { return m_pid; }

    // What the program wrote to its standard error so far (kept aside with quietErrors only),
    // after a moment for a program that is dying to finish its message.
    std::string ErrorOutput() const
    {
        if (m_errors == nullptr)
            return "(standard error not kept)";
        for (int tries = 0; m_pid > 0 && tries < 20 && !Exited(); ++tries)
            ::usleep(50 * 1000);
        std::string text;
        char chunk[4096];
        ::off_t offset = 0;
        for (;;) {
            const ::ssize_t got = ::pread(::fileno(m_errors), chunk, sizeof chunk, offset);
            if (got <= 0)
                break;
            text.append(chunk, static_cast<std::size_t>(got));
            offset += got;
        }
        return text.empty() ? "(nothing on standard error)" : text;
    }

    // The exit status after `signal` (SIGTERM unless told), or -1 when the signal killed it.
    int Stop(int signal = SIGTERM)
    {
        ::kill(m_pid, signal);
        int status = 0;
        const pid_t waited = ::waitpid(m_pid, &status, 0);
        m_pid = -1;
        return waited > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    // True once the program has ended; it is left to Stop() to collect.
    bool Exited() const
    {
        siginfo_t info{};
        return ::waitid(P_PID, static_cast<id_t>(m_pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0
               && info.si_pid == m_pid;
    }

    pid_t m_pid = -1;
    int m_out = -1;
    std::FILE *m_errors = nullptr;
};
