#pragma once

// The monitor's drive traffic end to end: the real port against the simulated line, prompts
// scripted, and the windows replaced by a record of what was asked of them.

#include "comm/SimLineFixture.h"

#include "monitor/MonitorControl.h"
#include "monitor/MonitorPanel.h"
#include "monitor/MonitorWindows.h"

#include <vector>

// What the drive traffic asked of the monitor windows. Closing a window clears MonitorOpen,
// as the windows do.
class RecordedWindows : public MonitorWindows
{
public:
    explicit RecordedWindows(AppState &state)
        : m_state(state)
    {}

    bool single = false;
    bool multi = false;
    int topRow = 0;
    int refreshes = 0;
    int statusRefreshes = 0;
    std::vector<int> singleOpened;
    std::vector<int> multiOpened; // the rows
    std::vector<int> panelsClosed;

    bool HasSingle() const override { return single; }
    bool HasMulti() const override { return multi; }
    bool OpenSingle(int station) override
    {
        singleOpened.push_back(station);
        single = true;
        return true;
    }
    bool OpenMulti(int row) override
    {
        multiOpened.push_back(row);
        topRow = row;
        multi = true;
        return true;
    }
    void Activate() override {}
    void RefreshDisplay() override { ++refreshes; }
    void CancelSingle() override
    {
        single = false;
        m_state.MonitorOpen = false;
    }
    int TopRow() const override { return topRow; }
    void ClosePanelStation(int station) override { panelsClosed.push_back(station); }
    void RefreshStatusPanes() override { ++statusRefreshes; }

private:
    AppState &m_state;
};

// A read request as the line heard it: start register and count.
struct HeardRead
{
    std::uint16_t reg;
    int count;
    bool operator==(const HeardRead &) const = default;
};

inline std::ostream &operator<<(std::ostream &out, const HeardRead &read)
{
    return out << std::hex << "0x" << read.reg << std::dec << "(" << read.count << ")";
}

class MonitorFixture : public SimLineFixture
{
protected:
    static constexpr int kWriteRegisterFunction = 0x06;

    // The line with the drives up and the link to `station` as a connect leaves it.
    void StartLinked(std::vector<SimDriveConfig> drives, int station)
    {
        StartLine(std::move(drives));
        Link(station);
    }

    // The single monitor on `station`, opened as the monitor command opens it.
    void OpenSingle(int station)
    {
        m_control.Start().StartSingleMonitor(station);
        ASSERT_TRUE(m_windows.single);
        ASSERT_TRUE(m_state.MonitorOpen);
        m_line->ClearRequests();
        m_prompts.Clear();
        m_windows.refreshes = 0;
    }

    // The multi monitor after probing `stations`.
    void OpenMulti(std::vector<int> stations)
    {
        m_control.Start().MonitorList = std::move(stations);
        m_control.Start().StartMultiMonitor();
        ASSERT_TRUE(m_windows.multi);
        m_line->ClearRequests();
        m_prompts.Clear();
        m_windows.refreshes = 0;
    }

    void Tick() { m_control.OnPollTimer(); }

    std::vector<HeardRead> ReadsOf(int station) const
    {
        std::vector<HeardRead> reads;
        for (const SimRequest &request : RequestsTo(station)) {
            if (request.function == kReadFunction)
                reads.push_back({request.reg, request.value});
        }
        return reads;
    }

    // The words written to a register, in order.
    std::vector<std::uint16_t> WritesTo(int station, std::uint16_t reg) const
    {
        std::vector<std::uint16_t> words;
        for (const SimRequest &request : RequestsTo(station)) {
            if (request.function == kWriteRegisterFunction && request.reg == reg)
                words.push_back(request.value);
        }
        return words;
    }

    // A panel as a window has it, whose requests reach the main frame at once.
    CMonitorPanel Panel(int station)
    {
        CMonitorPanel panel({m_control.Table(),
                             m_state,
                             m_prompts,
                             [this](MonitorRequestKind kind, int at) {
                                 m_control.OnMonitorRequest(static_cast<int>(kind), at);
                             },
                             {}});
        panel.SetStation(station);
        return panel;
    }

    StationMonitor &Record(int station) { return m_control.Table()[station]; }

    RecordedWindows m_windows{m_state};
    CMonitorControl m_control{m_protocol, m_prompts, m_state, m_windows};
};
