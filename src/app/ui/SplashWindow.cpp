/*
 * Draws a product picture once and shows it as a frameless window for a given time, blocking the
 * calling thread. The constructor renders the picture into a pixmap and fixes the window to its
 * size; painting then only copies the pixmap. Run places and shows the window, waits for it to be
 * exposed, and repaints it in a sleep loop until the time is up.
 */
#include "app/ui/SplashWindow.h"

#include "app/ui/WindowExposure.h"
#include "params/TextIds.h"
#include "params/TextTable.h"
#include "ui/HelpTopic.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>
#include <QThread>

namespace {

constexpr int kWidth = 420;
constexpr int kHeight = 240;

// Our own product picture: a drive's front panel beside the program's name.
QPixmap ProductPicture()
{
    QPixmap picture(kWidth, kHeight);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);

    QLinearGradient sky(0, 0, 0, kHeight);
    sky.setColorAt(0, QColor(0x1f, 0x4e, 0x8c));
    sky.setColorAt(1, QColor(0x0b, 0x1f, 0x3a));
    // Painted first, because a new QPixmap has undefined content and the gradient covers all of
    // it.
    painter.fillRect(picture.rect(), sky);

    // The drive: a housing, its display and three keys.
    painter.setPen(QPen(QColor(0xd0, 0xd8, 0xe0), 2));
    painter.setBrush(QColor(0x3a, 0x46, 0x52));
    painter.drawRoundedRect(QRectF(28, 40, 110, 160), 10, 10);
    painter.setBrush(QColor(0x10, 0x30, 0x10));
    painter.drawRect(QRectF(42, 58, 82, 36));
    painter.setPen(QColor(0x6c, 0xff, 0x6c));
    QFont digits(QStringLiteral("Monospace"), 16, QFont::Bold);
    painter.setFont(digits);
    painter.drawText(QRectF(42, 58, 82, 36), Qt::AlignCenter, QStringLiteral("50.00"));
    painter.setPen(Qt::NoPen);
    const QColor keys[]
        = {QColor(0x2e, 0xb8, 0x4a), QColor(0xd8, 0x3a, 0x2e), QColor(0xe8, 0xc0, 0x30)};
    // The key centres lie 28 apart, at x = 55, 83 and 111, inside the housing that spans 28 to
    // 138.
    for (int i = 0; i < 3; ++i) {
        painter.setBrush(keys[i]);
        painter.drawEllipse(QPointF(55 + i * 28, 130), 9, 9);
    }

    painter.setPen(Qt::white);
    // Starts from the display's bold Monospace font, so the family and size are both replaced.
    QFont name = painter.font();
    name.setFamily(QStringLiteral("Sans"));
    name.setPointSize(18);
    name.setBold(true);
    painter.setFont(name);
    painter.drawText(QRectF(160, 60, 250, 40), Qt::AlignLeft | Qt::AlignVCenter,
                     QString::fromStdString(Text(TextId::AppName)));
    QFont small = name;
    small.setPointSize(11);
    small.setBold(false);
    painter.setFont(small);
    painter.drawText(QRectF(160, 104, 250, 24), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("QX725 变频器参数设定与监控"));
    painter.drawText(QRectF(160, 132, 250, 24), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("版本: 1.2.060623"));
    painter.setPen(QColor(0xa0, 0xb8, 0xd8));
    painter.drawText(QRectF(160, 180, 250, 24), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("正在启动..."));
    return picture;
}

} // namespace

CSplashWindow::CSplashWindow()
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_picture(ProductPicture())
{
    SetHelpTopic(this, QStringLiteral("index.html"));
    // The close at the end of Run then only hides the window, and the object stays with whoever
    // created it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFixedSize(m_picture.size());
}

int CSplashWindow::WholeSecondsWait(long long nowMilliseconds)
{
    // The splash ends at the second boundary after the next one.
    return 2000 - static_cast<int>(nowMilliseconds % 1000);
}

void CSplashWindow::paintEvent(QPaintEvent *)
{
    QPainter(this).drawPixmap(0, 0, m_picture);
}

void CSplashWindow::Run(int milliseconds)
{
    if (milliseconds < 0)
        milliseconds = WholeSecondsWait(QDateTime::currentMSecsSinceEpoch());
    // On a 1920x1080 screen at the origin the centres are (959, 539) and (209, 119), which puts
    // the corner at (750, 420). Without a screen the position is left alone.
    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
    show();
    WaitUntilExposed(this);
    // Started after the exposure wait, so the time spent getting on the screen does not count as
    // time shown.
    QElapsedTimer shown;
    shown.start();
    // The splash keeps the thread as the program always did at start-up, before the event loop
    // runs and before the settings are read: nothing else is served, so it paints itself.
    do {
        // repaint() paints at once, whereas update() would only post an event that nothing here
        // serves. Being in a do loop, it runs once even for a time of 0.
        repaint();
        // Sleeps 20 ms or what is left, whichever is shorter: with 7 ms to go it sleeps 7. The
        // lower bound of 0 keeps a negative rest from reaching msleep as a huge unsigned number.
        QThread::msleep(qMin<qint64>(20, qMax<qint64>(0, milliseconds - shown.elapsed())));
    } while (shown.elapsed() < milliseconds);
    close();
}
