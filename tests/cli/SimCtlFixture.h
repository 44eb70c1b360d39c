#pragma once

// qx725ctl against a simulated line in this process: its standard output and its standard
// error apart, a settings folder of its own.

#include "sim/SimulatedLine.h"
#include "support/TempFolder.h"

#include "RunProgram.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

struct CtlResult
{
    std::string out;
    std::string err;
    int exitCode = -1;
};

class SimCtlFixture : public testing::Test
{
protected:
    void SetUp() override { m_folder = m_temp.Path(); }

    void StartLine(std::vector<SimDriveConfig> drives)
    {
        SimLineConfig config;
        config.drives = std::move(drives);
        m_line = std::make_unique<SimulatedLine>(config);
        std::string error;
        ASSERT_TRUE(m_line->Start(&error)) << error;
    }

    static SimDriveConfig Drive(int station, std::vector<Fault> faults = {})
    {
        SimDriveConfig drive;
        drive.station = station;
        drive.faults = std::move(faults);
        return drive;
    }

    // `before` stands before the port option, `prefix` before the program (a `timeout`).
    CtlResult Ctl(const std::string &before, const std::string &after = "",
                  const std::string &prefix = "") const
    {
        const std::string port = m_port.empty() ? m_line->SlavePath() : m_port;
        return Run(before + " --port " + port + " " + after, prefix);
    }

    // qx725ctl with these arguments and no line of its own; `prefix` as for Ctl.
    CtlResult Run(const std::string &arguments, const std::string &prefix = "") const
    {
        const std::string errFile = m_folder + "/stderr.txt";
        const ProgramResult run
            = RunProgram("QX725_CONFIG_DIR='" + m_folder + "' " + prefix + " " + QX_CTL_PROGRAM
                         + " " + arguments + " 2>'" + errFile + "'");
        return {run.output, Read(errFile), run.exitCode};
    }

    // The prefix for Ctl that sends `signal` ("INT", "TERM") after 1.5 s and exits as the
    // command did. --foreground: to the command alone, not to its process group too, where the
    // sanitizer build's leak check at exit runs a helper that hangs when a signal reaches it.
    static std::string SignalAfterAWhile(const std::string &signal)
    {
        return "timeout --foreground --preserve-status -s " + signal + " 1.5";
    }

    std::string File(const std::string &name) const { return m_folder + "/" + name; }

    static std::string Read(const std::string &path)
    {
        std::ifstream file(path, std::ios::binary);
        std::ostringstream content;
        content << file.rdbuf();
        return content.str();
    }

    TempFolder m_temp{"qx725-ctl"};
    std::string m_folder;
    std::unique_ptr<SimulatedLine> m_line;
    std::string m_port; // what Ctl names, when not the line's own path
};
