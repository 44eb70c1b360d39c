#pragma once

// The monitor in the desktop program: the application with its main frame and scripted boxes,
// its monitor commands, and a simulated line on which the test has brought the link up itself
// (the line's port opened by a job of the line's). The poll timer's hook is taken over so that
// a test ticks when it chooses; a tick and a request return once the line's job ended.

#include "app/ui/AppFixture.h"

#include "app/CommandIds.h"
#include "app/ui/DriveCommands.h"
#include "app/ui/MonitorCommands.h"
#include "comm/protocol/DriveProtocol.h"
#include "comm/protocol/RegisterMap.h"
#include "sim/SimulatedLine.h"
#include "ui/LineJobs.h"

#include <QAction>
#include <QCoreApplication>
#include <QTest>

#include <chrono>
#include <thread>

class MonitorAppFixture : public AppFixture
{
protected:
    void StartMonitorApp(std::vector<SimDriveConfig> drives, int station)
    {
        StartApp();
        SimLineConfig config;
        config.drives = std::move(drives);
        line = std::make_unique<SimulatedLine>(config);
        std::string error;
        ASSERT_TRUE(line->Start(&error)) << error;
        protocol = &app->Drive().Protocol();
        int opened = -1;
        int set = -1;
        app->Drive().Jobs().RunCommand([&] {
            opened = protocol->Open(line->SlavePath(), 2048, 2048);
            set = protocol->SetState(38400, 8, 0, 0);
        });
        ASSERT_EQ(opened, 0);
        ASSERT_EQ(set, 0);
        State().Connected = true;
        State().CurrentStation = station;
        monitor = Frame().findChild<CMonitorCommands *>();
        ASSERT_NE(monitor, nullptr);
        pollHook = std::move(Frame().PollHook);
        Frame().PollHook = nullptr;
        app->StateChanged();
    }

    void TearDown() override
    {
        AppFixture::TearDown();
        line.reset();
    }

    static SimDriveConfig Drive(int station, int model = 0)
    {
        SimDriveConfig drive;
        drive.station = station;
        drive.model = model;
        drive.freq50 = true;
        return drive;
    }

    AppState &State() { return app->State(); }
    CMainFrame &Frame() { return *app->MainFrame(); }

    // The monitor command with the station dialog answered.
    void RunMonitorCommand(const MonitorChoice &answer)
    {
        monitor->ShowStationDialog = [answer](MonitorChoice &choice) {
            choice = answer;
            choice.Finish();
            return true;
        };
        QAction *command = Frame().Action(CommandId::Monitor);
        ASSERT_TRUE(command->isEnabled());
        command->trigger();
    }

    CMonSingleDialog *OpenSingle(int station)
    {
        MonitorChoice choice;
        choice.Station = station;
        RunMonitorCommand(choice);
        return monitor->SingleMonitor();
    }

    CMonMultiDialog *OpenMulti(const std::string &stations)
    {
        MonitorChoice choice;
        choice.AllDrives = true;
        choice.ListText = stations;
        RunMonitorCommand(choice);
        return monitor->MultiMonitor();
    }

    // A tick of the poll timer, as the main frame runs it.
    void Tick()
    {
        pollHook();
        app->Drive().Jobs().WaitIdle();
        Frame().UpdateCommandUI();
    }

    // Lets the posted requests run.
    void RunPosted()
    {
        QCoreApplication::processEvents();
        app->Drive().Jobs().WaitIdle();
    }

    // Ticks for a while of the drive's own time, so that its output can move.
    void TickFor(std::chrono::milliseconds span)
    {
        const auto end = std::chrono::steady_clock::now() + span;
        while (std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            Tick();
        }
    }

    std::vector<std::uint16_t> WritesTo(int station, std::uint16_t reg) const
    {
        std::vector<std::uint16_t> words;
        for (const SimRequest &request : line->Requests()) {
            if (request.station == station && request.function == 0x06 && request.reg == reg)
                words.push_back(request.value);
        }
        return words;
    }

    std::unique_ptr<SimulatedLine> line;
    CDriveProtocol *protocol = nullptr; // the line's
    CMonitorCommands *monitor = nullptr;
    std::function<void()> pollHook;
};

// A control of a monitor window by its resource number.
template<typename T, typename Window>
T *ControlOf(const Window *window, int id)
{
    return window ? qobject_cast<T *>(window->Control(id)) : nullptr;
}
