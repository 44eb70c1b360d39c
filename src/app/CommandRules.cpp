#include "app/CommandRules.h"

#include "app/CommandCatalogue.h"
#include "app/CommandIds.h"

#include <optional>

namespace {

// Commands whose handler belongs to the open document or its view: with no document they have
// nobody to carry them out.
bool BelongsToDocument(int id)
{
    const CommandRow *row = CommandCatalogue::Find(id);
    return row && row->documentCommand;
}

// What a drive command needs of the line and the link.
struct LineNeeds
{
    bool link = false;        // a connected drive
    bool noMonitor = false;   // the monitor polls the line in between
    bool noTransfer = false;  // a scan, a search, the monitor's start or the line window
    bool noOperation = false; // a read, a write or a compare with its dialogs
};

std::optional<LineNeeds> NeedsOfDriveCommand(int id)
{
    using namespace CommandId;
    switch (id) {
    case Connect:
        return LineNeeds{false, false, true, false};
    case Read:
        return LineNeeds{true, false, false, true};
    case CompareDrive:
    case Write:
        return LineNeeds{true, true, true, false};
    case Monitor:
    case ShareLine:
        return LineNeeds{true, false, false, false};
    case LineWork:
        // It talks to every drive of the line: nothing else may be on the line meanwhile.
        return LineNeeds{true, true, true, true};
    default:
        return std::nullopt;
    }
}

// Why the line or the link holds the command back; empty when nothing does.
std::string LineBlocker(const LineNeeds &needs, const AppState &app, const CommandContext &context)
{
    if ((needs.noTransfer && context.transferBusy) || (needs.noOperation && app.OperationActive))
        return "通讯进行中: 请等待当前操作结束, 或将其取消";
    if (needs.link && !app.Connected)
        return "尚未连接变频器: 请先连接 (操作 > 连接)";
    if (needs.noMonitor && app.MonitorOpen)
        return "监视窗口打开时不可用: 请先关闭监视窗口";
    return {};
}

bool Condition(int id, const AppState &app, const CommandContext &context)
{
    using namespace CommandId;
    if (id >= RecentFirst && id <= RecentLast)
        return id - RecentFirst < context.recentFileCount;
    if (const std::optional<LineNeeds> needs = NeedsOfDriveCommand(id)) {
        // A compare document is a result: it is never written to a drive.
        if (id == Write && (!context.documentOpen || context.compareMode != 0))
            return false;
        return LineBlocker(*needs, app, context).empty();
    }
    switch (id) {
    case PrintTitle:
        return context.viewOpen && !context.previewing;
    case CustomParams:
        // A compare document is a result, read-only like its rows.
        return context.viewOpen && context.compareMode == 0;
    default:
        return !BelongsToDocument(id) || context.viewOpen;
    }
}

bool Checked(int id, const AppState &app, const CommandContext &context)
{
    switch (id) {
    case CommandId::OnlineEdit:
        return app.Settings.OnLineEdit;
    case CommandId::ViewToolBar:
        return context.toolBarVisible;
    case CommandId::ViewStatusBar:
        return context.statusBarVisible;
    default:
        return false;
    }
}

} // namespace

CommandState CommandRule(int id, const AppState &app, const CommandContext &context)
{
    const bool handled = context.carriesOut && context.carriesOut(id);
    CommandState state{handled && Condition(id, app, context), Checked(id, app, context), {}};
    if (handled && !state.enabled) {
        if (const std::optional<LineNeeds> needs = NeedsOfDriveCommand(id))
            state.why = LineBlocker(*needs, app, context);
    }
    return state;
}
