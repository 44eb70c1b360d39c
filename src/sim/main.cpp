// qx725-sim: a simulated line of QX725 drives for trying the drive tool without hardware.

#include "sim/SimCommandLine.h"
#include "sim/SimGateway.h"
#include "sim/SimulatedLine.h"

#include <csignal>
#include <cstdio>
#include <memory>
#include <pthread.h>
#include <string>
#include <vector>

int main(int argc, char **argv)
{
    SimCommandLine commandLine;
    std::string error;
    if (!commandLine.Parse(std::vector<std::string>(argv + 1, argv + argc), error)) {
        std::fprintf(stderr, "qx725-sim: %s\n%s", error.c_str(), SimCommandLine::Usage().c_str());
        return 2;
    }
    if (commandLine.help) {
        std::fputs(SimCommandLine::Usage().c_str(), stdout);
        return 0;
    }
    // Blocked before the serving thread starts, so it inherits the mask and the signals reach
    // only the sigwait below, which then stops the line in order.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    // Nobody can ask this program for the requests it heard, so it keeps none: the demo line
    // serves a monitor for hours.
    commandLine.config.requestLogLimit = 0;
    // A gateway reaches the line as a raw serial server offers it, on a free loopback port.
    const bool gateway = commandLine.gatewayPort >= 0;
    if (gateway)
        commandLine.config.tcpPort = 0;
    SimulatedLine line(commandLine.config);
    if (!line.Start(&error)) {
        std::fprintf(stderr, "qx725-sim: %s\n", error.c_str());
        return 1;
    }
    std::unique_ptr<SimGateway> front;
    if (gateway) {
        front = std::make_unique<SimGateway>(line.SlavePath());
        if (!front->Start(commandLine.gatewayHost, commandLine.gatewayPort, &error)) {
            std::fprintf(stderr, "qx725-sim: %s\n", error.c_str());
            return 1;
        }
    }
    // A caller reads this first line to learn where to connect, so it must not sit in a buffer.
    std::printf("%s\n", front ? front->Address().c_str() : line.SlavePath().c_str());
    std::fflush(stdout);
    int signal = 0;
    sigwait(&stopSignals, &signal);
    if (front)
        front->Stop();
    line.Stop();
    return 0;
}
