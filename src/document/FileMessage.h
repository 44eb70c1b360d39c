#pragma once

#include "params/TextTable.h"

#include <string>

// Messages of a failed file open; all of them go under caption 2004 with the error icon.
inline constexpr int kMessageWrongFormat = 2003;
inline constexpr int kMessageOpenCaption = 2004;
inline constexpr int kMessageCannotOpen = 2005;
inline constexpr int kMessageOldLayout = 2027;

// What a file read tells the user. The core only says which message it is; the caller shows it
// in a message box with the error icon, so no window is ever opened from here.
struct FileMessage
{
    int MessageId = 0; // 0: the file was read
    int CaptionId = kMessageOpenCaption;

    bool Ok() const { return MessageId == 0; }
    std::string MessageText() const { return Text(MessageId); }
    std::string CaptionText() const { return Text(CaptionId); }
};
