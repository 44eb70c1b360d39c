/*
 * Runs the real backup command in this process against one simulated line, then against all of
 * them together, so that the two times can be compared. Run starts the lines and a temporary
 * folder, and Backup builds the arguments, silences the command and times it. The same line
 * objects serve both figures, so their request records are cleared before each one.
 */
#include "LinesBench.h"

#include "WireFloor.h"

#include "cli/CliCommands.h"
#include "sim/SimulatedLine.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <sstream>

namespace {

constexpr int kBaud = 38400;

// Returns null when the line does not start, which Run checks before anything is timed.
std::unique_ptr<SimulatedLine> StartLine()
{
    SimLineConfig config;
    for (int station = 1; station <= LinesBench::kDrivesPerLine; ++station) {
        SimDriveConfig drive;
        drive.station = station;
        drive.model = station % 11;
        config.drives.push_back(drive);
    }
    auto line = std::make_unique<SimulatedLine>(config);
    return line->Start() ? std::move(line) : nullptr;
}

// The command's tables and notes are not the benchmark's output.
class Silence
{
public:
    Silence()
        : m_out(std::cout.rdbuf(m_sink.rdbuf()))
        , m_err(std::cerr.rdbuf(m_sink.rdbuf()))
    {}
    ~Silence()
    {
        std::cout.rdbuf(m_out);
        std::cerr.rdbuf(m_err);
    }
    Silence(const Silence &) = delete;
    Silence &operator=(const Silence &) = delete;

private:
    // Declared before the two saved buffers: the constructor's initialisers already redirect into
    // it, so it must be built first.
    std::ostringstream m_sink;
    std::streambuf *m_out;
    std::streambuf *m_err;
};

BenchFigure Backup(const std::vector<std::unique_ptr<SimulatedLine>> &lines, int count,
                   const std::string &folder, const char *rule)
{
    BenchFigure figure;
    figure.figure = "lines-backup";
    figure.rule = rule;
    figure.baud = kBaud;
    // The station range is written out, so it has to be kept in step with kDrivesPerLine.
    CliArgs args = {"backup", "-q", "-o", folder, "--stations", "1-8"};
    for (int n = 0; n < count; ++n) {
        args.push_back("--port");
        args.push_back(lines[static_cast<std::size_t>(n)]->SlavePath());
        // The floor is worked out from these requests, so those of an earlier backup on the same
        // line must go first.
        lines[static_cast<std::size_t>(n)]->ClearRequests();
    }
    const auto start = std::chrono::steady_clock::now();
    int exitCode = 0;
    {
        // Its scope ends before the figure is completed, so the standard streams are restored even
        // if the command throws.
        const Silence quiet;
        exitCode = RunLine(args);
    }
    figure.measuredSeconds
        = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (exitCode != 0)
        figure.failures = 1;
    // The command's own protocols are out of reach, but each line heard all of its traffic;
    // the lines work side by side, so the slowest line's floor is the figure's.
    for (int n = 0; n < count; ++n) {
        const double floor
            = WireFloor::OfRequests(lines[static_cast<std::size_t>(n)]->Requests(), kBaud);
        // Floors of 2.0, 2.3, 2.1 and 2.2 s give 2.3 s, not their sum of 8.6 s.
        figure.wireSeconds = std::max(figure.wireSeconds, floor);
    }
    return figure;
}

} // namespace

std::vector<BenchFigure> LinesBench::Run()
{
    char folder[] = "/tmp/qx725-lines-XXXXXX";
    std::vector<std::unique_ptr<SimulatedLine>> lines;
    lines.reserve(kLines);
    for (int n = 0; n < kLines; ++n)
        lines.push_back(StartLine());
    BenchFigure failed;
    failed.figure = "lines-backup";
    failed.failures = 1;
    // One line that did not start fails the whole benchmark, and this is checked before the folder
    // is made.
    for (const auto &line : lines) {
        if (!line)
            return {failed};
    }
    if (::mkdtemp(folder) == nullptr)
        return {failed};
    // The settings of whoever runs the benchmark stay out of it.
    ::setenv("QX725_CONFIG_DIR", folder, 1);
    const std::string base = folder;
    // The braces evaluate left to right, so the single line is timed first. Each backup has its
    // own subfolder and does not meet the other's files.
    std::vector<BenchFigure> figures = {Backup(lines, 1, base + "/one", "1-line"),
                                        Backup(lines, kLines, base + "/four", "4-lines")};
    std::filesystem::remove_all(base);
    return figures;
}
