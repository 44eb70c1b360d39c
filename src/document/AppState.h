#pragma once

#include "document/AppSettings.h"
#include "document/DocumentSeed.h"

// The application's flags and fields that drive sequences read and write. The desktop program's
// application object owns the one instance and hands it to the sequences by reference; the
// command rules are a function of it.
struct AppState
{
    bool Connected = false; // the port is open and a drive answered
    int CurrentStation = 1; // the station read, write, compare and monitor address
    int CurrentModel = 0;   // model code of that drive (F00)
    int DriveVersion = 0;   // software version of that drive; 12 means 1.2
    bool OperationActive = false;
    bool CancelRequested = false;
    bool MonitorOpen = false;
    AppSettings Settings;
    DocumentSeed Seed;
};
