#pragma once

#include <QString>

// A tip that shows the text exactly as written. Names and titles come from files and from the
// user, and Qt would take anything that looks like markup for rich text.
QString PlainTip(const QString &text);
