// The custom parameter command as the program wires it: the dialog over the open document,
// values typed into its grid going to the document, the view and, online, the dialog's
// station on a simulated line, and the list kept in the settings file.
#include "app/ui/AppFixture.h"

#include "app/CommandIds.h"
#include "app/ui/ChildFrame.h"
#include "app/ui/DefParaCommand.h"
#include "app/ui/DriveCommands.h"
#include "comm/job/LinkSequence.h"
#include "comm/protocol/RegisterMap.h"
#include "params/ParamCatalogue.h"
#include "sim/SimulatedLine.h"
#include "ui/LineJobs.h"
#include "view/ui/AddRemoveDialog.h"
#include "view/ui/DefParaDialog.h"
#include "view/ui/GridCtrl.h"
#include "view/ui/KestrinView.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace {

constexpr int kC12 = 112;

class DefParaCommandTest : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        StartAsCom1(line);
    }

    // Starts the program with a new document, the command driven by the test, and the link up
    // to station 1.
    CKestrinApp &StartWithDocument(bool online)
    {
        CKestrinApp &started = StartApp();
        shell.driveDialog = [this](QDialog &dialog) {
            return Drive(dialog);
        };
        EXPECT_TRUE(started.Drive().ConnectTo("COM1", {1}));
        started.State().Settings.OnLineEdit = online;
        started.NewDocument();
        line.ClearRequests();
        return started;
    }

    int Drive(QDialog &dialog)
    {
        dialog.show();
        dialog.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
        if (auto *custom = qobject_cast<CDefParaDialog *>(&dialog)) {
            ++customDialogsRun;
            if (inCustomDialog)
                inCustomDialog(*custom);
            custom->close();
        } else if (auto *addRemove = qobject_cast<CAddRemoveDialog *>(&dialog)) {
            if (inAddRemove)
                inAddRemove(*addRemove);
        }
        return dialog.result();
    }

    // A commit goes to the dialog and from there to the view, each hop posted.
    static void RunPosted()
    {
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

    void RunCommand() { app->MainFrame()->Action(CommandId::CustomParams)->trigger(); }

    // Clicks the row of the parameter in the dialog's grid, types the text and presses Enter.
    static void TypeInto(CDefParaDialog &dialog, const std::string &code, const QString &text)
    {
        CGridCtrl &grid = *dialog.Grid();
        int row = 1;
        while (row < grid.RowCount() && grid.CellText(row, 1) != code)
            ++row;
        ASSERT_LT(row, grid.RowCount()) << code;
        const QPoint centre = grid.visualRect(grid.model()->index(row - 1, 0)).center();
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, centre);
        // To the dialog's focus, where the user's keys go: the main window may still be the
        // active one on the offscreen screen.
        for (const QChar character : text)
            QTest::keyClick(dialog.focusWidget(), character.toLatin1());
        QTest::keyClick(dialog.focusWidget(), Qt::Key_Return);
    }

    std::string ViewSetting(int id) const
    {
        return app->DocumentWindow()->View()->Grid()->CellText(IndexOfId(id) + 1, 4);
    }

    int Value(int id) const { return app->Document()->Values[IndexOfId(id)]; }

    int WritesTo(int station) const
    {
        int writes = 0;
        for (const SimRequest &request : line.Requests())
            writes += request.function == 0x10 && request.station == station ? 1 : 0;
        return writes;
    }

    SimulatedLine line{SimLineConfig{
        {SimDriveConfig{1, 0, true, {}}, SimDriveConfig{5, 0, true, {}}}, {}, true, 0}};
    std::function<void(CDefParaDialog &)> inCustomDialog;
    std::function<void(CAddRemoveDialog &)> inAddRemove;
    int customDialogsRun = 0;
};

TEST_F(DefParaCommandTest, OfflineEditChangesTheDocumentAndTheViewAndWritesNothing)
{
    CKestrinApp &started = StartWithDocument(false);
    started.State().Settings.DefiniteParamList = {{2, 12}, {1, 7}};
    bool operationActive = false;
    inCustomDialog = [&](CDefParaDialog &dialog) {
        operationActive = started.State().OperationActive;
        TypeInto(dialog, "F07", "40");
        RunPosted();
    };
    RunCommand();
    EXPECT_TRUE(operationActive);
    EXPECT_FALSE(started.State().OperationActive);
    EXPECT_EQ(Value(7), 4000);
    EXPECT_TRUE(started.Document()->IsModified());
    EXPECT_EQ(ViewSetting(7), "40.00");
    EXPECT_EQ(WritesTo(1) + WritesTo(5), 0);
    EXPECT_TRUE(prompts.Entries().empty());
}

// Written to the station chosen in the dialog, not to the current one. The command holds
// OperationActive for as long as the dialog is open, the write inside it notwithstanding.
TEST_F(DefParaCommandTest, OnlineEditGoesToTheStationChosenInTheDialog)
{
    CKestrinApp &started = StartWithDocument(true);
    ASSERT_EQ(started.State().CurrentStation, 1);
    started.State().Settings.DefiniteParamList = {{1, 7}, {2, 12}};
    const std::uint16_t before = line.Register(1, RegisterOf(kC12));
    bool activeAfterWrite = false;
    inCustomDialog = [&](CDefParaDialog &dialog) {
        dialog.StationList()->setCurrentIndex(4);
        TypeInto(dialog, "C12", "12.5");
        RunPosted();
        activeAfterWrite = started.State().OperationActive;
    };
    RunCommand();
    EXPECT_EQ(line.Register(5, RegisterOf(kC12)), 125);
    EXPECT_EQ(line.Register(1, RegisterOf(kC12)), before);
    EXPECT_EQ(WritesTo(5), 1);
    EXPECT_EQ(WritesTo(1), 0);
    EXPECT_EQ(prompts.FixedDialogs(), std::vector<int>{267});
    EXPECT_EQ(ViewSetting(kC12), "12.5");
    EXPECT_TRUE(activeAfterWrite);
    EXPECT_FALSE(started.State().OperationActive);
}

struct LateCase
{
    std::string name;
    bool refused;
};

void PrintTo(const LateCase &c, std::ostream *out)
{
    *out << c.name;
}

class DefParaLateWrite : public DefParaCommandTest, public ::testing::WithParamInterface<LateCase>
{};

// The dialog closes right after the value was typed, before the write could run: the write
// still goes to the dialog's station, and a refusal still takes the value out of the document.
TEST_P(DefParaLateWrite, AnEditCommittedAsTheDialogClosesIsStillWritten)
{
    CKestrinApp &started = StartWithDocument(true);
    started.State().Settings.DefiniteParamList = {{2, 12}};
    if (GetParam().refused)
        line.SetFaults(5, {Fault{FaultKind::RefusesWrite, RegisterOf(kC12), 0x03}});
    const int before = Value(kC12);
    const std::string shownBefore = ViewSetting(kC12);
    inCustomDialog = [&](CDefParaDialog &dialog) {
        dialog.StationList()->setCurrentIndex(4);
        TypeInto(dialog, "C12", "12.5");
    };
    RunCommand();
    RunPosted();
    app->Drive().Jobs().WaitIdle(); // the write is a job on the line
    EXPECT_EQ(WritesTo(5), 1);
    EXPECT_EQ(WritesTo(1), 0);
    if (GetParam().refused) {
        EXPECT_EQ(Value(kC12), before);
        EXPECT_FALSE(started.Document()->IsModified());
        EXPECT_EQ(ViewSetting(kC12), shownBefore);
        EXPECT_EQ(prompts.MessageTexts().size(), 1u);
    } else {
        EXPECT_EQ(line.Register(5, RegisterOf(kC12)), 125);
        EXPECT_EQ(Value(kC12), 125);
        EXPECT_EQ(ViewSetting(kC12), "12.5");
    }
    EXPECT_FALSE(started.State().OperationActive);
}

INSTANTIATE_TEST_SUITE_P(Drive, DefParaLateWrite,
                         ::testing::Values(LateCase{"accepted", false}, LateCase{"refused", true}),
                         [](const auto &info) { return info.param.name; });

TEST_F(DefParaCommandTest, NotForACompareDocument)
{
    CKestrinApp &started = StartWithDocument(false);
    QAction *command = started.MainFrame()->Action(CommandId::CustomParams);
    started.StateChanged();
    EXPECT_TRUE(command->isEnabled());
    ASSERT_TRUE(started.CloseOpenDocument());
    ASSERT_TRUE(started.OpenDocumentFile(WriteDocumentFile("drive.mqx", 0, false, 1)));
    ASSERT_EQ(started.Document()->CompareMode, 1);
    EXPECT_FALSE(command->isEnabled());
    RunCommand();
    EXPECT_EQ(customDialogsRun, 0);
}

// A settings file edited by hand holds the model code and a line setting; the dialog shows
// neither, and the list it ends with is the one written back.
TEST_F(DefParaCommandTest, TheListComesFromAndGoesToTheSettingsFile)
{
    QDir().mkpath(Path("config"));
    QFile file(SettingsFile());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[QX725]\r\nVersion=v1.2.060623\r\n[System]\r\nComPort=1\r\nBaudRate=38400\r\n"
               "DataLengthBits=8\r\nParityBit=0\r\nStopBits=0\r\nPrint Title=1\r\n"
               "Print FxxFlag=1\r\nPrint CxxFlag=1\r\nOnLineEdit=0\r\nFreq50HzFlag=0\r\n"
               "[Definite Parameter]\r\n4\r\n1\r\n00\r\n1\r\n07\r\n2\r\n50\r\n2\r\n12\r\n");
    file.close();
    CKestrinApp &started = StartWithDocument(false);
    ASSERT_EQ(started.State().Settings.DefiniteParamList.size(), 4u);
    std::vector<std::string> shown;
    inCustomDialog = [&](CDefParaDialog &dialog) {
        for (int row = 1; row < dialog.Grid()->RowCount(); ++row)
            shown.push_back(dialog.Grid()->CellText(row, 1));
        QTest::mouseClick(dialog.AddRemoveButton(), Qt::LeftButton);
    };
    inAddRemove = [](CAddRemoveDialog &dialog) {
        dialog.CustomBox()->setCurrentRow(1);
        QTest::mouseClick(dialog.UpButton(), Qt::LeftButton);
        QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    };
    RunCommand();
    EXPECT_EQ(shown, (std::vector<std::string>{"F07", "C12"}));
    EXPECT_EQ(started.State().Settings.DefiniteParamList,
              (std::vector<DefiniteParam>{{2, 12}, {1, 7}}));
    ASSERT_TRUE(started.CanCloseMainWindow());
    EXPECT_TRUE(SettingsContent().contains("[Definite Parameter]\r\n2\r\n2\r\n12\r\n1\r\n07\r\n"))
        << SettingsContent().toStdString();
}

} // namespace
