/*
 * A three-way merge of the application state, field by field, with the result left in `into`. Only
 * the fields listed here are carried over, so a field added to AppState needs its own line.
 */
#include "document/StateMerge.h"

#include "document/AppState.h"
#include "document/FieldMerge.h"

void TakeChanges(AppState &into, const AppState &base, const AppState &changed)
{
    TakeField(into.Connected, base.Connected, changed.Connected);
    // Station 1 in `base` and 3 in `changed` gives 3, whatever `into` held.
    TakeField(into.CurrentStation, base.CurrentStation, changed.CurrentStation);
    TakeField(into.CurrentModel, base.CurrentModel, changed.CurrentModel);
    TakeField(into.DriveVersion, base.DriveVersion, changed.DriveVersion);
    TakeField(into.OperationActive, base.OperationActive, changed.OperationActive);
    TakeField(into.CancelRequested, base.CancelRequested, changed.CancelRequested);
    TakeField(into.MonitorOpen, base.MonitorOpen, changed.MonitorOpen);
    TakeField(into.Settings, base.Settings, changed.Settings);
    TakeField(into.Seed, base.Seed, changed.Seed);
}
