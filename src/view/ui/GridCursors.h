#pragma once

#include <QCursor>

// The two cursors over a setting cell of a parameter document: an arrow with a no-entry sign
// where the value cannot be edited, and a pointing hand where it can. They are drawn once, at
// first use, so the program carries no image files for them.
const QCursor &NoEditCursor();
const QCursor &EditCursor();
