#pragma once

#include <QFont>

// The fonts of the parameter grid: a fixed-pitch face sized by the height of its character
// cell, as the drive tool has always drawn its tables. Courier New is rarely present on Linux,
// so a metric-compatible face stands in, and a CJK face follows for the Chinese names.
QFont GridDataFont();
QFont GridHeaderFont();
