#pragma once

#include "document/DocumentSeed.h"
#include "document/FileLayout.h"

// What a read of a drive's parameters hands back to whoever fills a document with them: the
// groups read and their values. It travels as the read's result, from the line's thread to the
// window's, which puts it into its own seed for the document that takes it.
struct ValuesRead
{
    bool groupF = true;
    bool groupC = true;
    ValueArray values{};

    // Into `seed` for a parameter document refilled with them, or for a new one (which takes
    // the values once: LoadFromDrive): column 1 and the groups it takes.
    void SeedInto(DocumentSeed &seed, bool newDocument) const
    {
        seed.CompareMode = 0;
        seed.ColumnShown = {};
        seed.ColumnTitle = {};
        seed.ReadGroupF = groupF;
        seed.ReadGroupC = groupC;
        seed.Columns[0] = values;
        seed.LoadFromDrive = newDocument;
    }
};
