#include "monitor/ui/MonMultiDialog.h"

#include "document/AppState.h"
#include "monitor/MonitorFormat.h"
#include "monitor/ui/MonPanelView.h"

#include <QHBoxLayout>
#include <QScrollBar>

#include <algorithm>
#include <utility>

namespace {

constexpr int kScrollBarId = 1155;

// The resource numbers of the five panels' controls, left to right.
MonPanelIds PanelIds(int panel)
{
    const auto p = static_cast<std::size_t>(panel);
    auto pick = [p](std::array<int, CMonMultiDialog::kPanels> ids) {
        return ids[p];
    };
    MonPanelIds ids;
    ids.header = pick({1019, 1020, 1042, 1058, 1126});
    ids.status = pick({1066, 1073, 1089, 1102, 1127});
    ids.direction = pick({1067, 1076, 1090, 1103, 1128});
    ids.setFrequency = pick({1068, 1079, 1091, 1104, 1129});
    ids.frequencyEntry = pick({1010, 1021, 1043, 1059, 1130});
    ids.frequencySet = pick({1011, 1022, 1044, 1060, 1131});
    ids.outputFrequency = pick({1069, 1080, 1092, 1105, 1132});
    ids.outputVoltage = pick({1070, 1081, 1093, 1106, 1133});
    ids.outputCurrent = pick({1071, 1082, 1094, 1107, 1134});
    ids.outputPower = pick({1072, 1083, 1095, 1108, 1135});
    ids.busVoltage = pick({1074, 1084, 1096, 1109, 1136});
    ids.terminals = {pick({1023, 1027, 1045, 1061, 1137}), pick({1024, 1028, 1046, 1062, 1138}),
                     pick({1025, 1030, 1047, 1110, 1139}), pick({1026, 1032, 1048, 1111, 1140}),
                     pick({1031, 1033, 1049, 1112, 1141}), pick({1029, 1034, 1050, 1113, 1142})};
    ids.fault = pick({1075, 1085, 1097, 1114, 1143});
    ids.faultReset = pick({1065, 1086, 1098, 1115, 1144});
    ids.run = pick({1013, 1035, 1051, 1116, 1145});
    ids.stop = pick({1014, 1036, 1052, 1117, 1146});
    ids.forward = pick({1015, 1037, 1053, 1118, 1147});
    ids.reverse = pick({1016, 1038, 1054, 1119, 1148});
    ids.functionNumber = pick({1063, 1064, 1099, 1120, 1149});
    ids.functionData = pick({1012, 1039, 1055, 1121, 1150});
    ids.settingData = pick({1017, 1040, 1056, 1122, 1151});
    ids.settingSet = pick({1018, 1041, 1057, 1123, 1152});
    ids.connect = pick({1077, 1087, 1100, 1124, 1153});
    ids.disconnect = pick({1078, 1088, 1101, 1125, 1154});
    return ids;
}

} // namespace

CMonMultiDialog::CMonMultiDialog(int topRow, const MonitorPanelContext &context, QWidget *parent)
    : CMonitorWindowDialog(parent)
    , m_topRow(std::clamp(topRow, 0, kLastTopRow))
    , m_context(context)
{
    setWindowTitle(QStringLiteral("监控所有变频器"));
    auto *layout = new QHBoxLayout(this);
    for (int panel = 0; panel < kPanels; ++panel) {
        auto *view
            = new CMonPanelView(PanelIds(panel), CMonPanelView::Layout::Multi, context, this);
        view->SelectionOf = [this](int station) -> int & {
            return m_selectionOfStation[static_cast<std::size_t>(
                MonitorTable::IsStation(station) ? station : 0)];
        };
        connect(view, &CMonPanelView::Connected, this, [this, panel] { OnConnect(panel); });
        connect(view, &CMonPanelView::Disconnected, this, [this, panel] { OnDisconnect(panel); });
        m_panels[static_cast<std::size_t>(panel)] = view;
        layout->addWidget(view);
    }
    m_scrollBar = new QScrollBar(Qt::Vertical, this);
    m_scrollBar->setObjectName(QString::number(kScrollBarId));
    m_scrollBar->setRange(0, kLastTopRow);
    m_scrollBar->setPageStep(kPageRows);
    // The page keys scroll the window wherever the focus is; the bar must not take them too.
    m_scrollBar->setFocusPolicy(Qt::NoFocus);
    m_scrollBar->setValue(m_topRow);
    m_scrollBar->installEventFilter(this);
    connect(m_scrollBar, &QScrollBar::actionTriggered, this, &CMonMultiDialog::OnScrollAction);
    layout->addWidget(m_scrollBar);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    for (QWidget *child : findChildren<QWidget *>())
        child->installEventFilter(this);
    installEventFilter(this);

    m_context.table.ClearRequests();
    for (int panel = 0; panel < kPanels; ++panel)
        InitPanel(panel);
    RefreshDisplay();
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
    if (online)
        PreparePanel(panel);
    else
        view->SetConnectEnabled(MonitorTable::IsStation(station));
    m_panelClosed[static_cast<std::size_t>(panel)] = !online;
}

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
    m_context.table[StationOf(panel)].Online = true;
}

void CMonMultiDialog::OnDisconnect(int panel)
{
    if (!Idle())
        return;
    const int station = StationOf(panel);
    m_context.table[station].Online = false;
    ClosePanelStation(station);
}

QWidget *CMonMultiDialog::Control(int id) const
{
    if (id == kScrollBarId)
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
