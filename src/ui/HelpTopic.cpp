/*
 * Keeps each help topic as a dynamic property on its widget, looked up through the parents.
 */
#include "ui/HelpTopic.h"

#include <QVariant>
#include <QWidget>

namespace {

constexpr const char *kProperty = "qx725HelpTopic";

} // namespace

void SetHelpTopic(QWidget *window, const QString &topic)
{
    window->setProperty(kProperty, topic);
}

QString HelpTopicOf(const QWidget *widget)
{
    for (; widget != nullptr; widget = widget->parentWidget()) {
        const QVariant topic = widget->property(kProperty);
        // Even an empty topic is valid once set, and ends the search.
        if (topic.isValid())
            return topic.toString();
    }
    return {};
}
