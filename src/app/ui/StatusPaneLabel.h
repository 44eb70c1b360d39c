#pragma once

#include <QLabel>

// An information pane of the status bar. Its width is fixed, and a text longer than the pane
// loses the middle of its last word (the address of a serial server, say), where "…" stands,
// so that the station before it, the address's kind and its port stay readable; the tool tip
// then shows it whole. text() stays the whole text.
class CStatusPaneLabel : public QLabel
{
    Q_OBJECT

public:
    explicit CStatusPaneLabel(QWidget *parent = nullptr);

    // What the pane shows of text() at its present width.
    QString ShownText() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;

private:
    QRect TextRoom() const;
};
