#pragma once

#include <QString>

class QWidget;

// The help page a window opens with F1: a page of the help folder, with a heading's anchor
// where the page covers more than one window ("edit.html#find"). Each window names its own in
// its constructor; the shell finds it from the widget that has the focus.
void SetHelpTopic(QWidget *window, const QString &topic);

// The topic of `widget` or of the nearest window around it that has one; empty for none.
QString HelpTopicOf(const QWidget *widget);
