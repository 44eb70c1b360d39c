/*
 * Runs the monitor's poll steps with no window behind them and turns the results into text for
 * output. Poll fills the station's record in m_table and notes the outcome in m_failures. Fields
 * and Values look at that outcome first and format the record only when it is empty. Poll a
 * station before asking for its values, because m_failures starts out empty and the record then
 * still holds its defaults.
 */
#include "monitor/StationPoll.h"

#include "comm/log/TrafficMeaning.h"
#include "comm/protocol/DriveProtocol.h"
#include "document/AppState.h"
#include "monitor/MonitorContext.h"
#include "monitor/MonitorFormat.h"
#include "monitor/MonitorPoll.h"
#include "monitor/MonitorWindows.h"
#include "params/ParamCatalogue.h"
#include "params/ValueCodec.h"

#include <cstdio>

// No window is ever open: the poll's refreshes go nowhere and its errors take the path of a
// monitor that is closed, which leaves the link up.
class CStationPoll::NoWindows : public MonitorWindows
{
public:
    bool HasSingle() const override { return false; }
    bool HasMulti() const override { return false; }
    bool OpenSingle(int) override { return false; }
    bool OpenMulti(int) override { return false; }
    void Activate() override {}
    void RefreshDisplay() override {}
    void CancelSingle() override {}
    int TopRow() const override { return 0; }
    void ClosePanelStation(int) override {}
    void RefreshStatusPanes() override {}
};

namespace {

std::string TerminalsText(const StationMonitor &record)
{
    static const char *const kNames[kTerminalCount] = {"S1", "S2", "S3", "S4", "AIN", "RY1"};
    std::string on;
    for (int t = 0; t < kTerminalCount; ++t) {
        // S1 and AIN on give "S1 AIN"; the separator is left out before the first name.
        if (record.TerminalOn[static_cast<std::size_t>(t)])
            on += std::string(on.empty() ? "" : " ") + kNames[t];
    }
    return on.empty() ? "无" : on;
}

// The fault name without the space the monitor window puts before it.
std::string FaultName(const std::string &fault)
{
    // An empty text and one of nothing but spaces both count as no fault.
    const auto start = fault.find_first_not_of(' ');
    return start == std::string::npos ? "无" : fault.substr(start);
}

} // namespace

// Members are built in the order the class declares them, so m_windows must stay declared before
// m_poll, whose context is made from *m_windows. Destruction runs the other way, and the poll goes
// before the table and windows it works with.
CStationPoll::CStationPoll(CDriveProtocol &protocol, Prompts &prompts, AppState &state, int paramId)
    : m_protocol(protocol)
    , m_state(state)
    , m_paramId(paramId)
    , m_windows(std::make_unique<NoWindows>())
    , m_poll(std::make_unique<CMonitorPoll>(
          MonitorContext{protocol, prompts, state, m_table, *m_windows}))
{
    // Agrees with NoWindows, which reports neither window open. The state is the caller's own
    // object, so the change is seen outside this class.
    m_state.MonitorOpen = false;
    // PollParameter is given only a station number, so the chosen parameter is put into the
    // records beforehand, for stations 1 to 254.
    for (int station = 1; station < kMonitorRecords; ++station)
        m_table[station].SelectedParam = paramId;
}

// Defined here because deleting through the two unique_ptr members needs the full types, which the
// header only declares.
CStationPoll::~CStationPoll() = default;

bool CStationPoll::Poll(int station)
{
    // Stops at the first failed read, so the protocol still holds the reply of that read for
    // FailureText. The later reads are not made, and their values in the record stay as they were.
    const bool ok = m_poll->PollLimits(station) && m_poll->PollOutputs(station)
                    && m_poll->PollStatus(station) && m_poll->PollParameter(station);
    // The text is made at once, before another transfer replaces the last reply. Numbers that are
    // not stations share entry 0.
    m_failures[static_cast<std::size_t>(m_table.IsStation(station) ? station : 0)]
        = ok ? std::string() : FailureText();
    return ok;
}

const std::string &CStationPoll::Failure(int station) const
{
    return m_failures[static_cast<std::size_t>(m_table.IsStation(station) ? station : 0)];
}

std::string CStationPoll::FailureText() const
{
    const int length = m_protocol.LastReplyLength();
    if (length == 0)
        return "超时";
    // Built with its length, since a binary reply may contain zero bytes.
    const std::string reply(m_protocol.LastReply(), static_cast<std::size_t>(length));
    if (CheckReply(reply.data(), length) == ReplyException) {
        CommEvent event;
        event.kind = CommEventKind::Exception;
        event.bytes = reply;
        return EventMeaning(event);
    }
    // Also the answer for a reply that CheckReply finds in order, as the read failed all the same.
    return "校验错误";
}

std::vector<std::string> CStationPoll::Headings() const
{
    // Fields gives its values in this same order; a column added here needs its value there, at
    // the same place.
    return {"时间",
            "站号",
            "状态",
            "方向",
            "设置频率 (Hz)",
            "输出频率 (Hz)",
            "输出电压 (V)",
            "输出电流 (A)",
            "输出功率 (W)",
            "总线电压 (V)",
            "故障",
            "端子",
            CodeText(m_paramId),
            "频率上限 (Hz)",
            "频率下限 (Hz)",
            "结果"};
}

std::vector<std::string> CStationPoll::Fields(int station, const std::string &time) const
{
    char number[8];
    std::snprintf(number, sizeof number, "%03d", station);
    const std::string &failure = Failure(station);
    if (!failure.empty()) {
        // A failed poll still fills a row of full width, with the reason under the last heading,
        // so the columns stay aligned.
        std::vector<std::string> fields(Headings().size());
        fields.front() = time;
        fields[1] = number;
        fields.back() = failure;
        return fields;
    }
    const StationMonitor &record = m_table[station];
    const MonitorTexts texts = MonitorTexts::Of(record);
    // The chosen parameter is read straight from its slot, so the id given to the constructor must
    // lie within 0 to 199.
    return {time,
            number,
            texts.status,
            texts.direction,
            texts.setFrequency,
            texts.outputFrequency,
            texts.outputVoltage,
            texts.outputCurrent,
            texts.outputPower,
            texts.busVoltage,
            FaultName(texts.fault),
            TerminalsText(record),
            FormatValue(Flags(m_paramId), record.ParamValue[static_cast<std::size_t>(m_paramId)]),
            FrequencyText(record.FreqUpperLimit),
            FrequencyText(record.FreqLowerLimit),
            "正常"};
}

std::vector<CStationPoll::Value> CStationPoll::Values(int station) const
{
    if (!Failure(station).empty())
        return {};
    const StationMonitor &record = m_table[station];
    const MonitorTexts texts = MonitorTexts::Of(record);
    // Names and units point to string literals, so a Value may outlive this object.
    return {{"status", texts.status, ""},
            {"direction", texts.direction, ""},
            {"set_frequency", texts.setFrequency, "Hz"},
            {"output_frequency", texts.outputFrequency, "Hz"},
            {"output_voltage", texts.outputVoltage, "V"},
            {"output_current", texts.outputCurrent, "A"},
            {"output_power", texts.outputPower, "W"},
            {"bus_voltage", texts.busVoltage, "V"},
            {"fault", FaultName(texts.fault), ""},
            {"terminals", TerminalsText(record), ""},
            {"frequency_upper_limit", FrequencyText(record.FreqUpperLimit), "Hz"},
            {"frequency_lower_limit", FrequencyText(record.FreqLowerLimit), "Hz"}};
}
