/*
 * Folds a raised port interrupt into CancelRequested, so callers have one flag to test whichever
 * way the stop came.
 */
#include "comm/job/StopCheck.h"

#include "comm/port/PortInterrupt.h"
#include "comm/prompt/Prompts.h"
#include "document/AppState.h"

bool StopAsked(Prompts &prompts, AppState &state)
{
    prompts.PumpMessage();
    return StopRaised(state);
}

bool StopRaised(AppState &state)
{
    if (PortInterrupt::Raised())
        state.CancelRequested = true;
    return state.CancelRequested;
}
