/*
 * Decides how work on a line ended and puts it into words for the user. Finished is the base of
 * the other judgements: AllSame and AnyFailure ask it first, so interrupted work is never reported
 * as all the same and always counts as a failure, whatever its stations say.
 */
#include "line/LineOutcome.h"

#include "comm/job/StationList.h"
#include "comm/port/NetAddress.h"

bool LineOutcome::Finished() const
{
    return error.empty() && !cancelled && lost.empty() && (!searched || search.settled);
}

std::string FinishText(const LineOutcome &outcome)
{
    if (outcome.Finished())
        return "完成";
    // A lost link is named ahead of a cancel or an error when several are set. Once these three
    // are ruled out, an unsettled search is the only cause left, so the last return needs no test.
    if (!outcome.lost.empty())
        return "未完成: " + outcome.lost;
    if (outcome.cancelled)
        return "未完成: 已取消";
    if (!outcome.error.empty())
        return "未完成: " + outcome.error;
    return "未完成: " + UnsettledText(outcome.search);
}

std::string UnsettledText(const SearchReport &report)
{
    return "搜索未能确定站号 " + StationListText(report.unsettled)
           + " 是否有变频器 (应答迟到或不清楚); 请检查线路后选 \"完整超时\" (命令行: --thorough) "
             "再试";
}

std::string LostLinkText(const std::string &device)
{
    if (device.empty())
        return "没有打开通讯端口";
    return NetAddress::IsNetworkName(device) ? "与串口服务器的连接已中断: " + device
                                             : "通讯端口已断开: " + device;
}

bool LineOutcome::AllSame() const
{
    if (!Finished())
        return false;
    // Finished work with an empty station list passes as all the same.
    for (const StationOutcome &station : stations) {
        if (station.state != StationState::Same)
            return false;
    }
    return true;
}

bool LineOutcome::AnyFailure() const
{
    if (!Finished())
        return true;
    for (const StationOutcome &station : stations) {
        // The good states are listed and the rest fall to default, so NotDone, and any state added
        // later, counts as a failure.
        switch (station.state) {
        case StationState::Saved:
        case StationState::Same:
        case StationState::Written:
            break;
        default:
            return true;
        }
    }
    return false;
}

std::string StateText(const StationOutcome &outcome)
{
    switch (outcome.state) {
    case StationState::Saved:
        return "已备份";
    case StationState::Same:
        return "相同";
    case StationState::Differs:
        return std::to_string(outcome.differences.size()) + " 个参数不同";
    case StationState::ModelDiffers:
        return "机型不同";
    case StationState::NoAnswer:
        return "无应答";
    case StationState::NotInFolder:
        return "不在文件夹中";
    case StationState::Written:
        return "已恢复";
    case StationState::Failed:
        return "失败";
    // NotDone shares the text after the switch. Without a default, compilers can warn when a new
    // state has no case.
    case StationState::NotDone:
        break;
    }
    return "未处理";
}
