#pragma once

#include <array>
#include <span>

// Everything the program knows of a command besides its rule: one row a command, as the
// parameter catalogue has one row a parameter. The tool tip is the row's text without mnemonic,
// dots and key, followed by its first key.
struct CommandRow
{
    int id = 0;
    // A text of our own; without one the menu text is the text table's of the same number,
    // with its "&" mnemonic and, after a tab, the key the menu shows.
    const char *ownText = nullptr;
    // The keys of the accelerator table in Qt's portable form ("Ctrl+N"); some commands have
    // two, most none.
    std::array<const char *, 2> keys{};
    // The toolbar picture's name under :/icons; none for commands not on the toolbar.
    const char *icon = nullptr;
    bool checkable = false;
    // Carried out by the open document or its view: with no document nobody could.
    bool documentCommand = false;
};

namespace CommandCatalogue {

// Every command of the menus, the toolbar and the accelerator table, in the order the main
// window makes their actions.
std::span<const CommandRow> Rows();
// nullptr for a number that names no command.
const CommandRow *Find(int id);

} // namespace CommandCatalogue
