#pragma once

#include "monitor/MonitorPanel.h"
#include "monitor/MonitorTable.h"
#include "monitor/ui/MonPanelIds.h"
#include "monitor/ui/MonitorWindowDialog.h"

#include <array>

class CLampView;
class CMonPanelView;
class QScrollBar;

// The multi-drive monitor (dialog 269): five station panels side by side over a row of the
// station numbers, scrolled five stations at a time. Each panel is the single monitor's panel
// for one station, and can be taken off line and put on line again. The main frame polls the
// on-line stations of the row shown.
//
// Five panels are a lot of widgets to show and paint at once: the window appears with the
// first panel and the others follow one an event loop turn, so the window's thread keeps
// answering while it opens. The space of a panel still to come is kept from the start, so the
// window has its final size and place at once.
class CMonMultiDialog : public CMonitorWindowDialog
{
    Q_OBJECT

public:
    static constexpr int kPanels = 5;
    static constexpr int kLastTopRow = 50;
    static constexpr int kPageRows = 10;
    static constexpr int kWheelRows = 3;

    // The resource numbers of the five panels' controls, left to right, and of the scroll bar.
    static constexpr MonPanelIds PanelIds(int panel)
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
        ids.terminals
            = {pick({1023, 1027, 1045, 1061, 1137}), pick({1024, 1028, 1046, 1062, 1138}),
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
    static constexpr int kScrollBar = 1155;

    enum class ScrollCode {
        LineUp,
        LineDown,
        PageUp,
        PageDown,
        ThumbPosition,
        ThumbTrack,
        Top,
        Bottom,
        EndScroll
    };

    CMonMultiDialog(int topRow, const MonitorPanelContext &context, QWidget *parent = nullptr);

    int TopRow() const { return m_topRow; }
    // The station of panel 0..4.
    int StationOf(int panel) const { return m_topRow * kPanels + panel + 1; }
    bool PanelClosed(int panel) const { return m_panelClosed[static_cast<std::size_t>(panel)]; }

    void RefreshDisplay();
    void ClosePanelStation(int station);
    void RefreshTitles();
    // A scroll bar message; `thumb` is the thumb's position for the thumb codes.
    void OnScroll(ScrollCode code, int thumb = 0);

    // The control of a resource number of dialog 269, or null.
    QWidget *Control(int id) const;
    CLampView *Lamp(int panel, int terminal) const;
    QScrollBar *ScrollBar() const { return m_scrollBar; }

protected:
    void showEvent(QShowEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    CMonPanelView *Panel(int panel) const { return m_panels[static_cast<std::size_t>(panel)]; }
    void InitPanel(int panel);
    void ShowNextPanel();
    void PreparePanel(int panel);
    void ClosePanel(int panel);
    void OpenPanel(int panel);
    void SetHeader(int panel);
    void RefreshAfterScroll();
    void OnScrollAction(int action);
    void OnWheel(int delta);
    void OnConnect(int panel);
    void OnDisconnect(int panel);
    bool Idle() const;

    int m_topRow;
    MonitorPanelContext m_context;
    std::array<CMonPanelView *, kPanels> m_panels{};
    std::array<bool, kPanels> m_panelClosed{};
    std::array<int, kMonitorRecords> m_selectionOfStation{};
    QScrollBar *m_scrollBar = nullptr;
    int m_panelsShown = 0;
};
