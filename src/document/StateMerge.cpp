#include "document/StateMerge.h"

#include "document/AppState.h"

namespace {

template<typename T>
void Take(T &into, const T &base, const T &changed)
{
    if (!(changed == base))
        into = changed;
}

} // namespace

void TakeChanges(AppState &into, const AppState &base, const AppState &changed)
{
    Take(into.Connected, base.Connected, changed.Connected);
    Take(into.CurrentStation, base.CurrentStation, changed.CurrentStation);
    Take(into.CurrentModel, base.CurrentModel, changed.CurrentModel);
    Take(into.DriveVersion, base.DriveVersion, changed.DriveVersion);
    Take(into.OperationActive, base.OperationActive, changed.OperationActive);
    Take(into.TransferBusy, base.TransferBusy, changed.TransferBusy);
    Take(into.CancelRequested, base.CancelRequested, changed.CancelRequested);
    Take(into.MonitorOpen, base.MonitorOpen, changed.MonitorOpen);
    Take(into.Settings, base.Settings, changed.Settings);
    Take(into.Seed, base.Seed, changed.Seed);
}
