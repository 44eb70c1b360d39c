/*
 * Measures what publishing costs and how late its messages arrive, with everything on this
 * machine. Run starts a broker, the simulated lines and a subscribed client, then one qx725ctl
 * process per line. After a settling time it collects monitor messages for the given number of
 * seconds and compares the publishers' processor time before and after. Each message carries the
 * time of its poll, so the delay is the arrival time less that time, both by the system clock. The
 * result is one line of text, or an empty string when setup fails or no message counts.
 */
#include "PublishBench.h"

#include "../tests/comm/MosquittoBroker.h"
#include "publish/BrokerClient.h"
#include "sim/SimulatedLine.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <spawn.h>
#include <sstream>
#include <vector>

namespace {

using SystemClock = std::chrono::system_clock;

constexpr std::chrono::seconds kSettle{6}; // connect, read what each drive is and holds

std::unique_ptr<SimulatedLine> StartLine()
{
    SimLineConfig config;
    for (int station = 1; station <= PublishBench::kDrivesPerLine; ++station) {
        SimDriveConfig drive;
        drive.station = station;
        config.drives.push_back(drive);
    }
    auto line = std::make_unique<SimulatedLine>(config);
    return line->Start() ? std::move(line) : nullptr;
}

// Starts one publisher and returns its pid, or -1 if it could not be started. The program must be
// given as a path, since posix_spawn does not search PATH.
pid_t StartPublisher(const std::string &program, const std::string &port, int brokerPort, int n)
{
    std::vector<std::string> args = {program,      "publish",
                                     "--port",     port,
                                     "--broker",   "mqtt://127.0.0.1:" + std::to_string(brokerPort),
                                     "--topic",    "bench",
                                     "--line",     "L" + std::to_string(n),
                                     "--every",    "1",
                                     "--stations", "1-8"};
    // Its messages are not the bench's output.
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    // The actions run in the order they were added: standard output is already /dev/null here, so
    // standard error follows it there.
    posix_spawn_file_actions_adddup2(&quiet, STDOUT_FILENO, STDERR_FILENO);
    std::vector<char *> argv;
    argv.reserve(args.size() + 1);
    // The pointers lead into `args`, which must stay alive and unchanged until the spawn has
    // returned.
    for (std::string &arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    // The pid is set again on failure, as posix_spawn need not leave it untouched.
    if (posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), environ) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&quiet);
    return pid;
}

// User and system time of a process so far, in seconds.
double CpuSeconds(pid_t pid)
{
    std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The fields after the command's name, which stands in parentheses and may hold blanks.
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    double ticks = 0;
    for (int n = 3; fields >> field && n <= 15; ++n) {
        // Fields 14 and 15 are user and system time in clock ticks: 250 and 50 ticks at 100 a
        // second make 3.0 s.
        if (n == 14 || n == 15)
            ticks += std::stod(field);
    }
    return ticks / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

// "2027-01-01T02:34:58.123Z" as an instant.
SystemClock::time_point ParseTime(const std::string &text)
{
    std::tm utc{};
    int millis = 0;
    // All seven numbers must be read. Otherwise the result is the epoch, which lies before the
    // start of the measurement, so Run leaves the message out. The fraction is taken as whole
    // milliseconds and so needs its three digits.
    if (std::sscanf(text.c_str(), "%d-%d-%dT%d:%d:%d.%dZ", &utc.tm_year, &utc.tm_mon, &utc.tm_mday,
                    &utc.tm_hour, &utc.tm_min, &utc.tm_sec, &millis)
        != 7)
        return {};
    // A tm counts years from 1900 and months from 0, so 2027-01 becomes 127 and 0. timegm then
    // reads the fields as UTC, whatever the local time zone.
    utc.tm_year -= 1900;
    utc.tm_mon -= 1;
    return SystemClock::from_time_t(::timegm(&utc)) + std::chrono::milliseconds(millis);
}

// Takes a copy because nth_element reorders it. With an even count the upper of the two middle
// values is returned: 10, 20, 30, 40 gives 30.
double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::nth_element(values.begin(), values.begin() + static_cast<long>(values.size() / 2),
                     values.end());
    return values[values.size() / 2];
}

} // namespace

std::string PublishBench::Run(int seconds)
{
    char folder[] = "/tmp/qx725-bench-broker-XXXXXX";
    if (::mkdtemp(folder) == nullptr)
        return {};
    MosquittoBroker broker(folder);
    std::string error;
    if (!broker.Start(&error)) {
        std::cerr << "qx725-bench: " << error << "\n";
        std::filesystem::remove_all(folder);
        return {};
    }
    std::vector<std::unique_ptr<SimulatedLine>> lines;
    for (int n = 0; n < kLines; ++n) {
        lines.push_back(StartLine());
        if (!lines.back()) {
            std::cerr << "qx725-bench: no simulated line\n";
            return {};
        }
    }
    BrokerOptions options;
    options.address = {"127.0.0.1", broker.Port(), false};
    options.clientId = "qx725-bench";
    BrokerClient reader(options);
    if (!reader.Start(error)) {
        std::cerr << "qx725-bench: " << error << "\n";
        return {};
    }
    // Each plus sign stands for one topic level, and the first level must match the --topic given
    // to the publishers.
    reader.Subscribe("bench/+/+/monitor");

    // The publisher is looked for beside the running benchmark's own executable, so the two must
    // be in the same folder.
    const std::string program
        = (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "qx725ctl").string();
    std::vector<pid_t> publishers;
    publishers.reserve(kLines);
    for (int n = 0; n < kLines; ++n)
        publishers.push_back(StartPublisher(
            program, lines[static_cast<std::size_t>(n)]->SlavePath(), broker.Port(), n + 1));
    // Only what started is stopped, by its own pid.
    std::erase_if(publishers, [](pid_t pid) { return pid <= 0; });
    if (publishers.size() != static_cast<std::size_t>(kLines))
        std::cerr << "qx725-bench: " << program << " did not start for every line\n";

    const auto settled = SystemClock::now() + kSettle;
    // Messages are taken and dropped while the publishers settle, so that none is left queued for
    // the measurement. The loop ends early if Wait returns false.
    while (SystemClock::now() < settled && reader.Wait(std::chrono::milliseconds(100)))
        reader.TakeMessages();
    double cpuBefore = 0;
    for (pid_t pid : publishers)
        cpuBefore += CpuSeconds(pid);
    const auto start = SystemClock::now();
    const auto end = start + std::chrono::seconds(seconds);
    std::vector<double> delaysMs;
    while (SystemClock::now() < end && reader.Wait(std::chrono::milliseconds(20))) {
        for (const BrokerMessage &message : reader.TakeMessages()) {
            const SystemClock::time_point arrived = SystemClock::now();
            // Parsing with exceptions off gives a discarded value for bad JSON; that is not an
            // object, so the message is skipped.
            const auto json = nlohmann::json::parse(message.payload, nullptr, false);
            if (!json.is_object() || !json.contains("time") || !json["time"].is_string())
                continue;
            const SystemClock::time_point polled = ParseTime(json["time"].get<std::string>());
            // A message that arrives in the window but was polled before it does not count.
            if (polled >= start)
                delaysMs.push_back(
                    std::chrono::duration<double, std::milli>(arrived - polled).count());
        }
    }
    double cpuAfter = 0;
    // Read while the publishers still run: their /proc entries are gone once they have been
    // stopped and waited for.
    for (pid_t pid : publishers)
        cpuAfter += CpuSeconds(pid);
    for (pid_t pid : publishers) {
        ::kill(pid, SIGTERM);
        int status = 0;
        ::waitpid(pid, &status, 0);
    }
    reader.Stop("bench/reader", "gone");
    broker.Stop();
    std::filesystem::remove_all(folder);

    // One message a second from each drive: 8 lines of 8 drives over 30 s would give 1920. It is
    // printed beside the number counted and is not enforced.
    const double expected = static_cast<double>(kLines * kDrivesPerLine * seconds);
    char text[256];
    // Processor time is summed over all publishers and scaled to a minute: 1.5 s used in 30 s
    // prints 3.00. `seconds` must therefore be above zero.
    std::snprintf(text, sizeof text,
                  "publish 8-lines-8-drives-1s 38400 cpu_s_per_min=%.2f delay_median_ms=%.1f "
                  "delay_max_ms=%.1f messages=%zu expected=%.0f",
                  (cpuAfter - cpuBefore) * 60.0 / seconds, Median(delaysMs),
                  delaysMs.empty() ? 0.0 : *std::max_element(delaysMs.begin(), delaysMs.end()),
                  delaysMs.size(), expected);
    if (delaysMs.empty()) {
        std::cerr << "qx725-bench: no monitor message reached the broker's client\n";
        return {};
    }
    return text;
}
