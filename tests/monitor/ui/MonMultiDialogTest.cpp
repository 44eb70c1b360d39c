/*
 * Drives the window that shows five stations at a time, one row of the station table, through real
 * clicks, keys and wheel events. Open marks stations on line in the shared table, then builds the
 * dialog on a context of table, state, prompts and two callbacks. The tests then act on controls
 * found by panel number and check the table, the recorded posts and what the panels show. A
 * panel's station is row * 5 + panel + 1, so scrolling changes which station a panel stands for.
 */
#include "monitor/ui/MonMultiDialog.h"
#include "document/AppState.h"
#include "monitor/ui/LampView.h"
#include "params/ParamCatalogue.h"
#include "support/ScriptedPrompts.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace {

using Scroll = CMonMultiDialog::ScrollCode;

// The resource numbers of panel 0..4, left to right.
constexpr MonPanelIds Ids(int panel)
{
    return CMonMultiDialog::PanelIds(panel);
}

class MonMultiDialogTest : public ::testing::Test
{
protected:
    // The dialog goes first, while the table, state and callbacks' targets in the fixture still
    // exist.
    void TearDown() override { dialog.reset(); }

    // Stations are marked before the dialog is built, so it opens with their panels already on
    // line. Marks from an earlier Open stay in the table until it is reset.
    CMonMultiDialog &Open(int topRow, const std::vector<int> &online)
    {
        for (int station : online)
            table[station].Online = true;
        MonitorPanelContext context{table, state, prompts,
                                    [this](MonitorRequestKind kind, int station) {
                                        // Requests are only recorded here; no drive or line
                                        // answers them.
                                        posts.push_back({kind, station});
                                    },
                                    [this](int station) -> std::optional<std::string> {
                                        // No value means no document is open, which differs from
                                        // an empty title: the header then shows the number without
                                        // a hyphen. Station 7's title holds markup to show that it
                                        // is not interpreted.
                                        if (!documentOpen)
                                            return std::nullopt;
                                        return station == 7 ? "<i>泵</i>" : "";
                                    }};
        dialog = std::make_unique<CMonMultiDialog>(topRow, context);
        QObject::connect(dialog.get(), &CMonitorWindowDialog::Closed, [this] { ++closed; });
        dialog->show();
        return *dialog;
    }

    template<typename T = QWidget>
    T *Control(int id) const
    {
        // The cast gives null when the control is of another type, and the helpers use the result
        // unchecked, so T must match the control behind the id.
        return qobject_cast<T *>(dialog->Control(id));
    }

    QString Header(int panel) const { return Control<QLineEdit>(Ids(panel).header)->text(); }
    bool Enabled(int id) const { return Control(id)->isEnabled(); }
    int FunctionCount(int panel) const
    {
        return Control<QComboBox>(Ids(panel).functionNumber)->count();
    }

    // Panel 0..4 shows its station open: its controls usable, connect not.
    void ExpectOpen(int panel, bool open) const
    {
        EXPECT_EQ(Enabled(Ids(panel).run), open) << panel;
        EXPECT_EQ(Enabled(Ids(panel).functionNumber), open) << panel;
        EXPECT_EQ(Enabled(Ids(panel).disconnect), open) << panel;
        // The function list is filled only while the station is on line; closing a panel empties
        // it.
        EXPECT_EQ(FunctionCount(panel), open ? 111 : 0) << panel;
        EXPECT_EQ(dialog->PanelClosed(panel), !open) << panel;
    }

    // A delta of 120 is one wheel notch; positive scrolls up towards row 0. The event is delivered
    // at once, so the row can be checked on return.
    void Wheel(int delta)
    {
        const QPointF at(dialog->width() / 2.0, dialog->height() / 2.0);
        QWheelEvent event(at, dialog->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(dialog.get(), &event);
    }

    AppState state;
    ScriptedPrompts prompts;
    MonitorTable table;
    bool documentOpen = false;
    std::vector<std::pair<MonitorRequestKind, int>> posts;
    int closed = 0;
    std::unique_ptr<CMonMultiDialog> dialog;
};

TEST_F(MonMultiDialogTest, OpensOnTheRowOfTheFirstStationOnLine)
{
    // Row 1 holds stations 6 to 10, which puts station 7 in panel 1; one row down, station 12
    // takes the same panel.
    Open(1, {7, 12});
    EXPECT_EQ(dialog->windowTitle(), "监控所有变频器");
    for (int panel = 0; panel < 5; ++panel)
        EXPECT_EQ(Header(panel), QString("站号: %1").arg(6 + panel, 3, 10, QChar('0')));
    for (int panel = 0; panel < 5; ++panel) {
        ExpectOpen(panel, panel == 1);
        EXPECT_EQ(Enabled(Ids(panel).connect), panel != 1) << panel;
    }

    dialog->OnScroll(Scroll::LineDown);
    EXPECT_EQ(dialog->TopRow(), 2);
    EXPECT_EQ(Header(0), "站号: 011");
    for (int panel = 0; panel < 5; ++panel)
        ExpectOpen(panel, panel == 1);
    EXPECT_EQ(dialog->ScrollBar()->value(), 2);
}

TEST_F(MonMultiDialogTest, PanelsAfterTheFirstComeInThePlacesTheWindowOpenedWith)
{
    // On line and off line panels differ in width (the function number list), so each one's
    // place must be its own from the start.
    Open(0, {1, 4});
    std::array<QRect, CMonMultiDialog::kPanels> opened;
    // Read straight after show, before the wait below lets the event loop bring in the remaining
    // panels.
    for (int panel = 0; panel < 5; ++panel)
        opened[static_cast<std::size_t>(panel)]
            = Control(Ids(panel).header)->parentWidget()->geometry();
    const QSize size = dialog->size();

    QTRY_VERIFY_WITH_TIMEOUT(Control(Ids(4).header)->isVisible(), 10000);
    EXPECT_EQ(dialog->size(), size);
    for (int panel = 0; panel < 5; ++panel) {
        const QWidget *view = Control(Ids(panel).header)->parentWidget();
        EXPECT_TRUE(view->isVisible()) << panel;
        EXPECT_EQ(view->geometry(), opened[static_cast<std::size_t>(panel)]) << panel;
    }
}

TEST_F(MonMultiDialogTest, LastRowHasAnEmptyFifthPanel)
{
    // Row 50 starts at 50 * 5 + 1 = 251, so the fifth panel would be station 255, one past the
    // last.
    Open(50, {251, 254});
    EXPECT_EQ(Header(0), "站号: 251");
    EXPECT_EQ(Header(3), "站号: 254");
    EXPECT_EQ(Header(4), "");
    ExpectOpen(3, true);
    ExpectOpen(4, false);
    EXPECT_FALSE(Enabled(Ids(4).connect)) << "there is no station 255 to connect";
    EXPECT_FALSE(Enabled(Ids(4).terminals[0]));
    EXPECT_EQ(Control<QLabel>(Ids(4).status)->text(), "");
    EXPECT_EQ(Control<QLabel>(Ids(3).status)->text(), "停止");
    for (int terminal = 0; terminal < kTerminalCount; ++terminal)
        EXPECT_EQ(dialog->Lamp(4, terminal)->Colour(), QColor(255, 255, 255)) << terminal;

    // Row 50 is the last, so the row stays, but the panels must still come out right afterwards.
    dialog->OnScroll(Scroll::LineDown);
    EXPECT_EQ(dialog->TopRow(), 50);
    EXPECT_FALSE(Enabled(Ids(4).connect)) << "the refresh after a refused line down";
}

TEST_F(MonMultiDialogTest, ScrollingKeepsToTheRows)
{
    Open(45, {});
    struct Case
    {
        Scroll code;
        int thumb;
        int topRow;
    };
    // The cases run in sequence, each from the row the one before left. From 45 a page down would
    // reach 55 and stops at 50; from 3 a page up would reach -7 and stops at 0. Bottom leaves the
    // row where it is, and the thumb value counts only for the two thumb codes.
    const Case cases[] = {
        {Scroll::PageDown, 0, 50}, {Scroll::LineDown, 0, 50},  {Scroll::PageUp, 0, 40},
        {Scroll::LineUp, 0, 39},   {Scroll::ThumbTrack, 3, 3}, {Scroll::PageUp, 0, 0},
        {Scroll::LineUp, 0, 0},    {Scroll::Bottom, 0, 0},     {Scroll::ThumbPosition, 50, 50},
    };
    for (const Case &c : cases) {
        dialog->OnScroll(c.code, c.thumb);
        EXPECT_EQ(dialog->TopRow(), c.topRow) << static_cast<int>(c.code);
        EXPECT_EQ(dialog->ScrollBar()->value(), c.topRow);
    }
}

TEST_F(MonMultiDialogTest, WheelNotchMovesThreeRowsAsFarAsThereAreRows)
{
    Open(2, {});
    // Three rows up from row 2 would be -1, so it stops at 0.
    Wheel(120);
    EXPECT_EQ(dialog->TopRow(), 0);
    Wheel(-120);
    EXPECT_EQ(dialog->TopRow(), 3);
    // A row takes 120 / 3 = 40 units, and 39 falls just short.
    Wheel(-39);
    EXPECT_EQ(dialog->TopRow(), 3) << "less than a third of a notch is no row";

    QWheelEvent onBar(QPointF(2, 2), dialog->ScrollBar()->mapToGlobal(QPoint(2, 2)), QPoint(),
                      QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(dialog->ScrollBar(), &onBar);
    EXPECT_EQ(dialog->TopRow(), 6) << "the bar scrolls by the window's rule";
}

TEST_F(MonMultiDialogTest, PageKeysScrollOnceWhereverTheFocusIs)
{
    // Panel 0 shows station 1 on row 0 and station 51 on row 10, since 10 * 5 + 1 = 51.
    Open(0, {1, 51}); // the entry stays usable on both rows and keeps the focus
    auto *entry = Control<QLineEdit>(Ids(0).frequencyEntry);
    dialog->activateWindow();
    entry->setFocus();
    QTest::keyClick(entry, Qt::Key_PageDown);
    // A page is ten rows; 20 here would mean that both the entry and the window had handled the
    // key.
    EXPECT_EQ(dialog->TopRow(), 10);
    QTest::keyClick(entry, Qt::Key_PageUp);
    EXPECT_EQ(dialog->TopRow(), 0);
}

// After a panel's connect, disconnect or abort the window itself holds the focus; the page keys
// still scroll, once.
TEST_F(MonMultiDialogTest, PageKeysScrollAfterConnectDisconnectAndAbort)
{
    struct Case
    {
        const char *name;
        std::function<void()> act;
    };
    // The actions look up the dialog when they run, not here, so each one works on the window its
    // own pass opened.
    const Case cases[] = {
        {"connect",
         [&] {
             QTest::mouseClick(Control<QPushButton>(Ids(1).connect), Qt::LeftButton);
         }},
        {"disconnect",
         [&] {
             QTest::mouseClick(Control<QPushButton>(Ids(0).disconnect), Qt::LeftButton);
         }},
        {"abort",
         [&] {
             dialog->ClosePanelStation(1);
         }},
    };
    for (const Case &c : cases) {
        Open(0, {1});
        dialog->activateWindow();
        // Without an active window there is no focus widget, and the check on it below would fail.
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
        c.act();
        QWidget *focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr) << c.name;
        QTest::keyClick(focus, Qt::Key_PageDown);
        EXPECT_EQ(dialog->TopRow(), 10) << c.name;
        // The focus is asked for again, as scrolling may have moved it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageUp);
        EXPECT_EQ(dialog->TopRow(), 0) << c.name;
        dialog.reset();
        // Clears the on line marks, including station 2's from the connect case, so the next pass
        // starts with station 1 alone.
        table.Reset();
    }
}

TEST_F(MonMultiDialogTest, WheelOverAnEnabledFunctionListScrollsThePanels)
{
    Open(1, {7});
    auto *list = Control<QComboBox>(Ids(1).functionNumber);
    ASSERT_TRUE(list->isEnabled());
    list->setCurrentIndex(4);
    const QPointF at(list->width() / 2.0, list->height() / 2.0);
    QWheelEvent event(at, list->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    // Sent to the list itself: a combo box would normally step its own selection on the wheel, and
    // so change what the station polls.
    QApplication::sendEvent(list, &event);
    EXPECT_EQ(dialog->TopRow(), 4) << "three rows down";
    // Back to row 1, where panel 1 is station 7 again and its list must show the choice made
    // before the wheel.
    dialog->OnScroll(Scroll::ThumbTrack, 1);
    EXPECT_EQ(list->currentIndex(), 4) << "station 7 still polls what it polled";
    EXPECT_EQ(table[7].SelectedParam, IdOfIndex(4));
}

TEST_F(MonMultiDialogTest, StationKeepsItsFunctionNumberOverScrolling)
{
    Open(1, {7, 12});
    Control<QComboBox>(Ids(1).functionNumber)->setCurrentIndex(55); // C00 for station 7
    EXPECT_EQ(table[7].SelectedParam, 100);
    dialog->OnScroll(Scroll::LineDown);
    // Panel 1 is now station 12, which has chosen nothing; the choice belongs to the station's
    // record, not to the panel.
    EXPECT_EQ(Control<QComboBox>(Ids(1).functionNumber)->currentIndex(), 0) << "station 12's own";
    dialog->OnScroll(Scroll::LineUp);
    EXPECT_EQ(Control<QComboBox>(Ids(1).functionNumber)->currentIndex(), 55);
    // The list still has 111 entries after two scrolls, so refilling it does not append.
    EXPECT_EQ(FunctionCount(1), 111);
    EXPECT_EQ(table[7].SelectedParam, 100);
}

TEST_F(MonMultiDialogTest, ConnectAndDisconnectTakeAPanelOnAndOffLine)
{
    Open(1, {7});
    QTest::mouseClick(Control<QPushButton>(Ids(2).connect), Qt::LeftButton);
    EXPECT_TRUE(table[8].Online);
    ExpectOpen(2, true);
    EXPECT_FALSE(Enabled(Ids(2).connect));
    // Connecting only sets the station's mark in the table and opens the panel.
    EXPECT_TRUE(posts.empty()) << "the drive is not asked anything";

    // The same click is tried with and without an operation under way, so the flag alone accounts
    // for the refusal.
    state.OperationActive = true;
    QTest::mouseClick(Control<QPushButton>(Ids(1).disconnect), Qt::LeftButton);
    EXPECT_TRUE(table[7].Online) << "nothing while an operation is under way";
    state.OperationActive = false;

    QTest::mouseClick(Control<QPushButton>(Ids(1).disconnect), Qt::LeftButton);
    EXPECT_FALSE(table[7].Online);
    ExpectOpen(1, false);
    EXPECT_TRUE(Enabled(Ids(1).connect));
    EXPECT_EQ(dialog->Lamp(1, TerminalS1)->Colour(), QColor(255, 255, 255));
}

TEST_F(MonMultiDialogTest, RefreshShowsOnLineStationsAndBlanksTheOthers)
{
    Open(1, {7});
    table[7].TerminalOn[TerminalS1] = true;
    table[7].Running = true;
    // Station 8 is in panel 2; its record says running, yet its status must stay blank.
    table[8].Running = true; // off line: not shown
    dialog->RefreshDisplay();
    EXPECT_EQ(Control<QLabel>(Ids(1).status)->text(), "运转");
    EXPECT_EQ(Control<QLabel>(Ids(2).status)->text(), "");
    EXPECT_TRUE(Control<QPushButton>(Ids(1).terminals[0])->isChecked());
    // Lamps have three states: red for a terminal that is on, black for one that is off, white for
    // a station off line.
    EXPECT_EQ(dialog->Lamp(1, TerminalS1)->Colour(), QColor(255, 0, 0));
    EXPECT_EQ(dialog->Lamp(1, TerminalS2)->Colour(), QColor(0, 0, 0));
    EXPECT_EQ(dialog->Lamp(2, TerminalS1)->Colour(), QColor(255, 255, 255));

    // Takes a station number, not a panel number. Station 7's record still says running with S1
    // on, so the blanks below come from closing it.
    dialog->ClosePanelStation(7);
    EXPECT_EQ(Control<QLabel>(Ids(1).status)->text(), "");
    EXPECT_FALSE(Control<QPushButton>(Ids(1).terminals[0])->isChecked());
    ExpectOpen(1, false);
    dialog->ClosePanelStation(20); // not shown: nothing happens
}

TEST_F(MonMultiDialogTest, PanelButtonsPostForTheirStation)
{
    Open(1, {7, 9});
    // Panel 3 on row 1 is station 9. The click both sets the request in that station's record and
    // posts its number; station 7, also on line, must stay untouched.
    QTest::mouseClick(Control<QPushButton>(Ids(3).run), Qt::LeftButton);
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].first, MonitorRequestKind::CommandRequest);
    EXPECT_EQ(posts[0].second, 9);
    EXPECT_TRUE(table[9].RunRequest);
    EXPECT_FALSE(table[7].RunRequest);
}

TEST_F(MonMultiDialogTest, HeadersShowTitlesAsPlainText)
{
    documentOpen = true;
    Open(1, {});
    EXPECT_EQ(Header(1), "站号: 007-<i>泵</i>");
    // With a document open, an empty title still leaves the hyphen after the number.
    EXPECT_EQ(Header(0), "站号: 006-");
    documentOpen = false;
    // The headers ask the title callback again only through this call here; closing the document
    // is otherwise just a flag in the fixture.
    dialog->RefreshTitles();
    EXPECT_EQ(Header(1), "站号: 007");
}

TEST_F(MonMultiDialogTest, EscapeCloses)
{
    Open(0, {});
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(dialog->isVisible());
    // Ownership is given up first, or TearDown would delete the dialog a second time.
    dialog.release()->deleteLater(); // the window deletes itself
    // No event loop runs here to carry out the deferred deletion, so it is flushed by hand before
    // the fixture goes.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
