// How the multi monitor moves over the station numbers: the scroll bar, the mouse wheel and
// the page keys.
#include "monitor/ui/MonMultiDialog.h"

#include "monitor/ui/MonPanelView.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kWheelNotch = 120;

} // namespace

void CMonMultiDialog::OnScroll(ScrollCode code, int thumb)
{
    switch (code) {
    case ScrollCode::LineUp:
        m_topRow = std::max(m_topRow - 1, 0);
        break;
    case ScrollCode::LineDown:
        m_topRow = std::min(m_topRow + 1, kLastTopRow);
        break;
    case ScrollCode::PageUp:
        m_topRow = std::max(m_topRow - kPageRows, 0);
        break;
    case ScrollCode::PageDown:
        m_topRow = std::min(m_topRow + kPageRows, kLastTopRow);
        break;
    case ScrollCode::ThumbPosition:
    case ScrollCode::ThumbTrack:
        m_topRow = std::clamp(thumb, 0, kLastTopRow);
        break;
    case ScrollCode::Top:
    case ScrollCode::Bottom:
    case ScrollCode::EndScroll:
        return;
    }
    RefreshAfterScroll();
}

void CMonMultiDialog::RefreshAfterScroll()
{
    m_scrollBar->setValue(m_topRow);
    for (int panel = 0; panel < kPanels; ++panel) {
        const int station = StationOf(panel);
        Panel(panel)->Panel().SetStation(station);
        SetHeader(panel);
        if (!MonitorTable::IsStation(station)) {
            ClosePanel(panel);
            Panel(panel)->SetConnectEnabled(false);
        } else if (m_context.table[station].Online) {
            if (PanelClosed(panel))
                OpenPanel(panel);
            PreparePanel(panel);
        } else {
            ClosePanel(panel);
        }
    }
    RefreshDisplay();
}

void CMonMultiDialog::OnScrollAction(int action)
{
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub:
        OnScroll(ScrollCode::LineUp);
        break;
    case QAbstractSlider::SliderSingleStepAdd:
        OnScroll(ScrollCode::LineDown);
        break;
    case QAbstractSlider::SliderPageStepSub:
        OnScroll(ScrollCode::PageUp);
        break;
    case QAbstractSlider::SliderPageStepAdd:
        OnScroll(ScrollCode::PageDown);
        break;
    case QAbstractSlider::SliderMove:
        OnScroll(ScrollCode::ThumbTrack, m_scrollBar->sliderPosition());
        break;
    default:
        break;
    }
    // The bar has moved itself already; it shows the row the rules above chose.
    m_scrollBar->setValue(m_topRow);
}

void CMonMultiDialog::OnWheel(int delta)
{
    const int rows = delta * kWheelRows / kWheelNotch;
    for (int n = 0; n < std::abs(rows); ++n)
        OnScroll(rows > 0 ? ScrollCode::LineUp : ScrollCode::LineDown);
}

void CMonMultiDialog::wheelEvent(QWheelEvent *event)
{
    OnWheel(event->angleDelta().y());
    event->accept();
}

bool CMonMultiDialog::eventFilter(QObject *watched, QEvent *event)
{
    // The wheel belongs to the window: over the bar, and over a function number list, which
    // would otherwise take it to change the station's polled parameter.
    if (event->type() == QEvent::Wheel
        && (watched == m_scrollBar || qobject_cast<QComboBox *>(watched))) {
        wheelEvent(static_cast<QWheelEvent *>(event));
        return true;
    }
    // A key goes to the focus widget first and then up through its parents; it scrolls once,
    // where it first arrives. After a connect or a disconnect that is the window itself.
    QWidget *focus = QApplication::focusWidget();
    QWidget *target = focus && isAncestorOf(focus) ? focus : this;
    if (event->type() == QEvent::KeyPress && watched == target) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_PageUp)
            OnScroll(ScrollCode::PageUp);
        else if (key == Qt::Key_PageDown)
            OnScroll(ScrollCode::PageDown);
    }
    return QDialog::eventFilter(watched, event);
}
