#pragma once

#include <string_view>

struct AppState;

// Whether the setting cell of a row with this code may be edited. The drive's model, its
// version texts and its line settings (F00, F53, F54, C48..C55) never are; F52 resets the
// drive to its factory values, which only means something when the value goes to a drive at
// once, so it is edited only when that write can happen.
bool EditableSetting(std::string_view code, bool inCustomDialog, const AppState &app);
