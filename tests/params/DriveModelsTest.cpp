/*
 * Checks the factory defaults and descriptive texts that the catalogue gives for each drive model.
 * Defaults are looked up by parameter id, model number and a flag for 50 or 60 Hz. One test covers
 * values that differ between models, another those that depend on the frequency or on nothing, and
 * the last the names and information texts.
 */
#include "params/DriveModels.h"
#include "params/ParamCatalogue.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using PerModel = std::array<int, kModelCount>;

// One parameter's defaults for all models at one frequency. Ids from 100 on are the C parameters,
// so 116 is C16. Values are raw, without a decimal point.
struct ModelRow
{
    int id;
    bool freq50;
    PerModel values;
};

// The model-dependent rows, written out from the drive's rating table.
const ModelRow kModelRows[] = {
    {43, true, {10, 19, 34, 10, 19, 34, 57, 80, 16, 30, 43}},
    {44, true, {2200, 2200, 2200, 2200, 2200, 2200, 2200, 2200, 4400, 4400, 4400}},
    {46, true, {2, 4, 8, 2, 4, 8, 15, 22, 8, 15, 22}},
    {48, true, {250, 250, 250, 250, 250, 250, 200, 200, 250, 200, 200}},
    {48, false, {300, 300, 300, 300, 300, 300, 240, 240, 300, 240, 240}},
    {49, true, {250, 250, 250, 250, 250, 250, 200, 200, 250, 200, 200}},
    {49, false, {300, 300, 300, 300, 300, 300, 240, 240, 300, 240, 240}},
    {50, true, {20, 20, 20, 20, 20, 20, 15, 15, 20, 15, 15}},
    {50, false, {24, 24, 24, 24, 24, 24, 18, 18, 24, 18, 18}},
    {116, false, {2200, 2200, 2200, 2200, 2200, 2200, 2200, 2200, 4400, 4400, 4400}},
    {125, true, {5, 9, 17, 5, 9, 17, 28, 40, 8, 15, 22}},
};

TEST(DriveModels, ModelDependentDefaults)
{
    for (const ModelRow &row : kModelRows) {
        // The position in a row is the model number, so the rows must keep the order of the
        // models.
        for (int model = 0; model < kModelCount; ++model)
            EXPECT_EQ(DefaultValue(row.id, model, row.freq50), row.values[std::size_t(model)])
                << CodeText(row.id) << " model " << model;
        // Models run from 0 to 10. The numbers just outside, 11 and -1, must give 0 and not read
        // past a row.
        EXPECT_EQ(DefaultValue(row.id, 11, row.freq50), 0) << CodeText(row.id);
        EXPECT_EQ(DefaultValue(row.id, -1, row.freq50), 0) << CodeText(row.id);
    }
}

TEST(DriveModels, FrequencyAndFixedDefaults)
{
    struct Case
    {
        int id;
        int at50;
        int at60;
    };
    // F07 in the first row is 5000 at 50 Hz and 6000 at 60 Hz, that is 50.00 and 60.00. Rows with
    // equal values do not depend on the frequency, and an id without a parameter, such as 999,
    // gives 0.
    const Case cases[] = {
        {7, 5000, 6000},   {45, 500, 600}, {47, 1400, 1700}, {115, 1, 4},  {117, 5000, 6000},
        {119, 2500, 3000}, {121, 50, 60},  {1, 50, 50},      {15, 17, 17}, {38, 150, 150},
        {122, 10, 10},     {149, 1, 1},    {150, 3, 3},      {3, 0, 0},    {155, 0, 0},
        {60, 0, 0},        {999, 0, 0},
    };
    for (const Case &c : cases) {
        // The first, a middle and the last model stand for all, since these defaults must not vary
        // by model.
        for (int model : {0, 5, 10}) {
            EXPECT_EQ(DefaultValue(c.id, model, true), c.at50) << c.id;
            EXPECT_EQ(DefaultValue(c.id, model, false), c.at60) << c.id;
        }
    }
    // The default of F00 is the model number itself.
    EXPECT_EQ(DefaultValue(0, 9, true), 9);
    // Models 7 and 8 are neighbours on either side of the step from 220.0 to 440.0 volts.
    EXPECT_EQ(DefaultValue(44, 7, true), 2200);
    EXPECT_EQ(DefaultValue(44, 8, true), 4400);
}

TEST(DriveModels, NamesAndInformationText)
{
    EXPECT_EQ(ModelName(0), "QX7-M01");
    EXPECT_EQ(ModelName(10), "QX7-M11");
    // Numbers outside the range give a placeholder name, above and below alike.
    EXPECT_EQ(ModelName(11), "xxx-xxx");
    EXPECT_EQ(ModelName(-1), "xxx-xxx");
    EXPECT_EQ(ModelInfoText(0), " QX7-M01:\n"
                                " 1.马力: 0.25HP\n"
                                " 2.适用电机容量: 0.2KW\n"
                                " 3.额定输出电流: 1.7A\n"
                                " 4.额定容量: 0.53KVA\n"
                                " 5.输入电压: 单相100~120V +10%/-15%\n"
                                " 6.输出电压: 三相200-240V\n");
    // A name counts from 1 and the model number from 0, so model 9 is M10. It is one of the 380 to
    // 480 V models, which checks the other pair of voltage lines.
    EXPECT_EQ(ModelInfoText(9), " QX7-M10:\n"
                                " 1.马力: 2HP\n"
                                " 2.适用电机容量: 1.5KW\n"
                                " 3.额定输出电流: 3.8A\n"
                                " 4.额定容量: 2.90KVA\n"
                                " 5.输入电压: 三相380~480V +10%/-15%\n"
                                " 6.输出电压: 三相380-480V\n");
}

} // namespace
