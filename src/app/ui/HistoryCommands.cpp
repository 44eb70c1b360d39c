#include "app/ui/HistoryCommands.h"

#include "app/CommandIds.h"
#include "app/ui/CommandParts.h"
#include "app/ui/MainFrame.h"
#include "comm/job/LinkChoice.h"
#include "document/AppState.h"

CHistoryWindow *InstallHistoryCommands(const CommandParts &parts, CMainFrame &frame,
                                       HistoryWindowHooks hooks)
{
    if (!hooks.linePort) {
        // The name the connect command opened the line by, which its writes go on record with.
        hooks.linePort = [&state = parts.state] {
            return state.Connected ? LinkPortName(state.Settings) : std::string();
        };
    }
    auto *window = new CHistoryWindow(std::move(hooks), &frame);
    // The journal is a file: it is read whether a drive is linked or not.
    frame.SetHandler(CommandId::History, [window] {
        window->show();
        window->raise();
        window->activateWindow();
    });
    return window;
}
