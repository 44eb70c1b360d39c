// 操作 > 整线 as the program wires it: the line window on the application's port, and a
// differing station of a verify opened as a compare document of the drive with its file.
#include "app/ui/AppFixture.h"
#include "support/TempFolder.h"

#include "app/CommandIds.h"
#include "app/ui/DriveCommands.h"
#include "app/ui/MainFrame.h"
#include "comm/protocol/DriveProtocol.h"
#include "comm/protocol/RegisterMap.h"
#include "document/KestrinDoc.h"
#include "line/ui/LineWindow.h"
#include "params/ParamCatalogue.h"
#include "sim/SimulatedLine.h"

#include <QAction>
#include <QTableWidget>

#include <filesystem>

namespace {

// A parameter number, not a position: RegisterOf turns it into the drive's register and IndexOfId
// into the document's row.
constexpr int kF07 = 7;

// Puts a simulated line behind COM1 before each test. The application is started by the test
// itself, which then calls Connect when it needs the link.
class LineCommandsTest : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        StartAsCom1(line);
        folder = m_temp.Path();
    }

    // The link as the connect command leaves it on station 1.
    void Connect(CKestrinApp &app)
    {
        app.State().Settings.ComPort = 1;
        // Open gives 0 on success, so the starting value of -1 fails the check below if the job
        // never ran.
        int opened = -1;
        // The port is opened inside a job, as the line's other work is. The lambda writes to a
        // local variable, so RunCommand has to be done with it before the next line reads the
        // result.
        app.Drive().Jobs().RunCommand(
            [&] { opened = app.Drive().Protocol().Open("COM1", 2048, 2048); });
        ASSERT_EQ(opened, 0);
        app.State().Connected = true;
    }

    // Two drives, at stations 1 and 4, so a search of "1-5" finds two rows and gets no answer from
    // 2, 3 and 5.
    SimulatedLine line{SimLineConfig{
        {SimDriveConfig{1, 0, true, {}}, SimDriveConfig{4, 3, true, {}}}, {}, true, 0}};
    TempFolder m_temp{"qx725-linecmd"};
    std::string folder;
};

TEST_F(LineCommandsTest, NeedsTheLinkAndOpensTheWindowOnTheProgramsPort)
{
    CKestrinApp &app = StartApp();
    QAction *action = app.MainFrame()->Action(CommandId::LineWork);
    ASSERT_NE(action, nullptr);
    app.StateChanged();
    EXPECT_FALSE(action->isEnabled());
    // Triggering a disabled QAction has no effect, which the hidden window below confirms.
    action->trigger();
    auto *window = app.MainFrame()->findChild<CLineWindow *>();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->isVisible()) << "a disabled command opens nothing";

    Connect(app);
    app.StateChanged();
    EXPECT_TRUE(action->isEnabled());
    action->trigger();
    EXPECT_TRUE(window->isVisible());
    window->SetStations(QStringLiteral("1-5"));
    window->Search();
    EXPECT_EQ(window->Table()->rowCount(), 2);
}

TEST_F(LineCommandsTest, DoubleClickOnADifferingStationOpensTheDriveWithItsFile)
{
    CKestrinApp &app = StartApp();
    Connect(app);
    app.MainFrame()->Action(CommandId::LineWork)->trigger();
    auto *window = app.MainFrame()->findChild<CLineWindow *>();
    ASSERT_NE(window, nullptr);
    window->SetStations(QStringLiteral("1-5"));
    window->SetFolder(QString::fromStdString(folder + "/line"));
    window->Backup();
    // Read after the backup, so it equals what the file for station 4 now holds. Raising the
    // register by 250 then makes the drive differ in this one parameter.
    const int fileValue = line.Register(4, RegisterOf(kF07));
    line.SetRegister(4, RegisterOf(kF07), fileValue + 250);
    window->Verify();
    ASSERT_EQ(window->Table()->rowCount(), 2);
    // Index 1 is station 4, the second drive found; the double click below uses the same number as
    // its table row.
    ASSERT_EQ(window->Result().stations[1].state, StationState::Differs);

    // Emits the table's signal directly, so no mouse position has to be worked out.
    emit window->Table()->cellDoubleClicked(1, 0);
    const CKestrinDoc *doc = app.Document();
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->CompareMode, 2);
    EXPECT_EQ(doc->GetTitle(), "站号_004 - S004.qx7");
    EXPECT_EQ(doc->ColumnTitle[0], "站号_004");
    EXPECT_EQ(doc->ColumnTitle[1], "S004.qx7");
    const int row = IndexOfId(kF07);
    EXPECT_EQ(doc->RowFlags[row], 1);
    // Values holds the drive's side and Values2 the file's, in the same order as the two column
    // titles.
    EXPECT_EQ(doc->Values[row], fileValue + 250);
    EXPECT_EQ(doc->Values2[row], fileValue);
    int flagged = 0;
    // The flag of the changed row is 1, so a sum of 1 over all rows leaves no other row flagged.
    for (int r = 0; r < kParamRows; ++r)
        flagged += doc->RowFlags[r];
    EXPECT_EQ(flagged, 1) << "only the differing parameter is listed";
}

} // namespace
