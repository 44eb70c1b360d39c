#pragma once

#include <QString>

// Where the help pages are: installed under share/qx725/help beside the program's bin folder,
// or in a build tree in help/ beside the program. Empty when neither holds them.
QString DefaultHelpDirectory();

// The first page of the help in a folder.
QString HelpIndexPath(const QString &helpDirectory);
