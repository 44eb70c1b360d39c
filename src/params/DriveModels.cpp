/*
 * Gives the name, the rating text and the default parameter values of a drive model from constant
 * tables. The model code is the index into every table by model, so their columns must keep the
 * same order. DefaultValue looks in the tables by model first, then by frequency, then in the
 * fixed list, and an id found in none of them is 0. An id belongs in one table only, because an
 * earlier one hides a later one.
 */
#include "params/DriveModels.h"

#include "params/TextIds.h"
#include "params/TextTable.h"

#include <array>
#include <initializer_list>

namespace {

// One model's ratings. The voltages are text ids, not volts, and are turned into words when the
// text is built.
struct ModelRating
{
    const char *power;
    const char *motor;
    const char *current;
    const char *capacity;
    int inputVoltage;  // TextId::Input100V..Input380V
    int outputVoltage; // TextId::Output200V or Output380V
};

// Each rating text starts with a blank and ends with a line feed, as the dialog shows it.
constexpr std::array<ModelRating, kModelCount> kRatings{{
    {" 0.25HP\n", " 0.2KW\n", " 1.7A\n", " 0.53KVA\n", TextId::Input100V, TextId::Output200V},
    {" 0.5HP\n", " 0.4KW\n", " 3.1A\n", " 0.88KVA\n", TextId::Input100V, TextId::Output200V},
    {" 1HP\n", " 0.75KW\n", " 4.5A\n", " 1.60KVA\n", TextId::Input100V, TextId::Output200V},
    {" 0.25HP\n", " 0.2KW\n", " 1.7A\n", " 0.53KVA\n", TextId::Input200V, TextId::Output200V},
    {" 0.5HP\n", " 0.4KW\n", " 3.1A\n", " 0.88KVA\n", TextId::Input200V, TextId::Output200V},
    {" 1HP\n", " 0.75KW\n", " 4.5A\n", " 1.60KVA\n", TextId::Input200V, TextId::Output200V},
    {" 2HP\n", " 1.5KW\n", " 7.5A\n", " 2.90KVA\n", TextId::Input200V, TextId::Output200V},
    {" 3HP\n", " 2.2KW\n", " 10.5A\n", " 4.00KVA\n", TextId::Input200V, TextId::Output200V},
    {" 1HP\n", " 0.75KW\n", " 2.3A\n", " 1.70KVA\n", TextId::Input380V, TextId::Output380V},
    {" 2HP\n", " 1.5KW\n", " 3.8A\n", " 2.90KVA\n", TextId::Input380V, TextId::Output380V},
    {" 3HP\n", " 2.2KW\n", " 5.2A\n", " 4.00KVA\n", TextId::Input380V, TextId::Output380V},
}};

// The list is searched from the start by id, so its order does not matter but a second entry for
// an id would never be found.
struct Fixed
{
    int id;
    int value;
};

// Defaults that depend on neither model nor frequency (all others not listed are 0).
constexpr Fixed kFixedDefaults[] = {
    {1, 50},    {2, 50},     {12, 1},    {13, 5},    {14, 6},    {15, 17},   {17, 100},
    {27, 100},  {28, 500},   {29, 500},  {30, 1000}, {31, 2000}, {32, 3000}, {33, 4000},
    {34, 5000}, {35, 6000},  {36, 500},  {37, 5},    {38, 150},  {39, 5},    {40, 10},
    {102, 200}, {104, 200},  {106, 200}, {108, 30},  {109, 1},   {111, 50},  {112, 50},
    {113, 1},   {118, 1000}, {120, 500}, {122, 10},  {131, 100}, {132, 10},  {133, 100},
    {142, 7},   {143, 9},    {144, 10},  {145, 50},  {146, 5},   {149, 1},   {150, 3},
};

// A default with one value for each mains frequency: row 7 is 5000 at 50 Hz and 6000 at 60 Hz.
struct ByFrequency
{
    int id;
    int at50;
    int at60;
};

constexpr ByFrequency kFrequencyDefaults[] = {
    {7, 5000, 6000},   {45, 500, 600},    {47, 1400, 1700}, {115, 1, 4},
    {117, 5000, 6000}, {119, 2500, 3000}, {121, 50, 60},
};

using ByModel = std::array<int, kModelCount>;

// Columns follow kRatings: column 7 is the 3HP model with 200V input, so its value here is 80.
// Columns 0 to 2 equal 3 to 5 in all these tables, as those models differ only in input voltage.
constexpr ByModel kF43{10, 19, 34, 10, 19, 34, 57, 80, 16, 30, 43};
// 2200 goes with the models of 200V output, 4400 with the last three, of 380V output.
constexpr ByModel kRatedVoltage{2200, 2200, 2200, 2200, 2200, 2200, 2200, 2200, 4400, 4400, 4400};
constexpr ByModel kF46{2, 4, 8, 2, 4, 8, 15, 22, 8, 15, 22};
constexpr ByModel kF48At50{250, 250, 250, 250, 250, 250, 200, 200, 250, 200, 200};
constexpr ByModel kF48At60{300, 300, 300, 300, 300, 300, 240, 240, 300, 240, 240};
constexpr ByModel kF50At50{20, 20, 20, 20, 20, 20, 15, 15, 20, 15, 15};
constexpr ByModel kF50At60{24, 24, 24, 24, 24, 24, 18, 18, 24, 18, 18};
constexpr ByModel kC25{5, 9, 17, 5, 9, 17, 28, 40, 8, 15, 22};

// The table for a model-dependent row, or nullptr when the row does not depend on the model.
const ByModel *ModelTable(int id, bool freq50)
{
    // Some rows share a table: 44 with 116, and 48 with 49. The frequency matters only for 48, 49
    // and 50.
    switch (id) {
    case 43:
        return &kF43;
    case 44:
    case 116:
        return &kRatedVoltage;
    case 46:
        return &kF46;
    case 48:
    case 49:
        return freq50 ? &kF48At50 : &kF48At60;
    case 50:
        return freq50 ? &kF50At50 : &kF50At60;
    case 125:
        return &kC25;
    default:
        return nullptr;
    }
}

bool IsModelCode(int code)
{
    // Guards the table lookups: a negative code cast to std::size_t would index far past the end.
    return code >= 0 && code <= kMaxModelCode;
}

} // namespace

std::string ModelName(int code)
{
    // The names have consecutive text ids, so the code is the offset from the first.
    return IsModelCode(code) ? Text(TextId::FirstModelName + code) : std::string("xxx-xxx");
}

std::string ModelInfoText(int code)
{
    if (!IsModelCode(code))
        return {};
    const ModelRating &rating = kRatings[static_cast<std::size_t>(code)];
    const char *ratings[] = {rating.power, rating.motor, rating.current, rating.capacity};
    // Every line starts with a blank; the rating texts bring their own blank and line feed.
    std::string text;
    // Adds the leading blank but no line feed; that has to come with the parts.
    auto line = [&text](std::initializer_list<std::string> parts) {
        text += ' ';
        for (const std::string &part : parts)
            text += part;
    };
    line({ModelName(code), ":\n"});
    // The first four labels pair with ratings[] by position, so the two orders must match; labels
    // 4 and 5 are the voltages below.
    for (int i = 0; i < 4; ++i)
        line({Text(TextId::FirstRatingLabel + i), ratings[i]});
    line({Text(TextId::FirstRatingLabel + 4), " ", Text(rating.inputVoltage)});
    line({Text(TextId::FirstRatingLabel + 5), " ", Text(rating.outputVoltage)});
    return text;
}

int DefaultValue(int id, int model, bool freq50)
{
    // Row 0 holds the model code itself and returns it unchecked, even when no such model exists.
    if (id == 0)
        return model;
    // For an unknown model the answer is 0 at once, without a look at the other tables. Row 48 for
    // model 6 at 60 Hz comes from kF48At60 and is 240.
    if (const ByModel *table = ModelTable(id, freq50))
        return IsModelCode(model) ? (*table)[static_cast<std::size_t>(model)] : 0;
    for (const ByFrequency &row : kFrequencyDefaults) {
        if (row.id == id)
            return freq50 ? row.at50 : row.at60;
    }
    for (const Fixed &row : kFixedDefaults) {
        if (row.id == id)
            return row.value;
    }
    return 0;
}
