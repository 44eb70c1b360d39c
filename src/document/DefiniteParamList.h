#pragma once

#include "document/AppSettings.h"

#include <string>
#include <vector>

// The parameters a custom list may hold: the settings a user changes, F01..F52 and C00..C47.
// The model code and the drive's version and line settings are never offered.
inline constexpr int kEligibleParamCount = 100;
bool IsEligible(const DefiniteParam &entry);
// All of them in catalogue order, F01..F52 and then C00..C47.
std::vector<DefiniteParam> EligibleParams();

// How the list shows an entry: its code, a colon, a blank and the name ("F07: 频率上限 (Hz)").
std::string EntryText(const DefiniteParam &entry);

// A list as the settings file brought it, keeping only what the list dialogs could have put
// there: an entry that is not eligible, or that repeats an earlier one, is dropped. A repeat
// would otherwise stay in the list after the user removed the parameter from it.
std::vector<DefiniteParam> CleanedList(const std::vector<DefiniteParam> &list);

// Composing a custom list: the parameters not in it (always in catalogue order) beside the list
// in the user's order, a selection in each, and which of the six list buttons may be used.
// Adding inserts in front of the selected entry of the list, or at its end; a removed
// parameter goes back to its catalogue place among the others and is selected there.
class DefiniteParamList
{
public:
    struct Buttons
    {
        bool add = false;
        bool remove = false;
        bool addAll = false;
        bool removeAll = false;
        bool up = false;
        bool down = false;

        bool operator==(const Buttons &) const = default;
    };

    explicit DefiniteParamList(const std::vector<DefiniteParam> &list);

    const std::vector<DefiniteParam> &Available() const { return m_available; }
    // The list as it stands: what OK hands back.
    const std::vector<DefiniteParam> &Custom() const { return m_custom; }
    int AvailableSelection() const { return m_availableSelection; }
    int CustomSelection() const { return m_customSelection; }

    // A position outside the box clears its selection.
    void SelectAvailable(int position);
    void SelectCustom(int position);

    void Add();
    void Remove();
    void AddAll();
    void RemoveAll();
    void MoveUp();
    void MoveDown();

    Buttons Enabled() const;

private:
    void RefillAvailable();

    std::vector<DefiniteParam> m_available;
    std::vector<DefiniteParam> m_custom;
    int m_availableSelection = -1;
    int m_customSelection = -1;
};
