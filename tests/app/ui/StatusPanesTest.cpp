/*
 * Checks the texts, widths and tips of the main window's status panes. Tests write the connection,
 * station, version and model straight into the shared AppState and then call StateChanged, or
 * RefreshStatusPane for one pane, because the panes do not follow the state by themselves. The two
 * ways differ for the model: StateChanged also names it for an open document without a connection,
 * while a refreshed pane names it only when connected. The scripted shell answers the question for
 * a model that a new document asks.
 */
#include "app/ui/AppFixture.h"

#include "app/CommandIds.h"
#include "app/StatusPanes.h"
#include "app/ui/StatusPaneLabel.h"
#include "view/ui/PlainTip.h"

#include <QAction>
#include <QHelpEvent>
#include <QScreen>
#include <QTest>
#include <QToolTip>

#include <ostream>

namespace {

// One row of the table: the state to set, followed by the texts the panes must then show.
struct PaneCase
{
    std::string name;
    bool connected;
    int station;
    // Counted in tenths: 12 shows as 1.2 and 105 as 10.5.
    int version;
    // Counted from zero, while the names count from one: 3 shows as QX7-M04 and 10 as QX7-M11. 11
    // is past the last name and shows as xxx-xxx.
    int model;
    bool documentOpen;
    const char *versionText;
    const char *stationText;
    const char *modelText;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const PaneCase &c, std::ostream *out)
{
    *out << c.name;
}

class StatusPanesTest : public AppFixture, public ::testing::WithParamInterface<PaneCase>
{};

TEST_P(StatusPanesTest, ShowTheConnectionAndTheModel)
{
    const PaneCase &c = GetParam();
    StartApp();
    if (c.documentOpen) {
        // The answer has to be in place before OnFileNew, which asks for the model while it runs.
        shell.AnswerModel(ModelChoice{c.model, false});
        app->OnFileNew();
    }
    AppState &state = app->State();
    state.Connected = c.connected;
    state.CurrentStation = c.station;
    state.DriveVersion = c.version;
    state.CurrentModel = c.model;
    app->StateChanged();

    const CMainFrame &frame = *app->MainFrame();
    EXPECT_EQ(frame.PaneText(StatusPane::Version), QString::fromUtf8(c.versionText));
    EXPECT_EQ(frame.PaneText(StatusPane::Station), QString::fromUtf8(c.stationText));
    EXPECT_EQ(frame.PaneText(StatusPane::Model), QString::fromUtf8(c.modelText));
    EXPECT_EQ(frame.PaneText(StatusPane::EditMode), "离线编辑");
}

// NotConnected and Station7 carry the same station, version and model, so their different texts
// come from the connection alone. DocumentOffline has no connection either, yet names its model
// because a document is open.
INSTANTIATE_TEST_SUITE_P(
    Table, StatusPanesTest,
    ::testing::Values(
        PaneCase{"NotConnected", false, 7, 12, 3, false, "版本: x.x", "未连接", "机型: xxx-xxx"},
        PaneCase{"Station7", true, 7, 12, 3, false, "版本: 1.2", "连接 007", "机型: QX7-M04"},
        PaneCase{"Station254", true, 254, 105, 10, false, "版本: 10.5", "连接 254",
                 "机型: QX7-M11"},
        PaneCase{"UnknownModel", true, 1, 12, 11, false, "版本: 1.2", "连接 001", "机型: xxx-xxx"},
        PaneCase{"DocumentOffline", false, 1, 0, 5, true, "版本: x.x", "未连接", "机型: QX7-M06"}),
    [](const ::testing::TestParamInfo<PaneCase> &info) { return info.param.name; });

class StatusBarTest : public AppFixture
{};

TEST_F(StatusBarTest, RefreshedModelPaneNamesTheModelOnlyWhileConnected)
{
    StartApp();
    shell.AnswerModel(ModelChoice{5, false});
    app->OnFileNew();
    CMainFrame &frame = *app->MainFrame();
    ASSERT_EQ(frame.PaneText(StatusPane::Model), "机型: QX7-M06");

    // The document is still open, but the refresh goes by the connection alone, so the name
    // disappears until Connected is set. The model itself stays 5, which is why QX7-M06 comes back
    // below.
    frame.RefreshStatusPane(StatusPane::Model);
    EXPECT_EQ(frame.PaneText(StatusPane::Model), "机型: xxx-xxx");
    app->State().Connected = true;
    app->State().CurrentStation = 5;
    frame.RefreshStatusPane(StatusPane::Model);
    frame.RefreshStatusPane(StatusPane::Station);
    EXPECT_EQ(frame.PaneText(StatusPane::Model), "机型: QX7-M06");
    EXPECT_EQ(frame.PaneText(StatusPane::Station), "连接 005");
}

TEST_F(StatusBarTest, OnlineEditToggleTwiceRestoresTheSwitch)
{
    StartApp();
    CMainFrame &frame = *app->MainFrame();
    QAction *toggle = frame.Action(CommandId::OnlineEdit);
    ASSERT_TRUE(toggle->isEnabled());

    toggle->trigger();
    EXPECT_TRUE(app->State().Settings.OnLineEdit);
    EXPECT_TRUE(toggle->isChecked());
    EXPECT_EQ(frame.PaneText(StatusPane::EditMode), "在线编辑");

    toggle->trigger();
    EXPECT_FALSE(app->State().Settings.OnLineEdit);
    EXPECT_FALSE(toggle->isChecked());
    EXPECT_EQ(frame.PaneText(StatusPane::EditMode), "离线编辑");
}

TEST_F(StatusBarTest, PaneWidthsAreFractionsOfTheScreen)
{
    StartApp();
    const CMainFrame &frame = *app->MainFrame();
    // The widths are whole-number fractions: a screen 1920 wide gives 480 for the message, 137 for
    // the version and 240 for each of the other three.
    const int width = frame.screen()->geometry().width();
    EXPECT_EQ(frame.PaneWidth(StatusPane::Message), width / 4);
    EXPECT_EQ(frame.PaneWidth(StatusPane::Version), width / 14);
    for (int pane : {StatusPane::Station, StatusPane::Model, StatusPane::EditMode})
        EXPECT_EQ(frame.PaneWidth(pane), width / 8);
}

// The tip a pane shows when the pointer rests on it: empty when it shows none.
QString TipOf(QWidget *pane)
{
    // Qt may hide a tip with a delay, so this waits until the last one is gone; otherwise it could
    // be taken for a tip of this pane.
    QToolTip::hideText();
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }));
    const QPoint at = pane->rect().center();
    QHelpEvent rest(QEvent::ToolTip, at, pane->mapToGlobal(at));
    // sendEvent returns after the pane has handled the event, so a tip it shows can be looked up
    // right away.
    QCoreApplication::sendEvent(pane, &rest);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

TEST_F(StatusBarTest, LongServerAddressLosesItsMiddleAndShowsWholeInTheTip)
{
    StartApp();
    CMainFrame &frame = *app->MainFrame();
    // The text is shortened to the pane's real width, which is settled only once the window is
    // laid out and on the screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    AppState &state = app->State();
    state.Settings.Network = {true, "gateway-hall-3.plant.example.com", 4001, NetworkLine::Rfc2217};
    state.Connected = true;
    state.CurrentStation = 7;
    app->StateChanged();

    const QString whole = "连接 007 rfc2217://gateway-hall-3.plant.example.com:4001";
    EXPECT_EQ(frame.PaneText(StatusPane::Station), whole);
    auto *pane = frame.findChild<CStatusPaneLabel *>("pane2");
    ASSERT_NE(pane, nullptr);
    const QString shown = pane->ShownText();
    // U+2026 is the ellipsis that stands for the part left out. What precedes it must begin the
    // whole text and what follows it must end it, so nothing but the middle is lost.
    const qsizetype dots = shown.indexOf(QChar(0x2026));
    ASSERT_GT(dots, 0) << shown.toStdString();
    EXPECT_TRUE(whole.startsWith(shown.left(dots))) << shown.toStdString();
    EXPECT_TRUE(whole.endsWith(shown.mid(dots + 1))) << shown.toStdString();
    EXPECT_TRUE(shown.startsWith("连接 007 rf")) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith("01")) << shown.toStdString();
    EXPECT_LE(pane->fontMetrics().horizontalAdvance(shown), pane->contentsRect().width());
    EXPECT_EQ(TipOf(pane), PlainTip(whole));

    // A text that fits shows whole, without a tip.
    state.Settings.Network.Use = false;
    // With the network off the address drops out and only the station is left, which is short
    // enough for the pane.
    app->StateChanged();
    EXPECT_EQ(pane->ShownText(), "连接 007");
    EXPECT_EQ(TipOf(pane), QString());
}

} // namespace
