#pragma once

#include "support/PipedProgram.h"

#include <string>
#include <vector>

// Runs qx725-sim with its standard output on a pipe; its first line is the line it serves.
class SimProgram : public PipedProgram
{
public:
    explicit SimProgram(std::vector<std::string> args)
        : PipedProgram(WithProgram(std::move(args)))
    {}

private:
    static std::vector<std::string> WithProgram(std::vector<std::string> args)
    {
        args.insert(args.begin(), QX_SIM_PROGRAM);
        return args;
    }
};
