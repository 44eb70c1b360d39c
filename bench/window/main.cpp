// qx725-bench-window: how long the desktop program's window stops answering while its commands
// work on a simulated line (WindowBench.h names the cases). It runs the real program on Qt's
// offscreen platform unless QT_QPA_PLATFORM names another.

#include "WindowBench.h"

#include <QApplication>

#include <cstdio>
#include <cstring>

int main(int argc, char **argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--quick") != 0) {
        std::fputs("usage: qx725-bench-window [--quick]\n"
                   "  every case runs once; --quick is taken for the bench's sake\n",
                   stderr);
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    bool ok = true;
    for (const HoldFigure &figure : WindowBench().Run()) {
        std::printf("%s\n", figure.Line().c_str());
        std::fflush(stdout);
        if (figure.heldMs > WindowBench::kGoalMs)
            std::fprintf(stderr, "  %s: above the goal of %lld ms\n", figure.name.c_str(),
                         WindowBench::kGoalMs);
        if (!figure.failure.empty()) {
            std::fprintf(stderr, "  %s failed: %s\n", figure.name.c_str(), figure.failure.c_str());
            ok = false;
        }
    }
    return ok ? 0 : 1;
}
