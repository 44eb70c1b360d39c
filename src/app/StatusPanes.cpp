/*
 * Builds the texts of the status bar's information panes and of the messages shown after writes.
 * StatusPaneText picks the text by pane number and leaves the version and station panes to two
 * local helpers. It reads the connection, model and settings from AppState and changes none of
 * them, so it can be called at any moment to refresh a pane.
 */
#include "app/StatusPanes.h"

#include "comm/job/LinkChoice.h"
#include "params/DriveModels.h"
#include "params/TextIds.h"
#include "params/TextTable.h"

#include <cstdio>

namespace {

std::string VersionText(const AppState &app)
{
    // Without a connection the pane shows a placeholder, whatever DriveVersion still holds.
    if (!app.Connected)
        return Text(TextId::VersionPane) + "x.x";
    char digits[32];
    // The version is kept in tenths: 15 is shown as "1.5" and 123 as "12.3".
    std::snprintf(digits, sizeof digits, "%d.%d", app.DriveVersion / 10, app.DriveVersion % 10);
    return Text(TextId::VersionPane) + digits;
}

std::string StationText(const AppState &app)
{
    if (!app.Connected)
        return Text(TextId::NotConnected);
    // Three digits are the least width, so station 7 becomes " 007".
    char digits[32];
    std::snprintf(digits, sizeof digits, " %03d", app.CurrentStation);
    // A line through a serial server names the server: the plant may have several.
    const std::string server
        = app.Settings.Network.Use ? NetworkAddressOf(app.Settings.Network) : std::string();
    return Text(TextId::ConnectedPane) + digits + (server.empty() ? "" : " " + server);
}

} // namespace

std::string StationWrittenMessage(int station, const std::string &code, const std::string &value)
{
    char prefix[32];
    std::snprintf(prefix, sizeof prefix, "站号 %03d: ", station);
    return prefix + code + " = " + value;
}

std::string StationsWrittenMessage(int stations)
{
    return "已写入 " + std::to_string(stations) + " 个站";
}

std::string StatusPaneText(int pane, const AppState &app, bool documentOpen)
{
    switch (pane) {
    case StatusPane::Version:
        return VersionText(app);
    case StatusPane::Station:
        return StationText(app);
    case StatusPane::Model:
        // ModelName already answers "xxx-xxx" for a code no model has.
        return Text(TextId::ModelPane)
               + (app.Connected || documentOpen ? ModelName(app.CurrentModel)
                                                : std::string("xxx-xxx"));
    case StatusPane::EditMode:
        // Online, a setting goes to CurrentStation, which the monitor may have moved.
        if (app.Settings.OnLineEdit && app.Connected) {
            char station[32];
            std::snprintf(station, sizeof station, " %03d", app.CurrentStation);
            return Text(TextId::OnlineEdit) + " → 站号" + station;
        }
        // With online editing set but no drive connected, the mode stands alone without a station.
        return Text(app.Settings.OnLineEdit ? TextId::OnlineEdit : TextId::OfflineEdit);
    default:
        // The message pane, and also a number that names no pane, reads as ready.
        return Text(TextId::Ready);
    }
}
