#pragma once

class Prompts;
struct AppState;

// Whether a scan or a search of stations stops here, between two of its transactions: the
// Cancel of its progress window has reached it (the prompts hand the window's cancel to the
// sequence when asked, and it sets CancelRequested), or the job it runs in was stopped (the
// owner's stop, which ends the port's waits too). Both count as the user's cancel. The work
// runs on the line's own thread, so there is no window to keep alive here: this asks, once.
bool StopAsked(Prompts &prompts, AppState &state);
// The same without asking the prompts, for work whose Cancel stops its job directly (the
// monitor's probe): the job's stop counts as the user's cancel.
bool StopRaised(AppState &state);
