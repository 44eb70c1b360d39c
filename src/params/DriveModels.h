#pragma once

#include <string>

// The eleven drive models (F00 holds the model code) and their factory defaults.
inline constexpr int kModelCount = 11;
inline constexpr int kMaxModelCode = kModelCount - 1;

// "xxx-xxx" for a code outside 0..10, as the status bar shows it.
std::string ModelName(int code);

// The seven-line rating text of the model selection dialog.
std::string ModelInfoText(int code);

// The factory default raw value of a parameter for a model and supply frequency
// (freq50: true 50 Hz, false 60 Hz). Ids outside the catalogue default to 0.
int DefaultValue(int id, int model, bool freq50);
