#pragma once

#include <csignal>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// Runs qx725-sim with its standard output on a pipe; stopped by its process id.
class SimProgram
{
public:
    explicit SimProgram(std::vector<std::string> args)
    {
        args.insert(args.begin(), QX_SIM_PROGRAM);
        int out[2];
        if (::pipe(out) != 0)
            return;
        m_pid = ::fork();
        if (m_pid == 0) {
            ::dup2(out[1], STDOUT_FILENO);
            ::close(out[0]);
            ::close(out[1]);
            std::vector<char *> argv;
            for (std::string &arg : args)
                argv.push_back(arg.data());
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        ::close(out[1]);
        m_out = out[0];
    }
    ~SimProgram()
    {
        if (m_pid > 0)
            Stop();
        if (m_out >= 0)
            ::close(m_out);
    }

    // The first line of its output, or empty when none came within the time-out.
    std::string FirstLine()
    {
        std::string line;
        char ch = 0;
        pollfd ready{m_out, POLLIN, 0};
        while (::poll(&ready, 1, 10000) > 0 && ::read(m_out, &ch, 1) == 1 && ch != '\n')
            line += ch;
        return line;
    }

    pid_t Pid() const { return m_pid; }

    // The exit status after SIGTERM, or -1.
    int Stop()
    {
        ::kill(m_pid, SIGTERM);
        int status = 0;
        const pid_t waited = ::waitpid(m_pid, &status, 0);
        m_pid = -1;
        return waited > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t m_pid = -1;
    int m_out = -1;
};
