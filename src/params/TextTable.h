#pragma once

#include <string>

// Every user-visible text of the program, looked up by its fixed number: 2000.. messages,
// 2200 + ParamId parameter names, 2400.. model names and ratings, 32771.. command prompts,
// 57344.. framework prompts. Unknown numbers give an empty text.
std::string Text(int id);

// True when the table holds a text under this number (an empty text counts).
bool HasText(int id);
