#pragma once

class CDriveProtocol;
class MonitorTable;
class MonitorWindows;
class Prompts;
struct AppState;

// What the parts of the monitor's drive traffic share: the line, the user, the application
// state, the data table and the windows.
struct MonitorContext
{
    CDriveProtocol &protocol;
    Prompts &prompts;
    AppState &state;
    MonitorTable &table;
    MonitorWindows &windows;
};
