#pragma once

#include "monitor/MonitorPanel.h"
#include "monitor/MonitorTable.h"
#include "monitor/ui/MonitorWindowDialog.h"

#include <array>

class CLampView;
class CMonPanelView;
class QScrollBar;

// The multi-drive monitor (dialog 269): five station panels side by side over a row of the
// station numbers, scrolled five stations at a time. Each panel is the single monitor's panel
// for one station, and can be taken off line and put on line again. The main frame polls the
// on-line stations of the row shown.
class CMonMultiDialog : public CMonitorWindowDialog
{
    Q_OBJECT

public:
    static constexpr int kPanels = 5;
    static constexpr int kLastTopRow = 50;
    static constexpr int kPageRows = 10;
    static constexpr int kWheelRows = 3;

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
    void wheelEvent(QWheelEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    CMonPanelView *Panel(int panel) const { return m_panels[static_cast<std::size_t>(panel)]; }
    void InitPanel(int panel);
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
};
