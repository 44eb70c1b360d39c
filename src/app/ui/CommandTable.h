#pragma once

#include <QKeySequence>
#include <QList>
#include <QString>

// The rows of the command catalogue in the shapes the main window makes its actions from: the
// menu text, keys, toolbar picture and tool tip of each command.
namespace CommandTable {

// Every command of the menus, the toolbar and the accelerator table.
QList<int> AllCommands();

// The menu text with its "&" mnemonic and, after a tab, the key the menu shows.
QString MenuText(int id);
// The keys of the accelerator table for the command; some commands have two.
QList<QKeySequence> Keys(int id);
// The resource path of the toolbar picture; empty for commands not on the toolbar.
QString IconPath(int id);
// The menu text without mnemonic, dots and key, followed by the key in brackets.
QString ToolTip(int id);
// Commands that show a check mark.
bool IsCheckable(int id);

// The toolbar, left to right; 0 is a separator.
QList<int> ToolBar();

} // namespace CommandTable
