#pragma once

#include <QHeaderView>

// The grid's one fixed row: the column headings on their own background, centred and cut with
// an ellipsis. A click on it sorts nothing; only a column divider reacts, to resize its column.
class CGridHeader : public QHeaderView
{
    Q_OBJECT

public:
    explicit CGridHeader(QWidget *parent);

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;
    QSize sectionSizeFromContents(int logicalIndex) const override;
    bool viewportEvent(QEvent *event) override;

private:
    QString SectionText(int logicalIndex) const;
};
