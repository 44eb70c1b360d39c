/*
 * Carries the three print settings between AppSettings and a dialog; after either flip at least
 * one group is on.
 */
#include "view/PrintChoice.h"

#include "document/AppSettings.h"

PrintChoice PrintChoice::Of(const AppSettings &settings)
{
    return {settings.PrintTitle, settings.PrintFxxFlag, settings.PrintCxxFlag};
}

void PrintChoice::StoreIn(AppSettings &settings) const
{
    settings.PrintTitle = title;
    settings.PrintFxxFlag = fxx;
    settings.PrintCxxFlag = cxx;
}

void PrintChoice::FlipFxx()
{
    fxx = !fxx;
    // From only fxx on, this flip leaves only cxx on.
    if (!fxx)
        cxx = true;
}

void PrintChoice::FlipCxx()
{
    cxx = !cxx;
    if (!cxx)
        fxx = true;
}
