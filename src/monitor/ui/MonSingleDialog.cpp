/*
 * Builds the window for one station out of a panel, a trend chart and an exit button, and passes
 * the station's record on to both views. The constructor lays out the views, then sets the title,
 * clears the table's requests and points the panel at the station before the first RefreshDisplay.
 * Later refreshes come from the caller, since no timer runs here.
 */
#include "monitor/ui/MonSingleDialog.h"

#include "monitor/MonitorFormat.h"
#include "monitor/MonitorTable.h"
#include "monitor/ui/MonPanelView.h"
#include "monitor/ui/TrendPanelView.h"
#include "ui/HelpTopic.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace {

// A title bar text is not quite plain: "[*]" marks where the modified star goes. A station
// title that holds it must show it as typed.
QString PlainWindowTitle(const std::string &text)
{
    // Qt shows a doubled "[*]" as a plain one, so "A[*]" becomes "A[*][*]" and reads "A[*]" in the
    // title bar.
    return QString::fromStdString(text).replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
}

} // namespace

CMonSingleDialog::CMonSingleDialog(int station, MonitorPanelContext context, ShellServices &shell,
                                   QWidget *parent)
    : CMonitorWindowDialog(parent)
    , m_station(station)
    , m_context(context)
{
    SetHelpTopic(this, QStringLiteral("monitor.html#single"));
    // m_context already holds its own copy, so the parameter may be moved from; code below must
    // use m_context.
    m_panel = new CMonPanelView(kPanelIds, CMonPanelView::Layout::Single, std::move(context), this);
    // Hands out a reference whatever index is asked for, so a write through it shows in
    // SelectedIndex().
    m_panel->SelectionOf = [this](int) -> int & {
        return m_selectedIndex;
    };
    auto *exit = new QPushButton(QStringLiteral("退出"), this);
    exit->setAutoDefault(false);
    exit->setObjectName(QString::number(kExit));
    connect(exit, &QPushButton::clicked, this, &CMonSingleDialog::OnCancel);
    m_exit = exit;
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(exit);
    m_trend = new CTrendPanelView(m_context.prompts, shell, this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_panel);
    layout->addWidget(m_trend);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    RefreshTitles();
    m_context.table.ClearRequests();
    m_panel->Panel().SetStation(m_station);
    m_panel->FillFunctionList();
    RefreshDisplay();
}

void CMonSingleDialog::RefreshDisplay()
{
    m_panel->ShowRecord();
    m_trend->Sample(m_context.table[m_station]);
}

void CMonSingleDialog::RefreshTitles()
{
    // Without a title source the header is made from the station number and an empty optional.
    const auto title = m_context.titleOf ? m_context.titleOf(m_station) : std::nullopt;
    setWindowTitle(PlainWindowTitle(StationHeader(m_station, title)));
}

QWidget *CMonSingleDialog::Control(int id) const
{
    return id == kExit ? m_exit : m_panel->Control(id);
}

CLampView *CMonSingleDialog::Lamp(int terminal) const
{
    return m_panel->Lamp(terminal);
}
