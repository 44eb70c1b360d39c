/*
 * Checks the parameter catalogue through its free functions, which look up a parameter by id. Ids
 * run from 0 to 54 for the F codes and from 100 to 155 for the C codes, while rows run without a
 * gap from 0 to 110. Loops over the whole catalogue therefore count rows and turn each into an id
 * with IdOfIndex. The tests begin with that mapping, go on to texts, limits and defaults by drive
 * model, and end with the way back from a code text to its id.
 */
#include "params/ParamCatalogue.h"
#include "params/DriveModels.h"
#include "params/ValueCodec.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(ParamCatalogue, RowsAndIdsConvertBothWays)
{
    // The 55 F ids fill rows 0 to 54, so row 55 starts the C ids at 100 and the last row gives 100
    // + (110 - 55) = 155.
    EXPECT_EQ(IdOfIndex(54), 54);
    EXPECT_EQ(IdOfIndex(55), 100);
    EXPECT_EQ(IdOfIndex(110), 155);
    EXPECT_EQ(IdOfIndex(111), -1);
    EXPECT_EQ(IdOfIndex(-1), -1);
    EXPECT_EQ(IndexOfId(60), -1);
    EXPECT_EQ(IndexOfId(156), -1);
    for (int row = 0; row < kParamRows; ++row)
        EXPECT_EQ(IndexOfId(IdOfIndex(row)), row);
    EXPECT_EQ(CodeText(100), "C00");
    EXPECT_EQ(CodeText(155), "C55");
    EXPECT_EQ(NameText(100), "反转指令");
}

TEST(ParamCatalogue, IdsOutsideTheCatalogueGiveEmptyTextsAndZeros)
{
    for (int id : {-1, 55, 99, 156, 160, 1000}) {
        EXPECT_EQ(CodeText(id), "") << id;
        EXPECT_EQ(NameText(id), "") << id;
        EXPECT_EQ(RangeText(id), "") << id;
        EXPECT_EQ(DefaultText(id, 0), "") << id;
        // Joined with OR, the result is 0 only when all four are 0; a sum could also reach 0 with
        // values that cancel out.
        EXPECT_EQ(MinRaw(id) | MaxRaw(id) | Width(id) | Flags(id), 0) << id;
    }
}

TEST(ParamCatalogue, SpecialRows)
{
    EXPECT_EQ(RangeText(0), "-----------");
    EXPECT_TRUE(IsReadOnly(0));
    // The default shown for F00 is the model code itself in three digits, so model 7 reads 007.
    EXPECT_EQ(DefaultText(0, 7), "007");
    EXPECT_EQ(RangeText(52), "0,10,20");
    EXPECT_EQ(RangeText(53), "CPU Version");
    EXPECT_EQ(DefaultText(53, 0), "x.x");
    EXPECT_EQ(DefaultText(54, 0), "");
    EXPECT_EQ(MinRaw(53) + MaxRaw(53) + MinRaw(54) + MaxRaw(54), 0);
    EXPECT_EQ(RangeText(23), "0.00~30.00");
    EXPECT_EQ(Width(23), 5);
    EXPECT_EQ(RangeText(129), "0.00~30.00");
    // Limits are raw whole numbers without the point: 3000 with two decimals is the 30.00 of the
    // range text.
    EXPECT_EQ(MaxRaw(129), 3000);
    EXPECT_EQ(RangeText(46), "0.2~5.5");
    EXPECT_EQ(RangeText(137), "0.0~2.5");
    EXPECT_EQ(Width(137), 3);
    EXPECT_EQ(NameText(129), "跳跃频率  围 (Hz)");
    for (int id = 148; id <= 155; ++id)
        EXPECT_TRUE(IsReadOnly(id)) << CodeText(id);
    int readOnly = 0;
    for (int row = 0; row < kParamRows; ++row)
        readOnly += IsReadOnly(IdOfIndex(row));
    EXPECT_EQ(readOnly, 11); // F00, F53, F54, C48..C55
}

TEST(ParamCatalogue, DefaultTextsFollowTheModel)
{
    EXPECT_EQ(DefaultText(7, 0), "50.00/60.00");
    EXPECT_EQ(DefaultText(115, 0), "1/4");
    EXPECT_EQ(DefaultText(43, 7), "8.0");
    EXPECT_EQ(DefaultText(44, 7), "220.0");
    EXPECT_EQ(DefaultText(116, 8), "440.0");
    EXPECT_EQ(DefaultText(46, 6), "1.5");
    EXPECT_EQ(DefaultText(48, 0), "250/300");
    EXPECT_EQ(DefaultText(49, 9), "200/240");
    EXPECT_EQ(DefaultText(50, 10), "15/18");
    EXPECT_EQ(DefaultText(125, 7), "4.0");
    // Model 10 still has defaults, as F50 shows above; 11 is past the last model and gets an empty
    // text, not another model's value.
    EXPECT_EQ(DefaultText(43, 11), "");
}

// The fixed default texts agree with the default values: FormatValue of the 50 Hz value, or
// the two frequencies' texts side by side.
TEST(ParamCatalogue, FixedDefaultTextsAgreeWithDefaultValues)
{
    for (int model = 0; model <= kMaxModelCode; ++model) {
        for (int row = 1; row < kParamRows; ++row) {
            const int id = IdOfIndex(row);
            // These two show fixed texts, "x.x" and nothing, which no formatted number could
            // match.
            if (id == 53 || id == 54)
                continue;
            const std::string at50 = FormatValue(Flags(id), DefaultValue(id, model, true));
            const std::string at60 = FormatValue(Flags(id), DefaultValue(id, model, false));
            // F07 has 5000 at 50 Hz and 6000 at 60 Hz, so its text is "50.00/60.00"; where both
            // frequencies format alike, the text stands once.
            EXPECT_EQ(DefaultText(id, model),
                      at50 == at60 ? at50 : std::string(at50).append("/").append(at60))
                << CodeText(id) << " model " << model;
        }
    }
}

TEST(ParamCatalogue, CodeTextsNameTheirIds)
{
    EXPECT_EQ(IdOfCodeText("F07"), 7);
    EXPECT_EQ(IdOfCodeText("C29"), 129);
    EXPECT_EQ(IdOfCodeText("X07"), -1);
    EXPECT_EQ(IdOfCodeText("F"), -1);
    EXPECT_EQ(IdOfCodeText("Fx1"), -1);
    // The set drops repeats, so it reaches 111 entries only if no two codes lead to the same id.
    std::set<int> ids;
    for (int row = 0; row < kParamRows; ++row)
        ids.insert(IdOfCodeText(CodeText(IdOfIndex(row))));
    EXPECT_EQ(ids.size(), 111u);
}

} // namespace
