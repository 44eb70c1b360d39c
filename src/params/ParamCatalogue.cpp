/*
 * Answers questions about a drive parameter, such as its code, range, default, width and flags,
 * from one constant table. Ids jump from 54 to 100 between the F and C groups while the table rows
 * run on without a gap, so a table lookup first turns the id into a row with IndexOfId and then
 * reads that row's fields. Limits are raw integers whose decimal point comes from the format bits
 * of the flags. Names come from the text table, and defaults that depend on the drive are
 * formatted on request. The table is fixed at compile time, so no set-up call is needed.
 */
#include "params/ParamCatalogue.h"

#include "params/DriveModels.h"
#include "params/TextIds.h"
#include "params/TextTable.h"
#include "params/ValueCodec.h"

#include <array>
#include <cstdio>

namespace {

// One table row. Lookups go by its position in kRows and not by its id field, so the rows must
// stay in id order with none missing: C00 has to sit at position 55.
struct CatalogueRow
{
    ParamId id;
    const char *rangeText;
    // Both limits are raw and inclusive: 9990 with one decimal, as in F01, stands for 999.0. They
    // bound F52 to 0..20 but cannot express that its range text lists only 0, 10 and 20.
    int min;
    int max;
    // For an editable row, the characters of its longest value with the point counted: 20000 with
    // two decimals reads 200.00 and takes 6.
    int width;
    // For example, 0x44 in F00 is 0x40, read-only, plus 0x04, which shifts down to format 1,
    // ThreeDigits. 0x08 gives OneDecimal and 0x0C gives TwoDecimals.
    std::uint8_t flags;
    // Display text, returned as it stands. It is empty where defaultByModel is set, because
    // DefaultText builds that text itself.
    const char *defaultText;
    bool defaultByModel; // default text comes from the model's factory defaults
};

// The 111 parameters in row order. Flags: format kind in bits 2-3, read-only in bit 6.
constexpr std::array<CatalogueRow, kParamRows> kRows{{
    {0, "-----------", 0, 999, 3, 0x44, "", true},                  // F00
    {1, "0.1~999.0", 1, 9990, 5, 0x08, "5.0", false},               // F01
    {2, "0.1~999.0", 1, 9990, 5, 0x08, "5.0", false},               // F02
    {3, "0~1", 0, 1, 1, 0x00, "0", false},                          // F03
    {4, "0~2", 0, 2, 1, 0x00, "0", false},                          // F04
    {5, "0~4", 0, 4, 1, 0x00, "0", false},                          // F05
    {6, "0~2", 0, 2, 1, 0x00, "0", false},                          // F06
    {7, "1.00~200.00", 100, 20000, 6, 0x0C, "50.00/60.00", false},  // F07
    {8, "0.00~200.00", 0, 20000, 6, 0x0C, "0.00", false},           // F08
    {9, "0~1", 0, 1, 1, 0x00, "0", false},                          // F09
    {10, "0~1", 0, 1, 1, 0x00, "0", false},                         // F10
    {11, "0~19", 0, 19, 2, 0x00, "0", false},                       // F11
    {12, "0~19", 0, 19, 2, 0x00, "1", false},                       // F12
    {13, "0~19", 0, 19, 2, 0x00, "5", false},                       // F13
    {14, "0~19", 0, 19, 2, 0x00, "6", false},                       // F14
    {15, "0~19", 0, 19, 2, 0x00, "17", false},                      // F15
    {16, "0~1", 0, 1, 1, 0x00, "0", false},                         // F16
    {17, "0~200", 0, 200, 3, 0x00, "100", false},                   // F17
    {18, "0~100", 0, 100, 3, 0x00, "0", false},                     // F18
    {19, "0~1", 0, 1, 1, 0x00, "0", false},                         // F19
    {20, "0~1", 0, 1, 1, 0x00, "0", false},                         // F20
    {21, "0~15", 0, 15, 2, 0x00, "0", false},                       // F21
    {22, "0.00~200.00", 0, 20000, 6, 0x0C, "0.00", false},          // F22
    {23, "0.00~30.00", 0, 3000, 5, 0x0C, "0.00", false},            // F23
    {24, "0~100", 0, 100, 3, 0x00, "0", false},                     // F24
    {25, "0.0~25.5", 0, 255, 4, 0x08, "0.0", false},                // F25
    {26, "0~5", 0, 5, 1, 0x00, "0", false},                         // F26
    {27, "0~200", 0, 200, 3, 0x00, "100", false},                   // F27
    {28, "0.00~200.00", 0, 20000, 6, 0x0C, "5.00", false},          // F28
    {29, "0.00~200.00", 0, 20000, 6, 0x0C, "5.00", false},          // F29
    {30, "0.00~200.00", 0, 20000, 6, 0x0C, "10.00", false},         // F30
    {31, "0.00~200.00", 0, 20000, 6, 0x0C, "20.00", false},         // F31
    {32, "0.00~200.00", 0, 20000, 6, 0x0C, "30.00", false},         // F32
    {33, "0.00~200.00", 0, 20000, 6, 0x0C, "40.00", false},         // F33
    {34, "0.00~200.00", 0, 20000, 6, 0x0C, "50.00", false},         // F34
    {35, "0.00~200.00", 0, 20000, 6, 0x0C, "60.00", false},         // F35
    {36, "0.00~200.00", 0, 20000, 6, 0x0C, "5.00", false},          // F36
    {37, "0.0~25.5", 0, 255, 4, 0x08, "0.5", false},                // F37
    {38, "1.00~10.00", 100, 1000, 5, 0x0C, "1.50", false},          // F38
    {39, "0~20", 0, 20, 2, 0x00, "5", false},                       // F39
    {40, "4~16", 4, 16, 2, 0x00, "10", false},                      // F40
    {41, "0~1", 0, 1, 1, 0x00, "0", false},                         // F41
    {42, "0~5", 0, 5, 1, 0x00, "0", false},                         // F42
    {43, "0.2~20.0", 2, 200, 4, 0x08, "", true},                    // F43
    {44, "198.0~530.0", 1980, 5300, 5, 0x08, "", true},             // F44
    {45, "0.0~200.0", 0, 2000, 5, 0x08, "50.0/60.0", false},        // F45
    {46, "0.2~5.5", 2, 55, 3, 0x08, "", true},                      // F46
    {47, "0.0~180.0", 0, 1800, 5, 0x08, "140.0/170.0", false},      // F47
    {48, "1~450", 1, 450, 3, 0x00, "", true},                       // F48
    {49, "1~450", 1, 450, 3, 0x00, "", true},                       // F49
    {50, "0~40", 0, 40, 2, 0x00, "", true},                         // F50
    {51, "0~1", 0, 1, 1, 0x00, "0", false},                         // F51
    {52, "0,10,20", 0, 20, 2, 0x00, "0", false},                    // F52
    {53, "CPU Version", 0, 0, 4, 0x48, "x.x", false},               // F53
    {54, "-----------", 0, 0, 3, 0x40, "", false},                  // F54
    {100, "0~1", 0, 1, 1, 0x00, "0", false},                        // C00
    {101, "0~1", 0, 1, 1, 0x00, "0", false},                        // C01
    {102, "50~200", 50, 200, 3, 0x00, "200", false},                // C02
    {103, "0~1", 0, 1, 1, 0x00, "0", false},                        // C03
    {104, "50~200", 50, 200, 3, 0x00, "200", false},                // C04
    {105, "0~1", 0, 1, 1, 0x00, "0", false},                        // C05
    {106, "50~200", 50, 200, 3, 0x00, "200", false},                // C06
    {107, "0~1", 0, 1, 1, 0x00, "0", false},                        // C07
    {108, "0.1~999.0", 1, 9990, 5, 0x08, "3.0", false},             // C08
    {109, "0~1", 0, 1, 1, 0x00, "1", false},                        // C09
    {110, "0~1", 0, 1, 1, 0x00, "0", false},                        // C10
    {111, "0.1~999.0", 1, 9990, 5, 0x08, "5.0", false},             // C11
    {112, "0.1~999.0", 1, 9990, 5, 0x08, "5.0", false},             // C12
    {113, "0~3", 0, 3, 1, 0x00, "1", false},                        // C13
    {114, "0~1", 0, 1, 1, 0x00, "0", false},                        // C14
    {115, "1~7", 1, 7, 1, 0x00, "1/4", false},                      // C15
    {116, "198.0~530.0", 1980, 5300, 5, 0x08, "", true},            // C16
    {117, "0.20~200.00", 20, 20000, 6, 0x0C, "50.00/60.00", false}, // C17
    {118, "0.0~100.0", 0, 1000, 5, 0x08, "100.0", false},           // C18
    {119, "0.10~200.00", 10, 20000, 6, 0x0C, "25.00/30.00", false}, // C19
    {120, "0.0~100.0", 0, 1000, 5, 0x08, "50.0", false},            // C20
    {121, "0.10~200.00", 10, 20000, 6, 0x0C, "0.50/0.60", false},   // C21
    {122, "0.0~100.0", 0, 1000, 5, 0x08, "1.0", false},             // C22
    {123, "0.0~30.0", 0, 300, 4, 0x08, "0.0", false},               // C23
    {124, "0.0~100.0", 0, 1000, 5, 0x08, "0.0", false},             // C24
    {125, "0.1~10.0", 1, 100, 4, 0x08, "", true},                   // C25
    {126, "0~1", 0, 1, 1, 0x00, "0", false},                        // C26
    {127, "0.00~200.00", 0, 20000, 6, 0x0C, "0.00", false},         // C27
    {128, "0.00~200.00", 0, 20000, 6, 0x0C, "0.00", false},         // C28
    {129, "0.00~30.00", 0, 3000, 5, 0x0C, "0.00", false},           // C29
    {130, "0~4", 0, 4, 1, 0x00, "0", false},                        // C30
    {131, "0.00~10.00", 0, 1000, 5, 0x0C, "1.00", false},           // C31
    {132, "0.0~10.0", 0, 100, 4, 0x08, "1.0", false},               // C32
    {133, "0.0~100.0", 0, 1000, 5, 0x08, "10.0", false},            // C33
    {134, "0.00~10.00", 0, 1000, 5, 0x0C, "0.00", false},           // C34
    {135, "0~1", 0, 1, 1, 0x00, "0", false},                        // C35
    {136, "0~109", 0, 109, 3, 0x00, "0", false},                    // C36
    {137, "0.0~2.5", 0, 25, 3, 0x08, "0.0", false},                 // C37
    {138, "0.00~200.00", 0, 20000, 6, 0x0C, "0.00", false},         // C38
    {139, "0.0~25.5", 0, 255, 4, 0x08, "0.0", false},               // C39
    {140, "0~2", 0, 2, 1, 0x00, "0", false},                        // C40
    {141, "0~1", 0, 1, 1, 0x00, "0", false},                        // C41
    {142, "0~19", 0, 19, 2, 0x00, "7", false},                      // C42
    {143, "0~19", 0, 19, 2, 0x00, "9", false},                      // C43
    {144, "1~100", 1, 100, 3, 0x00, "10", false},                   // C44
    {145, "1~100", 1, 100, 3, 0x00, "50", false},                   // C45
    {146, "0~15", 0, 15, 2, 0x00, "5", false},                      // C46
    {147, "0~2", 0, 2, 1, 0x00, "0", false},                        // C47
    {148, "0~3", 0, 3, 1, 0x40, "0", false},                        // C48
    {149, "1~254", 1, 254, 3, 0x40, "1", false},                    // C49
    {150, "0~3", 0, 3, 1, 0x40, "3", false},                        // C50
    {151, "0~1", 0, 1, 1, 0x40, "0", false},                        // C51
    {152, "0~2", 0, 2, 1, 0x40, "0", false},                        // C52
    {153, "0~1", 0, 1, 1, 0x40, "0", false},                        // C53
    {154, "0.0~25.5", 0, 255, 4, 0x48, "0.0", false},               // C54
    {155, "0~3", 0, 3, 1, 0x40, "0", false},                        // C55
}};

// Id 117 leads to kRows[72]. An id without a row gives nullptr, which each caller tests before it
// reads a field. The pointer aims into the static table, so it stays valid for the whole run.
const CatalogueRow *RowOf(int id)
{
    const int row = IndexOfId(id);
    return row < 0 ? nullptr : &kRows[static_cast<std::size_t>(row)];
}

} // namespace

// IndexOfId relies on this test to keep its result inside the table, so these bounds must change
// together with the rows, kBasicRows, kParamRows and the offset 45.
bool IsParamId(int id)
{
    return (id >= 0 && id <= 54) || (id >= 100 && id <= 155);
}

ParamId IdOfIndex(int row)
{
    if (row < 0 || row >= kParamRows)
        return -1;
    // The offset 45 is the first C id less the first C row, 100 - 55, so row 55 gives 100 and row
    // 110 gives 155.
    return row < kBasicRows ? row : row + 45;
}

// The inverse of IdOfIndex. The id is tested first because 60, which names nothing, would
// otherwise pass as row 60, the place of C05.
ParamIndex IndexOfId(int id)
{
    if (!IsParamId(id))
        return -1;
    return id < 100 ? id : id - 45;
}

std::string CodeText(int id)
{
    if (!IsParamId(id))
        return {};
    char code[8];
    // The check above leaves at most 55 to print, so two digits are enough: 7 gives F07 and 107
    // gives C07.
    std::snprintf(code, sizeof code, id < 100 ? "F%02d" : "C%02d", id < 100 ? id : id - 100);
    return code;
}

std::string NameText(int id)
{
    // Text numbers keep the gap between the groups, so the id is added and not the row: C17 has id
    // 117 and its name is text 2317.
    return IsParamId(id) ? Text(TextId::FirstParamName + id) : std::string();
}

std::string RangeText(int id)
{
    const CatalogueRow *row = RowOf(id);
    return row ? row->rangeText : std::string();
}

std::string DefaultText(int id, int model)
{
    const CatalogueRow *row = RowOf(id);
    if (!row)
        return {};
    // F00 is the model code itself, so its default is the given model padded to three digits: 3
    // gives 003. This comes before the model range test, so a code outside 0..10 is printed too.
    if (id == 0) {
        char text[16];
        std::snprintf(text, sizeof text, "%03d", model);
        return text;
    }
    // A fixed text does not depend on the model, so it is returned even for a model outside 0..10.
    if (!row->defaultByModel)
        return row->defaultText;
    if (model < 0 || model > kMaxModelCode)
        return {};
    // Both supply frequencies are shown where their defaults differ: "250/300".
    const std::string at50 = FormatValue(row->flags, DefaultValue(id, model, true));
    const std::string at60 = FormatValue(row->flags, DefaultValue(id, model, false));
    // The formatted texts are compared, so a value that reads the same at both frequencies is
    // shown once; otherwise the 50 Hz value comes first.
    return at50 == at60 ? at50 : at50 + "/" + at60;
}

// A result of 0 does not tell an unknown id from a parameter whose limit really is 0, such as F03;
// IsParamId does.
int MinRaw(int id)
{
    const CatalogueRow *row = RowOf(id);
    return row ? row->min : 0;
}

int MaxRaw(int id)
{
    const CatalogueRow *row = RowOf(id);
    return row ? row->max : 0;
}

int Width(int id)
{
    const CatalogueRow *row = RowOf(id);
    return row ? row->width : 0;
}

// The 0 for an unknown id reads as a plain, editable value, so IsReadOnly is false for it as well.
std::uint8_t Flags(int id)
{
    const CatalogueRow *row = RowOf(id);
    return row ? row->flags : 0;
}

bool IsReadOnly(int id)
{
    return (Flags(id) & kFlagReadOnly) != 0;
}

// Reads just the first three characters and ignores what follows. The number is not held against
// the catalogue: C17 gives 117, but F60 gives 60, which names no parameter, so a caller that needs
// a real one must also ask IsParamId.
ParamId IdOfCodeText(std::string_view code)
{
    // The length is tested first, which makes reading characters 0 to 2 valid for a short or empty
    // text.
    if (code.size() < 3 || (code[0] != 'F' && code[0] != 'C'))
        return -1;
    if (code[1] < '0' || code[1] > '9' || code[2] < '0' || code[2] > '9')
        return -1;
    const int number = (code[1] - '0') * 10 + (code[2] - '0');
    return code[0] == 'C' ? 100 + number : number;
}
