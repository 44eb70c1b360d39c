/*
 * Turns document data into the bytes of a parameter or compare file and back. Both directions walk
 * the same order: header line, kind line, compare mode, model, frequency byte, then a body whose
 * shape depends on whether the compare mode is zero. No field carries a tag, so a change of order
 * or size on one side must be matched on the other. Texts are UTF-8 in memory and GBK lines in the
 * file; reading keeps the original bytes beside the decoded texts, and writing takes them back for
 * texts that were not edited.
 */
#include "document/DocumentFile.h"

#include "params/Gbk.h"

namespace {

// GBK keeps ASCII as it is; most titles are ASCII or empty, and each conversion opens iconv anew.
bool IsAscii(std::string_view text)
{
    for (const char c : text) {
        // Where char is signed, a byte such as 0xB0 is negative and would pass as ASCII without
        // the cast.
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    }
    return true;
}

std::optional<std::string> ToGbk(const std::string &utf8)
{
    return IsAscii(utf8) ? std::optional<std::string>(utf8) : Utf8ToGbk(utf8);
}

std::string FromGbk(std::string_view gbk)
{
    return IsAscii(gbk) ? std::string(gbk) : GbkToUtf8Lossy(gbk);
}

// Writes the fields of the layout in order; the first text that cannot be stored stops it.
class FileWriter
{
public:
    void Line(std::string_view bytes) { (m_bytes += bytes) += '\n'; }
    void Byte(int value) { m_bytes += static_cast<char>(value & 0xFF); }
    void Int32(int value)
    {
        // Shifting the unsigned form is well defined for negative values too. The low byte goes
        // first: 258 (0x0102) is stored as 02 01 00 00.
        const auto bits = static_cast<std::uint32_t>(value);
        for (int shift = 0; shift < 32; shift += 8)
            m_bytes += static_cast<char>((bits >> shift) & 0xFF);
    }
    void Values(const ValueArray &values)
    {
        for (int value : values)
            Int32(value);
    }
    void RowFlags(const RowFlagArray &flags)
    {
        m_bytes.append(reinterpret_cast<const char *>(flags.data()), flags.size());
    }
    // `asRead`: the bytes the texts had in the file they came from, if any.
    template<std::size_t N>
    void Texts(const std::array<std::string, N> &texts, const char *what,
               const std::array<std::string, N> *asRead)
    {
        // The failure flag outlasts this call, so later text arrays write nothing and the error
        // keeps naming the first bad text. The numeric writers do not test the flag, so after a
        // failure the collected bytes have gaps and must be dropped.
        for (std::size_t i = 0; i < N && !m_failed; ++i) {
            if (asRead && IsUnedited(texts[i], (*asRead)[i]))
                Line((*asRead)[i]);
            else
                Text(texts[i], what, i + 1);
        }
    }

    bool Failed() const { return m_failed; }
    const std::string &Error() const { return m_error; }
    std::string &Bytes() { return m_bytes; }

private:
    static bool IsUnedited(const std::string &utf8, const std::string &bytes)
    {
        // Edits are found by decoding the old bytes again and comparing, so no per-text change
        // flag is needed. Empty bytes count as no record; an empty text then goes through Text and
        // still gives an empty line.
        return !bytes.empty() && FromGbk(bytes) == utf8;
    }

    void Text(const std::string &utf8, const char *what, std::size_t number)
    {
        const char *problem = nullptr;
        std::optional<std::string> gbk;
        // The conversion runs inside the second condition, only when there is no line break. When
        // no problem is set, `gbk` therefore holds a value and can be dereferenced below.
        if (utf8.find('\n') != std::string::npos)
            problem = "holds a line break";
        else if (!(gbk = ToGbk(utf8)))
            problem = "holds a character that GBK cannot represent";
        if (problem) {
            m_failed = true;
            m_error = std::string(what) + " " + std::to_string(number) + " " + problem;
            return;
        }
        Line(*gbk);
    }

    std::string m_bytes;
    std::string m_error;
    bool m_failed = false;
};

} // namespace

std::optional<std::string> FormatDocumentFile(const DocumentFileData &data, std::string *error,
                                              const FileTextBytes *asRead)
{
    const bool compare = data.CompareMode != 0;
    FileWriter out;
    out.Line(kHeaderLine);
    out.Line(compare ? kCompareKind : kParameterKind);
    out.Int32(data.CompareMode);
    out.Int32(data.Model);
    out.Byte(data.Freq50Hz ? 1 : 0);
    if (compare) {
        // Only the low byte of each flag is stored, so 256 would come back as 0.
        for (int shown : data.ColumnShown)
            out.Byte(shown);
        out.Texts(data.ColumnTitle, "column title", asRead ? &asRead->ColumnTitle : nullptr);
    }
    out.RowFlags(data.RowFlags);
    out.Values(data.Values);
    if (compare) {
        out.Values(data.Values2);
        out.Values(data.Values3);
    } else {
        out.Texts(data.StationTitles, "station title", asRead ? &asRead->StationTitles : nullptr);
    }
    out.Texts(data.PrintTitleTexts, "print title", asRead ? &asRead->PrintTitleTexts : nullptr);
    if (out.Failed()) {
        if (error)
            *error = out.Error();
        return std::nullopt;
    }
    // Bytes() returns a reference to the writer's member; without the move the whole file would be
    // copied into the result.
    return std::move(out.Bytes());
}

namespace {

DocumentFileRead Failure(int messageId)
{
    // Starts from a fresh record, so fields read before the failure do not reach the caller.
    DocumentFileRead read;
    read.Message.MessageId = messageId;
    return read;
}

template<std::size_t N>
bool ReadTexts(ByteReader &in, std::array<std::string, N> &texts,
               std::array<std::string, N> &asRead)
{
    for (std::size_t i = 0; i < N; ++i) {
        std::string_view gbk;
        if (!in.Line(gbk))
            return false;
        texts[i] = FromGbk(gbk);
        // The raw bytes are kept because lossy decoding cannot be undone: once a bad byte has
        // become U+FFFD, the text alone no longer tells which byte it was.
        asRead[i] = gbk;
    }
    return true;
}

bool ReadModeModelFrequency(ByteReader &in, DocumentFileData &data)
{
    std::int32_t mode = 0;
    std::int32_t model = 0;
    std::uint8_t freq = 0;
    if (!in.Int32(mode) || !in.Int32(model) || !in.Byte(freq))
        return false;
    // The data changes only after all three fields were read. The mode must be stored before
    // ReadBody runs, which picks the fields to expect from it.
    data.CompareMode = mode;
    data.Model = model;
    data.Freq50Hz = freq != 0;
    return true;
}

bool ReadColumns(ByteReader &in, DocumentFileData &data, FileTextBytes &asRead)
{
    for (int &shown : data.ColumnShown) {
        std::uint8_t flag = 0;
        if (!in.Byte(flag))
            return false;
        shown = flag;
    }
    return ReadTexts(in, data.ColumnTitle, asRead.ColumnTitle);
}

// Everything after the compare mode, model and frequency; false when the file ends early.
bool ReadBody(ByteReader &in, DocumentFileData &data, FileTextBytes &asRead)
{
    const bool compare = data.CompareMode != 0;
    if (compare && !ReadColumns(in, data, asRead))
        return false;
    if (!ReadRowFlags(in, data.RowFlags) || !ReadValues(in, data.Values))
        return false;
    const bool middle = compare ? ReadValues(in, data.Values2) && ReadValues(in, data.Values3)
                                : ReadTexts(in, data.StationTitles, asRead.StationTitles);
    return middle && ReadTexts(in, data.PrintTitleTexts, asRead.PrintTitleTexts);
}

} // namespace

DocumentFileRead ReadDocumentBytes(std::string_view bytes)
{
    ByteReader in(bytes);
    std::string_view header;
    // The length test has to stay here: IsOlderLayout answers false for a short header, which
    // would then pass as a current one.
    if (!in.Line(header) || !HasSeriesName(header) || header.size() < kShortestHeader)
        return Failure(TextId::WrongFileFormat);
    std::string_view kind;
    if (!in.Line(kind) || (kind != kParameterKind && kind != kCompareKind))
        return Failure(TextId::WrongFileFormat);

    DocumentFileRead read;
    DocumentFileData &data = read.Data;
    if (!ReadModeModelFrequency(in, data))
        return Failure(TextId::WrongFileFormat);
    // The kind line and the compare mode must agree, or the fields that follow are misread.
    if (kind != (data.CompareMode != 0 ? kCompareKind : kParameterKind))
        return Failure(TextId::WrongFileFormat);
    if (!ReadBody(in, data, read.TextBytes))
        return Failure(TextId::WrongFileFormat);
    if (IsOlderLayout(header))
        return Failure(TextId::NotVersion12File);
    return read;
}

DocumentFileRead ReadDocumentFile(const std::string &path)
{
    std::string bytes;
    DocumentFileRead read;
    read.Message = ReadFileBytes(path, bytes);
    return read.Message.Ok() ? ReadDocumentBytes(bytes) : read;
}
