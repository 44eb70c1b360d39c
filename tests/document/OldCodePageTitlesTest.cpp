#include "document/DocumentFixtures.h"
#include "document/KestrinDoc.h"

#include <gtest/gtest.h>

// Titles written by the old Windows tool in code page 936: user-defined characters, the euro
// byte and bytes no table decodes. What nobody edited goes back byte for byte; what was edited
// is encoded anew, user-defined characters included.

namespace {

const std::map<int, std::string> kStations = {
    {1, "\xAA\xA1\xB1\xC3"}, // a user-defined character and 泵
    {2, "\x80"
        "100"}, // the euro byte
    {3, "A\xFF"
        "B"},        // a byte that starts no character
    {4, "\xA2\xE3"}, // the euro sign in its GB18030 form
    {5, "\x81 x"},   // a lead byte without its trail
};
const std::map<int, std::string> kPrint = {{1, "\xF8\xA1\xA1\x40"}, {8, "\xD6\xD0"}};

std::string Line(const std::string &bytes, int number)
{
    std::size_t begin = kOldToolTextsOffset;
    for (int i = 1; i < number; ++i)
        begin = bytes.find('\n', begin) + 1;
    return bytes.substr(begin, bytes.find('\n', begin) - begin);
}

TEST(OldCodePageTitles, OpenShowsThemAndSaveKeepsUneditedOnesByteForByte)
{
    TempFolder folder;
    const std::string original = OldToolParameterFile(kStations, kPrint, 7);
    WriteBytes(folder.File("old.qx7"), original);
    AppState app;
    CKestrinDoc doc(app);
    ASSERT_TRUE(doc.OnOpenDocument(folder.File("old.qx7")).Ok());
    EXPECT_EQ(doc.StationTitles[0], "\uE000泵");
    EXPECT_EQ(doc.StationTitles[1], "€100");
    EXPECT_EQ(doc.StationTitles[2], "A\uFFFDB");
    EXPECT_EQ(doc.StationTitles[3], "€");
    EXPECT_EQ(doc.PrintTitleTexts[0], "\uE234\uE4C6");

    // Values as a read of a drive leaves them; the texts stay as they are.
    app.Seed.Columns[0] = doc.Values;
    app.Seed.Columns[0][7] = 4000;
    doc.RefillFromDrive();
    ASSERT_TRUE(doc.SaveTo(folder.File("saved.qx7")).Ok);
    const std::string saved = ReadBytes(folder.File("saved.qx7"));
    EXPECT_NE(saved.substr(0, kOldToolTextsOffset), original.substr(0, kOldToolTextsOffset));
    EXPECT_EQ(saved.substr(kOldToolTextsOffset), original.substr(kOldToolTextsOffset));

    doc.StationTitles[0] += "改";
    doc.StationTitles[1] = "€5";
    doc.StationTitles[2] = "\uE000";
    doc.PrintTitleTexts[7] = "";
    ASSERT_TRUE(doc.SaveTo(folder.File("edited.qx7")).Ok);
    const std::string edited = ReadBytes(folder.File("edited.qx7"));
    EXPECT_EQ(Line(edited, 1), "\xAA\xA1\xB1\xC3\xB8\xC4");
    EXPECT_EQ(Line(edited, 2), "\x80"
                               "5");
    EXPECT_EQ(Line(edited, 3), "\xAA\xA1");
    for (int station : {4, 5})
        EXPECT_EQ(Line(edited, station), kStations.at(station)) << station;
    EXPECT_EQ(Line(edited, 255), kPrint.at(1));
    EXPECT_EQ(Line(edited, 262), "");
}

} // namespace
