#pragma once

#include "params/TextIds.h"
#include "params/TextTable.h"

#include <string>

// What a file read tells the user: TextId::WrongFileFormat, CannotOpenFile or NotVersion12File,
// always under the caption TextId::OpenCaption. The core only says which message it is; the caller
// shows it in a message box with the error icon, so no window is ever opened from here.
struct FileMessage
{
    int MessageId = 0; // 0: the file was read
    int CaptionId = TextId::OpenCaption;

    bool Ok() const { return MessageId == 0; }
    std::string MessageText() const { return Text(MessageId); }
    std::string CaptionText() const { return Text(CaptionId); }
};
