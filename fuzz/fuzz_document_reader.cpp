// Parameter and compare files come from anywhere a user keeps files: the readers must never
// crash or read past the bytes, and what they accept must survive a save unchanged.
#include "document/DocumentFile.h"
#include "document/SlotFile.h"
#include "params/TextIds.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    const DocumentFileRead read = ReadDocumentBytes(bytes);
    const SlotFileRead slot = ReadSlotFileBytes(bytes);
    const int message = read.Message.MessageId;
    Check(message == 0 || message == TextId::WrongFileFormat
          || message == TextId::NotVersion12File);
    Check(slot.Message.Ok() || slot.Message.MessageId == TextId::WrongFileFormat);
    if (!read.Message.Ok())
        return 0;

    // A parameter file that opens is one the compare dialogs take, with the same rows.
    if (read.Data.CompareMode == 0) {
        Check(slot.Message.Ok());
        Check(slot.Values.RowFlags == read.Data.RowFlags);
        Check(slot.Values.Values == read.Data.Values);
    }
    // What opens saves again as it was, texts byte for byte.
    const auto kept = FormatDocumentFile(read.Data, nullptr, &read.TextBytes);
    Check(kept.has_value());
    Check(ReadDocumentBytes(*kept).Data == read.Data);
    // Converted anew, saving refuses only texts GBK cannot hold (a damaged title read with
    // U+FFFD in it).
    if (const auto saved = FormatDocumentFile(read.Data)) {
        const DocumentFileRead again = ReadDocumentBytes(*saved);
        Check(again.Message.Ok());
        Check(again.Data == read.Data);
    }
    return 0;
}
