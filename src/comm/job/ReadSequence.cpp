/*
 * Runs the read command from dialog to document: choose station and groups, make room in the open
 * document, read the drive, then publish the values. Application state changes only after the
 * whole read succeeded, so a cancelled or failed read leaves the current station, version and
 * model as they were.
 */
#include "comm/job/ReadSequence.h"

#include "comm/job/DriveReader.h"
#include "document/AppState.h"
#include "document/OperationScope.h"

CReadSequence::CReadSequence(CDriveProtocol &protocol, Prompts &prompts, AppState &state)
    : m_protocol(protocol)
    , m_prompts(prompts)
    , m_state(state)
{}

void CReadSequence::OnReadPara(const ReadHooks &hooks)
{
    const OperationScope operation(m_state);
    Run(hooks);
}

void CReadSequence::Run(const ReadHooks &hooks)
{
    ReadChoice choice;
    choice.Station = m_state.CurrentStation;
    if (!hooks.ShowReadDialog(choice) || !hooks.CloseDocumentForRead())
        return;
    ValuesRead read;
    read.groupF = choice.Groups.F;
    read.groupC = choice.Groups.C;
    CDriveReader reader(m_protocol, m_prompts, m_state);
    if (!reader.ReadDriveParameters(choice.Station, read.groupF, read.groupC, read.values))
        return;
    TakeDriveValues(choice.Station, reader.LastReadVersion(), reader.LastReadModel(), read, hooks);
}

void CReadSequence::TakeDriveValues(int station, int version, int model, const ValuesRead &read,
                                    const ReadHooks &hooks)
{
    // Set before the hooks run, so that a document being refilled or created already finds the new
    // station, version and model in the state.
    m_state.CurrentStation = station;
    m_state.DriveVersion = version;
    m_state.CurrentModel = model;
    if (!hooks.RefillOpenDocument(read))
        hooks.NewDocument(read);
}
