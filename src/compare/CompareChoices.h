#pragma once

// What the compare dialogs hand back besides their files, and the rules of their lists.

// Dialog 140: the drive to compare with the defaults of its model.
struct DriveCompareChoice
{
    int Station = 1;
    bool Freq50Hz = true;
};

// Dialog 139: the model and frequency whose defaults the files are compared with.
struct DefaultsChoice
{
    int Model = 0;
    bool Freq50Hz = true;
};

// The model list of the files-with-defaults compare is indexed by model code; a code outside
// 1..10, and no selection (-1), both stand for model 0.
int CompareModelCode(int code);

// In both frequency lists the first entry is 50 Hz and the second 60 Hz.
inline int FrequencyListIndex(bool freq50)
{
    return freq50 ? 0 : 1;
}
inline bool Freq50OfListIndex(int index)
{
    return index == 0;
}
