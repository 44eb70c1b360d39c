/*
 * Prepares the seed of a compare document in three forms, told apart by CompareMode: 1 for a drive
 * with defaults, 2 for two files, 3 for files with defaults. The two compares with defaults also
 * set the model and frequency in the AppState; the file compare touches only the seed it is given.
 */
#include "compare/CompareSeed.h"

#include "compare/CompareTitles.h"

void SeedFileWithFile(DocumentSeed &seed, const CompareSlot &first, const CompareSlot &second,
                      const RowFlagArray &differs)
{
    seed.CompareMode = 2;
    seed.ColumnShown = {1, 1, 0};
    seed.ColumnTitle = {StorableTitle(first.FileName), StorableTitle(second.FileName), {}};
    seed.Differs = differs;
    seed.Columns[0] = first.Values;
    seed.Columns[1] = second.Values;
    // The third column is hidden here, and zeros replace whatever an earlier compare left in it.
    seed.Columns[2].fill(0);
}

void SeedFilesWithDefaults(AppState &state, const DefaultsChoice &choice,
                           const std::array<CompareSlot, kColumnCount> &slots)
{
    state.CurrentModel = choice.Model;
    state.Settings.Freq50HzFlag = choice.Freq50Hz;
    DocumentSeed &seed = state.Seed;
    seed.CompareMode = 3;
    for (int column = 0; column < kColumnCount; ++column) {
        const CompareSlot &slot = slots[column];
        // A slot without a file keeps its position: loaded, empty, loaded gives {1, 0, 1}, with
        // the placeholder title in the middle.
        seed.ColumnShown[column] = slot.Loaded ? 1 : 0;
        seed.ColumnTitle[column] = slot.Loaded ? StorableTitle(slot.FileName) : kNotLoadedTitle;
        seed.Columns[column] = slot.Values;
    }
}

void SeedDriveWithDefaults(AppState &state, const DriveCompareChoice &choice, int model,
                           int version, const ValueArray &drive)
{
    state.CurrentStation = choice.Station;
    state.DriveVersion = version;
    state.CurrentModel = model;
    state.Settings.Freq50HzFlag = choice.Freq50Hz;
    DocumentSeed &seed = state.Seed;
    seed.CompareMode = 1;
    seed.ColumnShown = {1, 0, 0};
    seed.ColumnTitle = {DriveColumnTitle(choice.Station), {}, {}};
    seed.Columns[0] = drive;
    // The hidden columns are saved with the compare file; an earlier compare's values must not
    // travel along in them.
    seed.Columns[1].fill(0);
    seed.Columns[2].fill(0);
}
