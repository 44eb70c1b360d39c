// What the grid lists for each kind of document, how it looks, and how its columns fill the
// window.

#include "view/ui/ViewFixture.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QImage>
#include <QToolTip>

#include <algorithm>

namespace {

using GridLayoutTest = ViewFixture;

// Row 0 of the grid is its header, so the titles are read like any other cells.
std::vector<std::string> HeaderTexts(CGridCtrl &grid)
{
    std::vector<std::string> texts;
    texts.reserve(grid.ColumnCount());
    for (int column = 0; column < grid.ColumnCount(); ++column)
        texts.push_back(grid.CellText(0, column));
    return texts;
}

// The code is in column 1 in every layout, which lets one helper serve all compare modes. Starting
// at row 1 leaves the header out; a grid with the header alone gives an empty list.
std::vector<std::string> Codes(CGridCtrl &grid)
{
    std::vector<std::string> codes;
    for (int row = 1; row < grid.RowCount(); ++row)
        codes.push_back(grid.CellText(row, 1));
    return codes;
}

struct ModeCase
{
    const char *name;
    int mode;
    std::vector<std::string> headers;
};

class ColumnsTest : public ViewFixture, public ::testing::WithParamInterface<ModeCase>
{};

// All modes get the same seed: three columns of factory values with two codes changed. What is
// listed therefore depends only on which columns the mode compares.
TEST_P(ColumnsTest, HeadersAndRowsFollowTheCompareMode)
{
    const ModeCase &c = GetParam();
    app.Seed = DocumentSeed{};
    app.Seed.CompareMode = c.mode;
    app.Seed.ColumnShown = {1, 1, 1};
    app.Seed.ColumnTitle = {"a.qx7", "b.qx7", "c.qx7"};
    for (int column = 0; column < 3; ++column) {
        // Every column starts from the same defaults, so only the changes made below can count as
        // differences.
        for (int index = 0; index < kParamRows; ++index)
            app.Seed.Columns[column][index] = DefaultValue(IdOfIndex(index), 0, false);
    }
    // Mode 1 shows only the first column, and C12 is changed in the second. Its row must be
    // missing there although its Differs mark is set, so the mark alone does not bring a row into
    // the list.
    app.Seed.Columns[1][IndexOfCode("C12")] += 1; // differs in every mode but 1
    app.Seed.Columns[0][IndexOfCode("F07")] += 1;
    app.Seed.Differs[IndexOfCode("F07")] = 1;
    app.Seed.Differs[IndexOfCode("C12")] = 1;
    MakeDocument();
    ShowView();
    EXPECT_EQ(HeaderTexts(Grid()), c.headers);
    // LastColumn is an index, not a count: five headers in mode 0 give 4, and six in mode 3 give
    // 5.
    EXPECT_EQ(view->LastColumn, static_cast<int>(c.headers.size()) - 1);
    const std::vector<std::string> codes = Codes(Grid());
    if (c.mode == 0) {
        // F00 to F54 make 55 rows and C00 to C55 make 56, together 111. The first C code is
        // therefore at index 55.
        ASSERT_EQ(codes.size(), 111u);
        EXPECT_EQ(codes.front(), "F00");
        EXPECT_EQ(codes[55], "C00");
        EXPECT_EQ(codes.back(), "C55");
    } else if (c.mode == 1) {
        EXPECT_EQ(codes, (std::vector<std::string>{"F07"}));
    } else {
        EXPECT_EQ(codes, (std::vector<std::string>{"F07", "C12"}));
    }
}

// Mode 2 compares two files with each other and so has no column of defaults. Modes 1 and 3 put
// the defaults before the one or three value columns.
INSTANTIATE_TEST_SUITE_P(
    Modes, ColumnsTest,
    ::testing::Values(
        ModeCase{"Parameters", 0, {"描述", "代码", "范围", "默认值", "设置"}},
        ModeCase{"DriveWithDefaults", 1, {"描述", "代码", "默认值", "a.qx7"}},
        ModeCase{"FileWithFile", 2, {"描述", "代码", "a.qx7", "b.qx7"}},
        ModeCase{"FilesWithDefaults", 3, {"描述", "代码", "默认值", "a.qx7", "b.qx7", "c.qx7"}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(GridLayoutTest, ParameterRowsShowNameCodeRangeDefaultAndSetting)
{
    MakeParameterDocument();
    // Values are stored as whole numbers without the decimal point. F07 has two decimals, so 5500
    // shows as 55.00.
    doc->Values[IndexOfCode("F07")] = 5500;
    ShowView();
    const int row = RowOf("F07");
    EXPECT_EQ(Grid().CellText(row, 0), "频率上限 (Hz)");
    EXPECT_EQ(Grid().CellText(row, 2), "1.00~200.00");
    EXPECT_EQ(Grid().CellText(row, 3), "50.00/60.00");
    EXPECT_EQ(Grid().CellText(row, 4), "55.00");
}

TEST_F(GridLayoutTest, VersionSettingsShowOnlyInADocumentMadeOnline)
{
    // The values are put into the document itself, so the blank cells below come from the display
    // holding them back, not from missing data.
    MakeParameterDocument();
    doc->Values[IndexOfCode("F53")] = 12;
    doc->Values[IndexOfCode("F54")] = 7;
    ShowView();
    EXPECT_EQ(SettingText("F53"), "");
    EXPECT_EQ(SettingText("F54"), "");

    // A read from a drive into the same document brings the drive's values.
    app.Connected = true;
    app.Seed.Columns[0][IndexOfCode("F53")] = 12;
    app.Seed.Columns[0][IndexOfCode("F54")] = 7;
    // F07 is an ordinary setting; its new value shows that the read replaced all the values and
    // did not merely uncover the two version settings.
    app.Seed.Columns[0][IndexOfCode("F07")] = 4000;
    doc->RefillFromDrive();
    // F53 has one decimal and F54 has none, so 12 shows as 1.2 and 7 as 7. The view already
    // exists, so it must follow the refill without being shown again.
    EXPECT_EQ(SettingText("F53"), "1.2");
    EXPECT_EQ(SettingText("F54"), "7");
    EXPECT_EQ(SettingText("F07"), "40.00");
}

// A read replaces a compare document's contents with a drive's parameters; two columns written
// by row number into the compare layout would put values beside the wrong codes.
TEST_F(GridLayoutTest, AReadIntoACompareDocumentShowsAllParameters)
{
    MakeDriveCompareDocument({"F07", "C12"});
    ShowView();
    app.Seed = DocumentSeed{};
    app.Seed.Columns[0][IndexOfCode("F07")] = 4000;
    doc->RefillFromDrive();
    // The 111 parameters and the header make 112 rows, where the compare document listed only its
    // differing codes.
    ASSERT_EQ(Grid().RowCount(), 112);
    EXPECT_EQ(HeaderTexts(Grid()).back(), "设置");
    EXPECT_EQ(Grid().CellText(RowOf("F07"), 4), "40.00");
    // After the read the setting column has to accept edits again, not only show values.
    EXPECT_FALSE(Grid().IsCellReadOnly(RowOf("F07"), 4));
}

TEST_F(GridLayoutTest, ACompareWithoutDifferencesShowsTheHeaderAlone)
{
    MakeDriveCompareDocument({});
    ShowView();
    EXPECT_EQ(Grid().RowCount(), 1);
    EXPECT_EQ(HeaderTexts(Grid()).size(), 4u);
}

TEST_F(GridLayoutTest, AValueColumnNotShownStaysEmpty)
{
    app.Seed = DocumentSeed{};
    app.Seed.CompareMode = 2;
    // The second column has a title and values but is marked as not shown. Its header place stays
    // in the layout, and only its cells must be empty.
    app.Seed.ColumnShown = {1, 0, 0};
    app.Seed.ColumnTitle = {"a.qx7", "b.qx7", ""};
    app.Seed.Columns[0][IndexOfCode("F07")] = 6000;
    app.Seed.Columns[1][IndexOfCode("F07")] = 5000;
    app.Seed.Differs[IndexOfCode("F07")] = 1;
    MakeDocument();
    ShowView();
    ASSERT_EQ(Grid().RowCount(), 2);
    EXPECT_EQ(Grid().CellText(1, 2), "60.00");
    EXPECT_EQ(Grid().CellText(1, 3), "");
}

// The most strongly coloured pixel of a cell tells the colour its text is drawn in.
QColor StrongestColour(const QImage &image, const QRect &cell)
{
    QColor strongest = Qt::white;
    // Starting below 0 lets the first pixel win even if it is pure white, whose strength is 0.
    int best = -1;
    for (int y = cell.top(); y <= cell.bottom(); ++y) {
        for (int x = cell.left(); x <= cell.right(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // 765 is three times 255, so white scores 0, pure red 510 and black 765. The paler
            // pixels at the smoothed edges of letters lose to the full text colour.
            const int strength = 765 - pixel.red() - pixel.green() - pixel.blue();
            if (strength > best) {
                best = strength;
                strongest = pixel;
            }
        }
    }
    return strongest;
}

TEST_F(GridLayoutTest, DefaultsAreRedSettingsBlueHeaderYellowAndTheRestWhite)
{
    MakeDriveCompareDocument({"F07", "C12"});
    ShowView();
    const QImage cells = Grid().viewport()->grab().toImage();
    const auto cellRect = [&](int row, int column) {
        // The two pixels cut off on each side keep dark grid lines out of the search, as they
        // could beat the text. Grid() is asked at each call, so the lambda also works for the
        // second view below.
        return Grid().visualRect(Grid().model()->index(row - 1, column)).adjusted(2, 2, -2, -2);
    };
    const QColor red = StrongestColour(cells, cellRect(1, 2));
    EXPECT_GT(red.red(), 200);
    EXPECT_LT(red.green() + red.blue(), 120);
    const QColor name = StrongestColour(cells, cellRect(1, 0));
    EXPECT_LT(std::abs(name.red() - name.blue()), 40) << "the name is drawn in black";
    // Row 2 is the last one, so a point 20 pixels under it lies in the empty part of the list.
    const QPoint belowRows(cells.width() / 2, cellRect(2, 0).bottom() + 20);
    EXPECT_EQ(cells.pixelColor(belowRows), QColor(Qt::white));

    const QImage header = Grid().horizontalHeader()->grab().toImage();
    EXPECT_EQ(header.pixelColor(3, 3), QColor(250, 252, 210));

    // The view goes first, because it still shows the document that is about to be replaced.
    view.reset();
    MakeParameterDocument();
    ShowView();
    const QImage parameters = Grid().viewport()->grab().toImage();
    const QColor blue = StrongestColour(parameters, cellRect(2, 4));
    EXPECT_GT(blue.blue(), 200);
    EXPECT_LT(blue.red() + blue.green(), 120);
}

// In a narrow window the small columns give up as much as the long names, so a code is cut
// first; its tip shows it whole, as plain text.
TEST_F(GridLayoutTest, ACutTextShowsWholeInATip)
{
    MakeParameterDocument();
    ShowView({560, 400});
    const auto tipOver = [&](int row, int column) {
        const QPoint at = CellCentre(row, column);
        // Sending the help event directly asks for the tip at once, without waiting for the
        // pointer to rest on the cell.
        QHelpEvent help(QEvent::ToolTip, at, Grid().viewport()->mapToGlobal(at));
        QApplication::sendEvent(Grid().viewport(), &help);
        return QToolTip::isVisible() ? QToolTip::text().toStdString() : std::string();
    };
    const int row = RowOf("F05");
    // The cell without a tip is checked first, since a tip already on screen could linger and be
    // taken for this cell's.
    EXPECT_EQ(tipOver(row, 0), "") << "a name that fits needs no tip";
    EXPECT_EQ(tipOver(row, 1), "<p style='white-space:pre'>F05</p>");
}

TEST_F(GridLayoutTest, ColumnsAlwaysEndAtTheRightEdge)
{
    MakeParameterDocument();
    ShowView({900, 600});
    // The widths go down and then up again, so the columns must both shrink and grow to meet the
    // edge.
    for (const int width : {1200, 640, 480, 300, 1000}) {
        view->resize(width, 500);
        // The resize reaches the grid through events. Without processing them the sum could still
        // be that of the previous width.
        QCoreApplication::processEvents();
        EXPECT_EQ(ColumnWidthSum(), Grid().viewport()->width()) << "window width " << width;
    }
}

// Narrower or wider, every column gives up or gains the same share, give or take the pixels
// the division leaves over.
TEST_F(GridLayoutTest, ResizingSharesTheDifferenceAmongAllColumns)
{
    MakeParameterDocument();
    ShowView({900, 600});
    const auto widthsAt = [&](int windowWidth) {
        view->resize(windowWidth, 600);
        QCoreApplication::processEvents();
        std::vector<int> widths;
        widths.reserve(Grid().ColumnCount());
        for (int column = 0; column < Grid().ColumnCount(); ++column)
            widths.push_back(Grid().columnWidth(column));
        return widths;
    };
    const std::vector<int> wide = widthsAt(1000);
    const std::vector<int> narrow = widthsAt(700);
    std::vector<int> changes;
    for (std::size_t column = 0; column < wide.size(); ++column)
        changes.push_back(wide[column] - narrow[column]);
    const auto [least, most] = std::minmax_element(changes.begin(), changes.end());
    EXPECT_LE(*most - *least, 2);
    // The window loses 300 pixels and there are five columns, so each gives up about 60.
    EXPECT_NEAR(*least, 60, 2);
    // Going back to the first width must restore the same pixels, so rounding may not pile up from
    // one resize to the next.
    EXPECT_EQ(widthsAt(1000), wide) << "the widths depend on the window alone";
}

} // namespace
