/*
 * Parses a parameter file front to back and stops at the first piece that does not fit.
 * ReadSlotFile loads the bytes and hands them to ReadSlotFileBytes; if loading failed, the
 * loader's own message goes back with default values.
 */
#include "document/SlotFile.h"

namespace {

SlotFileRead Failure(int messageId)
{
    SlotFileRead read;
    read.Message.MessageId = messageId;
    return read;
}

} // namespace

SlotFileRead ReadSlotFileBytes(std::string_view bytes)
{
    ByteReader in(bytes);
    std::string_view header;
    std::string_view kind;
    if (!in.Line(header) || !HasSeriesName(header) || !in.Line(kind) || kind != kParameterKind)
        return Failure(TextId::WrongFileFormat);
    std::int32_t mode = 0;
    std::int32_t model = 0;
    std::uint8_t freq = 0;
    if (!in.Int32(mode) || mode != 0 || !in.Int32(model) || !in.Byte(freq))
        return Failure(TextId::WrongFileFormat);
    SlotFileRead read;
    // A failure here returns a new result, so half-read flags or values never leave.
    if (!ReadRowFlags(in, read.Values.RowFlags) || !ReadValues(in, read.Values.Values))
        return Failure(TextId::WrongFileFormat);
    return read;
}

SlotFileRead ReadSlotFile(const std::string &path)
{
    std::string bytes;
    SlotFileRead read;
    read.Message = ReadFileBytes(path, bytes);
    return read.Message.Ok() ? ReadSlotFileBytes(bytes) : read;
}
