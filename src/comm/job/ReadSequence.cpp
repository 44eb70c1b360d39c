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
    DocumentSeed &seed = m_state.Seed;
    seed.ReadGroupF = choice.Groups.F;
    seed.ReadGroupC = choice.Groups.C;
    CDriveReader reader(m_protocol, m_prompts, m_state);
    if (!reader.ReadDriveParameters(choice.Station, seed.ReadGroupF, seed.ReadGroupC))
        return;
    TakeDriveValues(choice.Station, reader.LastReadVersion(), reader.LastReadModel(), hooks);
}

void CReadSequence::TakeDriveValues(int station, int version, int model, const ReadHooks &hooks)
{
    m_state.CurrentStation = station;
    m_state.DriveVersion = version;
    m_state.CurrentModel = model;
    DocumentSeed &seed = m_state.Seed;
    seed.CompareMode = 0;
    seed.ColumnShown = {};
    seed.ColumnTitle = {};
    if (hooks.RefillOpenDocument())
        return;
    seed.LoadFromDrive = true;
    hooks.NewDocument();
}
