#pragma once

#include <QWidget>

class CKestrinDoc;
class QLabel;
class QTableWidget;

// Stands in for the parameter grid inside the document window until the grid exists: a
// read-only list of the document's shown rows under a line naming its title, model and kind.
// It keeps no pointer to the document, so it can outlive it while its window goes away.
class CStandInView : public QWidget
{
    Q_OBJECT

public:
    explicit CStandInView(QWidget *parent = nullptr);

    // Fills the list from the document anew.
    void Show(const CKestrinDoc &doc);

    int RowCount() const;
    QString Summary() const;

private:
    QLabel *m_summary = nullptr;
    QTableWidget *m_rows = nullptr;
};
