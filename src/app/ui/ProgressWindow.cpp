/*
 * A small frameless window whose owner drives it: SetRange starts a stretch of work, Step moves
 * the bar on by one and SetText changes the line above it. When a Cancel button was asked for,
 * OnCancel reports the press through Cancelled and closes the window.
 */
#include "app/ui/ProgressWindow.h"

#include "ui/HelpTopic.h"

#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

CProgressWindow::CProgressWindow(QWidget *parent, bool cancellable)
    : QDialog(parent, Qt::Tool | Qt::FramelessWindowHint)
{
    SetHelpTopic(this, QStringLiteral("readwrite.html#progress"));
    // Closing destroys the object, so a holder needs a pointer that notices this, such as
    // QPointer.
    setAttribute(Qt::WA_DeleteOnClose);
    auto *frame = new QFrame(this);
    frame->setFrameShape(QFrame::Panel);
    frame->setFrameShadow(QFrame::Raised);

    m_text = new QLabel(frame);
    m_text->setTextFormat(Qt::PlainText);
    m_text->setMinimumWidth(260);
    m_bar = new QProgressBar(frame);
    m_bar->setTextVisible(false);
    m_bar->setRange(0, 100);
    m_bar->setValue(0);

    auto *inner = new QVBoxLayout(frame);
    inner->addWidget(m_text);
    inner->addWidget(m_bar);
    if (cancellable) {
        auto *cancel = new QPushButton(QStringLiteral("取消"), frame);
        connect(cancel, &QPushButton::clicked, this, &CProgressWindow::OnCancel);
        inner->addWidget(cancel, 0, Qt::AlignRight);
    }
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
}

void CProgressWindow::SetText(const QString &text)
{
    m_text->setText(text);
}

void CProgressWindow::SetRange(int low, int high)
{
    m_bar->setRange(low, high);
    // Each new range starts with an empty bar: after 80 of 0..100, a range of 0..200 begins at 0
    // instead of keeping 80.
    m_bar->setValue(low);
}

void CProgressWindow::Step()
{
    // Extra steps leave the bar full: at 100 of 0..100 the value stays 100.
    m_bar->setValue(qMin(m_bar->value() + 1, m_bar->maximum()));
}

QString CProgressWindow::Text() const
{
    return m_text->text();
}

int CProgressWindow::Value() const
{
    return m_bar->value();
}

void CProgressWindow::OnCancel()
{
    // Marked first: the receiver may ask the owner to close this window again.
    if (!std::exchange(m_cancelled, true))
        emit Cancelled();
    close();
}
