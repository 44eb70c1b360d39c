#include "app/CommandRules.h"

#include "app/CommandCatalogue.h"
#include "app/CommandIds.h"

namespace {

// Commands whose handler belongs to the open document or its view: with no document they have
// nobody to carry them out.
bool BelongsToDocument(int id)
{
    const CommandRow *row = CommandCatalogue::Find(id);
    return row && row->documentCommand;
}

bool Condition(int id, const AppState &app, const CommandContext &context)
{
    using namespace CommandId;
    if (id >= RecentFirst && id <= RecentLast)
        return id - RecentFirst < context.recentFileCount;
    switch (id) {
    case Connect:
        return !app.TransferBusy;
    case Read:
        return app.Connected && !app.OperationActive;
    case CompareDrive:
        return app.Connected && !app.MonitorOpen && !app.TransferBusy;
    case Write:
        return context.documentOpen && app.Connected && context.compareMode == 0 && !app.MonitorOpen
               && !app.TransferBusy;
    case PrintTitle:
        return context.viewOpen && !context.previewing;
    case CustomParams:
        // A compare document is a result, read-only like its rows.
        return context.viewOpen && context.compareMode == 0;
    case Monitor:
        return app.Connected;
    case LineWork:
        // It talks to every drive of the line: nothing else may be on the line meanwhile.
        return app.Connected && !app.MonitorOpen && !app.TransferBusy && !app.OperationActive;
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
    return {handled && Condition(id, app, context), Checked(id, app, context)};
}
