#pragma once

#include "comm/job/ParamGroups.h"
#include "document/ValuesRead.h"

#include <functional>

class CDriveProtocol;
class Prompts;
struct AppState;

// What the read dialog chooses.
struct ReadChoice
{
    int Station = 1;
    ParamGroups Groups;
};

// The desktop program's side of a read.
struct ReadHooks
{
    // Shows the read dialog on `choice`; false on Cancel.
    std::function<bool(ReadChoice &choice)> ShowReadDialog;
    // Offers to save the open document and closes it when it cannot take drive values (a
    // compare result, or shown in print preview); false when a save the user asked for failed.
    std::function<bool()> CloseDocumentForRead;
    // Refills the open document with the values read (CKestrinDoc::RefillFromDrive); false
    // when none is open. The document lives with the window, so the window's side does it.
    std::function<bool(const ValuesRead &read)> RefillOpenDocument;
    // Makes and shows a new document of the values read.
    std::function<void(const ValuesRead &read)> NewDocument;
};

// The read command: one station's parameters, the basic group, the advanced group or both,
// into the open parameter document (which keeps its file, station titles and print title) or
// into a new one. Holds OperationActive throughout, so the monitor poll waits.
class CReadSequence
{
public:
    CReadSequence(CDriveProtocol &protocol, Prompts &prompts, AppState &state);

    void OnReadPara(const ReadHooks &hooks);

private:
    void Run(const ReadHooks &hooks);
    void TakeDriveValues(int station, int version, int model, const ValuesRead &read,
                         const ReadHooks &hooks);

    CDriveProtocol &m_protocol;
    Prompts &m_prompts;
    AppState &m_state;
};
