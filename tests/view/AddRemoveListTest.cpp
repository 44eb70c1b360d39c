// Composing the custom parameter list without the dialog: what may be in it, where an added or
// removed parameter goes, and which list buttons may be used.
#include "document/DefiniteParamList.h"
#include "params/ParamCatalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Buttons = DefiniteParamList::Buttons;

// Each constant is a group and a number: group 1 is written F and group 2 C. The tests show Id()
// running on from one group to the other, so F07 is 7 and C12 is 112. F00 and C50 are the two here
// that may not be in a list.
const DefiniteParam F00{1, 0};
const DefiniteParam F01{1, 1};
const DefiniteParam F07{1, 7};
const DefiniteParam F52{1, 52};
const DefiniteParam C00{2, 0};
const DefiniteParam C12{2, 12};
const DefiniteParam C47{2, 47};
const DefiniteParam C50{2, 50};

// Flattens entries to one int each in their own order, so a test can state an expected order as
// plain numbers, such as 7, 1, 2, 112 for F07, F01, F02, C12.
std::vector<int> Ids(const std::vector<DefiniteParam> &entries)
{
    std::vector<int> ids;
    ids.reserve(entries.size());
    for (const DefiniteParam &entry : entries)
        ids.push_back(entry.Id());
    return ids;
}

// Relies on ids rising through the catalogue, all F before all C. Equal neighbours also pass, so
// the tests check sizes or whole lists beside it.
bool InCatalogueOrder(const std::vector<DefiniteParam> &entries)
{
    const std::vector<int> ids = Ids(entries);
    return std::is_sorted(ids.begin(), ids.end());
}

// The list offers exactly the parameters whose setting may be changed.
TEST(AddRemoveList, OffersEveryParameterThatIsNotReadOnly)
{
    // The expected list is built from the catalogue itself, in index order, so the comparison
    // covers the order of EligibleParams() as well as its contents.
    std::vector<int> writable;
    for (int index = 0; index < kParamRows; ++index) {
        if (!IsReadOnly(IdOfIndex(index)))
            writable.push_back(IdOfIndex(index));
    }
    EXPECT_EQ(Ids(EligibleParams()), writable);
    // F01 to F52 are 52 parameters and C00 to C47 another 48, which makes 100. The other tests
    // count from this number: a list of four leaves 96 available.
    EXPECT_EQ(EligibleParams().size(), 100u);
    EXPECT_EQ(EligibleParams().front(), F01);
    EXPECT_EQ(EligibleParams().back(), C47);
}

TEST(AddRemoveList, EntryTextIsCodeColonAndName)
{
    EXPECT_EQ(EntryText(F07), "F07: 频率上限 (Hz)");
    EXPECT_EQ(EntryText(C12), "C12: 减速时间2 (s)");
    // The first five bytes are plain ASCII, so the cut cannot fall inside a multi-byte character
    // of the name.
    EXPECT_EQ(EntryText({1, 3}).substr(0, 5), "F03: ");
}

// What an edited settings file may hold, and what of it is kept.
TEST(AddRemoveList, KeepsOnlyEntriesTheDialogsCouldHaveMade)
{
    // Dropped are the read-only F00, C50 and {1, 53}, the groups 3 and 0, the numbers 55, 56 and
    // -1, and the second F07. The four left keep the order of the file, not that of the catalogue.
    const std::vector<DefiniteParam> loaded
        = {F00, F07, C50, {3, 7}, {0, 7}, {1, 53}, {1, 55}, {2, 56}, {2, -1}, C12, F07, F52, C00};
    EXPECT_EQ(CleanedList(loaded), (std::vector<DefiniteParam>{F07, C12, F52, C00}));
    // The constructor has to clean in the same way as CleanedList, since the list is handed over
    // here as it was loaded.
    const DefiniteParamList list(loaded);
    EXPECT_EQ(list.Custom(), (std::vector<DefiniteParam>{F07, C12, F52, C00}));
    EXPECT_EQ(list.Available().size(), 96u);
}

TEST(AddRemoveList, AddAllTakesEverythingInCatalogueOrderAndRemoveAllGivesItBack)
{
    DefiniteParamList list({C12, F07});
    // A selection is made first so that the check of the buttons below also shows AddAll dropping
    // it: with entry 1 still selected, remove and up would be enabled.
    list.SelectCustom(1);
    list.AddAll();
    EXPECT_EQ(list.Custom(), EligibleParams()) << "the earlier order is lost";
    EXPECT_TRUE(list.Available().empty());
    EXPECT_EQ(list.Enabled(), (Buttons{false, false, false, true, false, false}));

    list.RemoveAll();
    EXPECT_TRUE(list.Custom().empty());
    EXPECT_EQ(list.Available(), EligibleParams());
    EXPECT_EQ(list.Enabled(), (Buttons{false, false, true, false, false, false}));
}

TEST(AddRemoveList, RemovedParameterGoesBackToItsCataloguePlaceSelected)
{
    // The custom order is deliberately not the catalogue's. Taking out C12 at position 1 leaves
    // F07 and F01, and position 1 stays selected, now holding F01. Two parameters in use leave 98
    // of the 100 available.
    DefiniteParamList list({F07, C12, F01});
    list.SelectCustom(1);
    list.Remove();
    EXPECT_EQ(list.Custom(), (std::vector<DefiniteParam>{F07, F01}));
    EXPECT_EQ(list.CustomSelection(), 1) << "F01 moved up into the place";
    // An assertion rather than an expectation, because the next line uses the selection as an
    // index and -1 would read outside the vector.
    ASSERT_GE(list.AvailableSelection(), 0);
    EXPECT_EQ(list.Available()[list.AvailableSelection()], C12);
    EXPECT_TRUE(InCatalogueOrder(list.Available()));
    EXPECT_EQ(list.Available().size(), 98u);

    // The last entry gone, the selection moves to the new last one, and then to none.
    list.SelectCustom(1);
    list.Remove();
    EXPECT_EQ(list.CustomSelection(), 0);
    // Removing from a list of one leaves no position to select, so the selection becomes -1 and
    // both remove buttons go off.
    list.Remove();
    EXPECT_EQ(list.CustomSelection(), -1);
    EXPECT_EQ(list.Available(), EligibleParams());
    EXPECT_FALSE(list.Enabled().remove);
    EXPECT_FALSE(list.Enabled().removeAll);
}

TEST(AddRemoveList, AddedParametersLineUpInFrontOfTheSelectedEntry)
{
    // F07 and C12 are in use, so the available list starts F01, F02, F03. F01 goes in at position
    // 1 and pushes the selected C12 to 2, then F02 goes in at 2 and pushes it to 3. The available
    // selection stays at 0 throughout and ends on F03.
    DefiniteParamList list({F07, C12});
    list.SelectCustom(1);    // C12
    list.SelectAvailable(0); // F01
    list.Add();
    list.Add(); // F02, which moved up into F01's place
    EXPECT_EQ(Ids(list.Custom()), (std::vector<int>{7, 1, 2, 112}));
    EXPECT_EQ(list.Custom()[list.CustomSelection()], C12) << "the selection stays on C12";
    EXPECT_EQ(list.Available()[list.AvailableSelection()].Id(), 3);

    // Without a selection in the list an added parameter goes to its end; taking the last of
    // the others selects the new last one.
    list.SelectCustom(-1);
    // Only the last position has no successor to move up into it. With C47 gone the selection
    // steps back to C46, whose id is 146.
    list.SelectAvailable(static_cast<int>(list.Available().size()) - 1); // C47
    list.Add();
    EXPECT_EQ(list.Custom().back(), C47);
    EXPECT_EQ(list.Available()[list.AvailableSelection()].Id(), 146);
}

TEST(AddRemoveList, TakingTheLastAvailableParameterLeavesNothingToAdd)
{
    std::vector<DefiniteParam> allButOne = EligibleParams();
    // Position 10 is F11, as the eligible parameters start with F01 at position 0. It is then the
    // single available entry.
    allButOne.erase(allButOne.begin() + 10);
    DefiniteParamList list(allButOne);
    ASSERT_EQ(list.Available().size(), 1u);
    list.SelectAvailable(0);
    list.Add();
    EXPECT_EQ(list.AvailableSelection(), -1);
    EXPECT_EQ(list.Custom().size(), 100u);
    EXPECT_FALSE(list.Enabled().add);
    EXPECT_FALSE(list.Enabled().addAll);
}

TEST(AddRemoveList, UpAndDownStopAtTheEnds)
{
    // F07 is followed through the moves: up at position 0 changes nothing, two moves down take it
    // to position 2, a third changes nothing, and one up brings it to 1. The selection goes with
    // the entry, otherwise the second move down would carry C12 back.
    DefiniteParamList list({F07, C12, F01});
    list.SelectCustom(0);
    list.MoveUp();
    EXPECT_EQ(Ids(list.Custom()), (std::vector<int>{7, 112, 1}));
    EXPECT_EQ(list.CustomSelection(), 0);
    list.MoveDown();
    list.MoveDown();
    EXPECT_EQ(Ids(list.Custom()), (std::vector<int>{112, 1, 7}));
    EXPECT_EQ(list.CustomSelection(), 2);
    list.MoveDown();
    EXPECT_EQ(Ids(list.Custom()), (std::vector<int>{112, 1, 7}));
    list.MoveUp();
    EXPECT_EQ(Ids(list.Custom()), (std::vector<int>{112, 7, 1}));
    EXPECT_EQ(list.CustomSelection(), 1);
}

// One starting list with a selection in each box and the buttons that should then be usable. A
// selection of -1 means none.
struct ButtonCase
{
    std::string name;
    std::vector<DefiniteParam> list;
    int availableSelection;
    int customSelection;
    Buttons enabled; // add, remove, add all, remove all, up, down
};

// Google Test finds this by argument-dependent lookup, so it must stay in the namespace of
// ButtonCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const ButtonCase &c, std::ostream *out)
{
    *out << c.name;
}

class AddRemoveButtons : public ::testing::TestWithParam<ButtonCase>
{};

// Add depends on the available selection, and remove, up and down on the custom one. Add all and
// remove all depend only on whether there is something to move. Both selections are set through
// the public calls, so positions that do not exist are tried too.
TEST_P(AddRemoveButtons, FollowTheSelections)
{
    const ButtonCase &c = GetParam();
    DefiniteParamList list(c.list);
    list.SelectAvailable(c.availableSelection);
    list.SelectCustom(c.customSelection);
    EXPECT_EQ(list.Enabled(), c.enabled);
}

// In the last case 99 and 5 lie outside their boxes and count as no selection. The ineligible
// entries F00 and C50 are cleaned away, which is why remove all is off there although the case
// passes two entries.
INSTANTIATE_TEST_SUITE_P(
    Cases, AddRemoveButtons,
    ::testing::Values(
        ButtonCase{
            "empty list at the start", {}, -1, -1, {false, false, true, false, false, false}},
        ButtonCase{"full list at the start",
                   EligibleParams(),
                   -1,
                   -1,
                   {false, false, false, true, false, false}},
        ButtonCase{"only ineligible entries",
                   {F00, C50},
                   -1,
                   -1,
                   {false, false, true, false, false, false}},
        ButtonCase{
            "an available one chosen", {F07}, 3, -1, {true, false, true, true, false, false}},
        ButtonCase{"first of three chosen",
                   {F07, C12, F01},
                   -1,
                   0,
                   {false, true, true, true, false, true}},
        ButtonCase{"middle of three chosen",
                   {F07, C12, F01},
                   -1,
                   1,
                   {false, true, true, true, true, true}},
        ButtonCase{
            "last of three chosen", {F07, C12, F01}, 0, 2, {true, true, true, true, true, false}},
        ButtonCase{"the only entry chosen", {C12}, -1, 0, {false, true, true, true, false, false}},
        ButtonCase{
            "a position past the end", {C12}, 99, 5, {false, false, true, true, false, false}}),
    [](const ::testing::TestParamInfo<ButtonCase> &info) {
        // Test names may hold only letters, digits and underscores, so "last of three chosen"
        // becomes last_of_three_chosen. The names must still differ from each other after this, or
        // Google Test refuses the suite.
        std::string name;
        // The cast below matters because isalnum is undefined for negative values, which a plain
        // char can have.
        for (const char c : info.param.name)
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

} // namespace
