/*
 * Builds a window of five station panels beside a scroll bar and keeps each panel in step with the
 * station it currently stands for. The top row and the panel's index give the station number, and
 * the Online flag in the monitor table decides whether the panel is open with values or closed and
 * blank. The constructor makes the widgets, initialises the panels and then draws them; the first
 * show event starts the timer chain that reveals the later panels. A panel's connect and
 * disconnect signals return here with its index.
 */
#include "monitor/ui/MonMultiDialog.h"

#include "document/AppState.h"
#include "monitor/MonitorFormat.h"
#include "monitor/ui/MonPanelView.h"
#include "ui/HelpTopic.h"

#include <QHBoxLayout>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <utility>

namespace {

constexpr std::chrono::milliseconds kPanelStep{1};

} // namespace

CMonMultiDialog::CMonMultiDialog(int topRow, const MonitorPanelContext &context, QWidget *parent)
    : CMonitorWindowDialog(parent)
    , m_topRow(std::clamp(topRow, 0, kLastTopRow))
    , m_context(context)
{
    SetHelpTopic(this, QStringLiteral("monitor.html#multi"));
    setWindowTitle(QStringLiteral("监控所有变频器"));
    auto *layout = new QHBoxLayout(this);
    for (int panel = 0; panel < kPanels; ++panel) {
        auto *view
            = new CMonPanelView(PanelIds(panel), CMonPanelView::Layout::Multi, context, this);
        // Function choices belong to stations, not to panels, so a choice survives scrolling away
        // and back. The view writes new choices through the reference. A number that is no station
        // uses slot 0. Set this before InitPanel, because filling the function list reads it.
        view->SelectionOf = [this](int station) -> int & {
            return m_selectionOfStation[static_cast<std::size_t>(
                MonitorTable::IsStation(station) ? station : 0)];
        };
        connect(view, &CMonPanelView::Connected, this, [this, panel] { OnConnect(panel); });
        connect(view, &CMonPanelView::Disconnected, this, [this, panel] { OnDisconnect(panel); });
        m_panels[static_cast<std::size_t>(panel)] = view;
        layout->addWidget(view);
        if (panel > 0) {
            // Its place is kept while it waits its turn to be shown.
            QSizePolicy policy = view->sizePolicy();
            policy.setRetainSizeWhenHidden(true);
            view->setSizePolicy(policy);
            view->hide();
        }
    }
    m_scrollBar = new QScrollBar(Qt::Vertical, this);
    m_scrollBar->setObjectName(QString::number(kScrollBar));
    m_scrollBar->setRange(0, kLastTopRow);
    m_scrollBar->setPageStep(kPageRows);
    // The page keys scroll the window wherever the focus is; the bar must not take them too.
    m_scrollBar->setFocusPolicy(Qt::NoFocus);
    m_scrollBar->setValue(m_topRow);
    m_scrollBar->installEventFilter(this);
    // The signal reports actions on the bar, not setValue, so RefreshAfterScroll can move the bar
    // without starting another scroll.
    connect(m_scrollBar, &QScrollBar::actionTriggered, this, &CMonMultiDialog::OnScrollAction);
    layout->addWidget(m_scrollBar);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Runs after the panels and the bar exist: a page key pressed in a child without the filter
    // would not scroll.
    for (QWidget *child : findChildren<QWidget *>())
        child->installEventFilter(this);
    installEventFilter(this);

    m_context.table.ClearRequests();
    for (int panel = 0; panel < kPanels; ++panel)
        InitPanel(panel);
    RefreshDisplay();
}

void CMonMultiDialog::showEvent(QShowEvent *event)
{
    CMonitorWindowDialog::showEvent(event);
    // Panel 0 was never hidden, so the count starts at 1. Showing the window again later finds a
    // nonzero count and starts no second chain.
    if (m_panelsShown == 0) {
        m_panelsShown = 1;
        QTimer::singleShot(kPanelStep, this, &CMonMultiDialog::ShowNextPanel);
    }
}

void CMonMultiDialog::ShowNextPanel()
{
    if (m_panelsShown >= kPanels)
        return;
    // The count doubles as the index of the next panel: at 1 it shows panel 1 and becomes 2. After
    // panel 4 it is 5, and the next timer call ends the chain.
    Panel(m_panelsShown++)->show();
    // A timer, not a posted call: posted calls would run back to back with this panel's paint
    // before the loop sees to its timers and the desktop's ping.
    QTimer::singleShot(kPanelStep, this, &CMonMultiDialog::ShowNextPanel);
}

bool CMonMultiDialog::Idle() const
{
    return !m_context.state.OperationActive;
}

void CMonMultiDialog::InitPanel(int panel)
{
    CMonPanelView *view = Panel(panel);
    const int station = StationOf(panel);
    view->Panel().SetStation(station);
    SetHeader(panel);
    view->ShowBlank();
    const bool online = MonitorTable::IsStation(station) && m_context.table[station].Online;
    view->SetOpen(online);
    // SetOpen(false) has just enabled connect, which is right only for a real station. OnConnect
    // uses the number as a table index without testing it, so the button must stay disabled for
    // other numbers.
    if (online)
        PreparePanel(panel);
    else
        view->SetConnectEnabled(MonitorTable::IsStation(station));
    m_panelClosed[static_cast<std::size_t>(panel)] = !online;
}

// The station must be set first, since the list looks up its saved choice by station. Call this
// after opening: closing empties the list, and OpenPanel does not refill it.
void CMonMultiDialog::PreparePanel(int panel)
{
    Panel(panel)->Panel().SetStation(StationOf(panel));
    Panel(panel)->FillFunctionList();
}

void CMonMultiDialog::ClosePanel(int panel)
{
    Panel(panel)->SetOpen(false);
    m_panelClosed[static_cast<std::size_t>(panel)] = true;
}

void CMonMultiDialog::OpenPanel(int panel)
{
    Panel(panel)->SetOpen(true);
    m_panelClosed[static_cast<std::size_t>(panel)] = false;
}

void CMonMultiDialog::SetHeader(int panel)
{
    const int station = StationOf(panel);
    if (!MonitorTable::IsStation(station)) {
        Panel(panel)->SetHeader(QString());
        return;
    }
    const auto title = m_context.titleOf ? m_context.titleOf(station) : std::nullopt;
    Panel(panel)->SetHeader(QString::fromStdString(StationHeader(station, title)));
}

void CMonMultiDialog::RefreshDisplay()
{
    for (int panel = 0; panel < kPanels; ++panel) {
        const int station = StationOf(panel);
        if (MonitorTable::IsStation(station) && m_context.table[station].Online)
            Panel(panel)->ShowRecord();
        else
            Panel(panel)->ShowBlank();
    }
}

void CMonMultiDialog::ClosePanelStation(int station)
{
    // With top row 2 the panels show stations 11 to 15, so station 13 gives panel 2. A station
    // outside the row is ignored.
    const int panel = station - StationOf(0);
    if (panel < 0 || panel >= kPanels)
        return;
    Panel(panel)->ShowBlank();
    ClosePanel(panel);
    setFocus();
    update();
}

void CMonMultiDialog::RefreshTitles()
{
    for (int panel = 0; panel < kPanels; ++panel) {
        if (MonitorTable::IsStation(StationOf(panel)))
            SetHeader(panel);
    }
}

void CMonMultiDialog::OnConnect(int panel)
{
    if (!Idle())
        return;
    OpenPanel(panel);
    setFocus();
    PreparePanel(panel);
    // Nothing here draws values; the panel stays blank until the next ShowRecord.
    m_context.table[StationOf(panel)].Online = true;
}

void CMonMultiDialog::OnDisconnect(int panel)
{
    if (!Idle())
        return;
    const int station = StationOf(panel);
    // The flag is cleared before closing, so a later RefreshDisplay or scroll also treats the
    // station as off line.
    m_context.table[station].Online = false;
    ClosePanelStation(station);
}

QWidget *CMonMultiDialog::Control(int id) const
{
    if (id == kScrollBar)
        return m_scrollBar;
    for (CMonPanelView *panel : m_panels) {
        if (QWidget *control = panel->Control(id))
            return control;
    }
    return nullptr;
}

CLampView *CMonMultiDialog::Lamp(int panel, int terminal) const
{
    return panel >= 0 && panel < kPanels ? Panel(panel)->Lamp(terminal) : nullptr;
}
