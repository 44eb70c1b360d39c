#include "app/ui/HelpKey.h"

#include <QKeyEvent>
#include <QWidget>

#include <utility>

CHelpKey::CHelpKey(Opener open, QObject *parent)
    : QObject(parent)
    , m_open(std::move(open))
{}

bool CHelpKey::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    auto *widget = qobject_cast<QWidget *>(watched);
    if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier || widget == nullptr)
        return false;
    // Taken before the main window's F1 shortcut, so that the page follows the focus there
    // too: the document window opens its own page, not the first one.
    if (type == QEvent::ShortcutOverride) {
        event->accept();
        return true;
    }
    m_open(widget);
    return true;
}
