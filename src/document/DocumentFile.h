#pragma once

#include "document/FileLayout.h"
#include "document/FileMessage.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

// Everything a parameter file (*.qx7, compare mode 0) or a compare file (*.mqx, modes 1..3)
// holds, with its texts in UTF-8. Which fields a file carries depends on the compare mode:
// a compare file has the column fields and Values2/Values3, a parameter file the station titles.
struct DocumentFileData
{
    int CompareMode = 0;
    int Model = 0;
    bool Freq50Hz = false;
    std::array<int, kColumnCount> ColumnShown{};
    std::array<std::string, kColumnCount> ColumnTitle;
    RowFlagArray RowFlags{};
    ValueArray Values{};
    ValueArray Values2{};
    ValueArray Values3{};
    std::array<std::string, kStationTitleCount> StationTitles;
    std::array<std::string, kPrintTitleCount> PrintTitleTexts;

    bool operator==(const DocumentFileData &) const = default;
};

// The bytes each text of a file had, field by field. A text nobody edited goes back to the
// file as these bytes, so a byte no table decodes, or a character the conversion would write
// in another form, survives an open and a save unchanged.
struct FileTextBytes
{
    std::array<std::string, kColumnCount> ColumnTitle;
    std::array<std::string, kStationTitleCount> StationTitles;
    std::array<std::string, kPrintTitleCount> PrintTitleTexts;
};

// The bytes of the file, or nothing when a text cannot be stored: it holds a line feed (which
// would end its line early and shift every field after it) or a character GBK cannot represent.
// `error` then names the text. A text that still reads as its bytes in `asRead` is written as
// those bytes; any other text is converted.
std::optional<std::string> FormatDocumentFile(const DocumentFileData &data,
                                              std::string *error = nullptr,
                                              const FileTextBytes *asRead = nullptr);

// `Data` and `TextBytes` are meaningful only when `Message.Ok()`.
struct DocumentFileRead
{
    FileMessage Message;
    DocumentFileData Data;
    FileTextBytes TextBytes;
};

// Checks in the order that decides which message a bad file gets: header and kind line first
// (TextId::WrongFileFormat), then the fields, and the version (TextId::NotVersion12File) only
// once the whole file has been read. A file that ends before its last field is WrongFileFormat.
// Bytes after the last field are ignored. A text that is not valid GBK keeps its readable
// characters and gets U+FFFD for each bad byte, so a damaged title never stops the values of a file
// from being opened.
DocumentFileRead ReadDocumentBytes(std::string_view bytes);
DocumentFileRead ReadDocumentFile(const std::string &path);
