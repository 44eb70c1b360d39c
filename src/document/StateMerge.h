#pragma once

struct AppState;

// Brings into `into` every field of the application state that `changed` holds differently
// from `base`, and leaves the others as `into` has them: two copies of the state that went
// their ways since they were last the same (`base`) meet without either losing what it set.
// Where both changed a field, `changed` wins.
void TakeChanges(AppState &into, const AppState &base, const AppState &changed);
