/*
 * Checks the header line, reads the fixed-size arrays and loads a file into memory for the
 * document readers.
 */
#include "document/FileLayout.h"

#include "document/RegularFile.h"

bool HasSeriesName(std::string_view header)
{
    return header.find(" QX725") != std::string_view::npos;
}

bool IsOlderLayout(std::string_view header)
{
    if (header.size() < kShortestHeader)
        return false;
    const char major = header[11];
    // Only one digit after the dot is looked at, so "1.05" counts as older too, while "10.0" does
    // not, because position 12 then holds '0' instead of the dot.
    return major == '0' || (major == '1' && header[12] == '.' && header[13] == '0');
}

bool ReadRowFlags(ByteReader &in, RowFlagArray &flags)
{
    for (std::uint8_t &flag : flags) {
        if (!in.Byte(flag))
            return false;
    }
    return true;
}

bool ReadValues(ByteReader &in, ValueArray &values)
{
    // When the input ends early, the values before that point are already overwritten.
    for (int &value : values) {
        std::int32_t raw = 0;
        if (!in.Int32(raw))
            return false;
        value = raw;
    }
    return true;
}

FileMessage ReadFileBytes(const std::string &path, std::string &bytes)
{
    const FileReadStatus status = ReadRegularFile(path, kLargestReadFile, bytes);
    FileMessage message;
    if (status == FileReadStatus::Read)
        return message;
    message.MessageId
        = status == FileReadStatus::TooLarge ? TextId::WrongFileFormat : TextId::CannotOpenFile;
    message.Detail = ReadProblemText(status);
    return message;
}
