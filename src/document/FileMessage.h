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
    std::string Detail; // why a file could not be read at all ("不是普通文件"), else empty

    bool Ok() const { return MessageId == 0; }
    std::string MessageText() const { return Text(MessageId); }
    // The message and, where there is one, the reason, for a terminal or a log.
    std::string FullText() const
    {
        std::string text = MessageText();
        if (Detail.empty())
            return text;
        while (!text.empty() && text.back() == '\n')
            text.pop_back();
        return text + "（" + Detail + "）";
    }
    std::string CaptionText() const { return Text(CaptionId); }
};
