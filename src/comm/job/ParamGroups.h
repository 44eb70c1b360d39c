#pragma once

// The parameter groups a transfer covers: the basic functions F00..F54, the advanced functions
// C00..C55 or both. A transfer without a group would do nothing, so switching one group off
// switches the other on.
struct ParamGroups
{
    bool F = true;
    bool C = true;

    void ToggleF()
    {
        F = !F;
        if (!F)
            C = true;
    }
    void ToggleC()
    {
        C = !C;
        if (!C)
            F = true;
    }
};
