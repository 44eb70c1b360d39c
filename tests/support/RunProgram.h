#pragma once

#include <cstdio>
#include <string>
#include <sys/wait.h>

// Runs a shell command line and gives back its standard output and exit code.
struct ProgramResult
{
    std::string output;
    int exitCode = -1;
};

inline ProgramResult RunProgram(const std::string &commandLine)
{
    ProgramResult result;
    FILE *pipe = ::popen(commandLine.c_str(), "r");
    if (!pipe)
        return result;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        result.output.append(buffer, n);
    const int status = ::pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}
