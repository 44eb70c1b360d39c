/*
 * Decides from a row's code, and for F52 also from the connection state, whether its setting may
 * be edited; codes without a rule are editable.
 */
#include "view/EditRules.h"

#include "document/AppState.h"

#include <algorithm>
#include <array>

bool EditableSetting(std::string_view code, bool inCustomDialog, const AppState &app)
{
    static constexpr std::array<std::string_view, 11> kNeverEdited
        = {"F00", "F53", "F54", "C48", "C49", "C50", "C51", "C52", "C53", "C54", "C55"};
    if (std::find(kNeverEdited.begin(), kNeverEdited.end(), code) != kNeverEdited.end())
        return false;
    // A connection is required even in the custom dialog.
    if (code == "F52")
        return (inCustomDialog || app.Settings.OnLineEdit) && app.Connected;
    return true;
}
