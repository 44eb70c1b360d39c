/*
 * Turns codes outside 1..kMaxModelCode into 0: -1 gives 0, 1 stays 1.
 */
#include "compare/CompareChoices.h"

#include "params/DriveModels.h"

int CompareModelCode(int code)
{
    return code >= 1 && code <= kMaxModelCode ? code : 0;
}
