#include "line/ui/LineWindow.h"
#include "support/TempFolder.h"

#include "comm/SimLineFixture.h"
#include "line/LineFolder.h"
#include "support/ScriptedShell.h"

#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <filesystem>

// The line window on the pty: search, backup, verify with its colours and the compare on a
// double click, restore after one question, cancel.

namespace {

namespace fs = std::filesystem;

constexpr int kF07 = 7;

class LineWindowTest : public SimLineFixture
{
protected:
    void SetUp() override
    {
        m_parent = m_temp.Path();
        StartLine({Drive(2, 0), Drive(6, 3), Drive(9, 7)});
        Link(2);
        LineWindowHooks hooks;
        hooks.OpenCompare = [this](const StationOutcome &station, const std::string &folder) {
            compared.push_back(station.station);
            comparedFolder = folder;
        };
        hooks.StateChanged = [this] {
            busySeen.push_back(m_state.TransferBusy);
        };
        hooks.StationTitles = [] {
            return std::map<int, std::string>{{6, "3号风机"}};
        };
        m_window = std::make_unique<CLineWindow>(m_protocol, m_state, m_prompts, m_shell, hooks);
        m_window->SetStations(QStringLiteral("1-10"));
        m_window->SetFolder(QString::fromStdString(m_parent + "/line"));
    }

    QString Cell(int row, int column) const
    {
        const QTableWidgetItem *item = m_window->Table()->item(row, column);
        return item ? item->text() : QString();
    }
    QColor Colour(int row) const { return m_window->Table()->item(row, 4)->background().color(); }

    ScriptedShell m_shell;
    std::unique_ptr<CLineWindow> m_window;
    TempFolder m_temp{"qx725-linewin"};
    std::string m_parent;
    std::vector<int> compared;
    std::string comparedFolder;
    std::vector<bool> busySeen;
};

TEST_F(LineWindowTest, SearchListsTheDrivesAndHoldsTheOtherCommandsBack)
{
    m_window->Search();
    ASSERT_EQ(m_window->Table()->rowCount(), 3);
    EXPECT_EQ(Cell(0, 0), QStringLiteral("002"));
    EXPECT_EQ(Cell(1, 1), QStringLiteral("QX7-M04"));
    EXPECT_EQ(Cell(2, 2), QStringLiteral("1.2"));
    EXPECT_EQ(Cell(2, 4), QStringLiteral("在线"));
    EXPECT_EQ(busySeen, (std::vector<bool>{true, false}));
    EXPECT_FALSE(m_state.OperationActive);
}

TEST_F(LineWindowTest, BackupVerifyColoursTheStatesAndADoubleClickOpensTheCompare)
{
    m_window->Backup();
    ASSERT_EQ(m_window->Table()->rowCount(), 3);
    EXPECT_EQ(Cell(1, 4), QStringLiteral("已备份"));
    EXPECT_EQ(Colour(1), CLineWindow::StateColour(StationState::Saved));
    ASSERT_TRUE(fs::exists(m_parent + "/line/S006.qx7"));
    EXPECT_EQ(Cell(1, 3), QStringLiteral("3号风机")) << "the open document's station title";
    LineFolder folder;
    std::string error;
    ASSERT_TRUE(ReadLineFolder(m_parent + "/line", folder, &error)) << error;
    EXPECT_EQ(folder.files.at(6).StationTitles[5], "3号风机");

    m_line->SetRegister(6, RegisterOf(kF07), 1234);
    m_line->SetRegister(9, 0x0000, 1);
    m_window->Verify();
    ASSERT_EQ(m_window->Table()->rowCount(), 3);
    EXPECT_EQ(Cell(0, 4), QStringLiteral("相同"));
    EXPECT_EQ(Cell(1, 4), QStringLiteral("1 个参数不同"));
    EXPECT_EQ(Cell(2, 4), QStringLiteral("机型不同"));
    EXPECT_EQ(Colour(0), CLineWindow::StateColour(StationState::Same));
    EXPECT_EQ(Colour(1), CLineWindow::StateColour(StationState::Differs));
    EXPECT_EQ(Colour(2), CLineWindow::StateColour(StationState::ModelDiffers));
    EXPECT_NE(Colour(0), Colour(1));
    EXPECT_NE(Colour(1), Colour(2));

    emit m_window->Table()->cellDoubleClicked(0, 0);
    EXPECT_TRUE(compared.empty()) << "a station that is the same has nothing to compare";
    emit m_window->Table()->cellDoubleClicked(1, 0);
    EXPECT_EQ(compared, std::vector<int>{6});
    EXPECT_EQ(comparedFolder, m_parent + "/line");
    ASSERT_EQ(m_window->Result().stations[1].differences.size(), 1u);
    EXPECT_EQ(m_window->Result().stations[1].driveValues[kF07], 1234);
}

TEST_F(LineWindowTest, RestoreAsksOnceNamingTheStationsAndTheFolder)
{
    m_window->Backup();
    const std::uint16_t saved = m_line->Register(6, RegisterOf(kF07));
    m_line->SetRegister(6, RegisterOf(kF07), saved + 5);
    m_prompts.Clear();
    m_prompts.Answer(PromptButton::No);
    m_window->Restore();
    ASSERT_EQ(m_prompts.MessageTexts().size(), 1u);
    const std::string question = m_prompts.MessageTexts()[0];
    EXPECT_NE(question.find(" 3 个站"), std::string::npos) << question;
    EXPECT_NE(question.find(m_parent + "/line"), std::string::npos) << question;
    EXPECT_EQ(m_line->Register(6, RegisterOf(kF07)), saved + 5);

    m_prompts.Answer(PromptButton::Yes);
    m_window->Restore();
    EXPECT_EQ(m_prompts.MessageTexts().size(), 2u) << "one question, nothing more";
    EXPECT_EQ(Cell(1, 4), QStringLiteral("已恢复"));
    EXPECT_EQ(m_line->Register(6, RegisterOf(kF07)), saved);
}

TEST_F(LineWindowTest, CancelledBackupLeavesNoFolder)
{
    QTimer::singleShot(0, m_window.get(), [this] { m_window->Cancel(); });
    m_window->Backup();
    EXPECT_TRUE(m_window->Result().cancelled);
    EXPECT_TRUE(fs::is_empty(m_parent));
    EXPECT_FALSE(m_window->Working());
    EXPECT_FALSE(m_state.TransferBusy);
}

} // namespace
