#pragma once

#include <string>

// What a failed save tells the user about the system's reason: what happened and what to do, in
// Chinese, ending in the errno's name in brackets for support ("磁盘已满。... (ENOSPC)").
std::string FileErrorText(int error);
