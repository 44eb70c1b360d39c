#pragma once

class MonitorTable;

// Brings into `into` every field of every station record that `changed` holds differently from
// `base`, and leaves the others as `into` has them, as the application state's two copies meet
// (TakeChanges in document/StateMerge.h). The line's copy of the table gets what the poll read,
// the window's gets the requests the user made meanwhile: a field by field meeting keeps both,
// where a whole record taken from either side would lose the other's.
void TakeChanges(MonitorTable &into, const MonitorTable &base, const MonitorTable &changed);
