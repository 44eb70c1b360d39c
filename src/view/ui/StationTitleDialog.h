#pragma once

#include "document/FileLayout.h"

#include <QDialog>

#include <array>
#include <string>

class CTitleEditLimit;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;

using StationTitleTexts = std::array<std::string, kStationTitleCount>;

// The station title dialog: a description for each of the 254 drive stations, ten stations at
// a time under a scroll bar. It works on a copy; the caller takes Titles() when it is accepted.
class CStationTitleDialog : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kRows = 10;
    static constexpr int kMaxBytes = 64;
    static constexpr int kLastFirstShown = kStationTitleCount - kRows; // 244
    static constexpr int kWheelLines = 3;

    explicit CStationTitleDialog(const StationTitleTexts &titles, QWidget *parent = nullptr);

    // The working copy with the ten rows shown as they are now.
    StationTitleTexts Titles() const;
    // The index of the station in the first row: the rows show FirstShown() + 1 onwards.
    int FirstShown() const { return m_firstShown; }
    // The arrows that would move past the first or the last station do nothing.
    bool UpArrowEnabled() const { return m_firstShown > 0; }
    bool DownArrowEnabled() const { return m_firstShown < kLastFirstShown; }

    QLabel *RowLabel(int row) const { return m_labels[row]; }
    QLineEdit *RowEdit(int row) const { return m_edits[row]; }
    QScrollBar *ScrollBar() const { return m_scrollBar; }
    QPushButton *ClearButton() const { return m_clear; }
    QPushButton *OkButton() const { return m_ok; }
    QPushButton *CancelButton() const { return m_cancel; }

    void accept() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLayout *MakeRows();
    void ShowRows();
    void TakeRows();
    void OnScrolled(int firstShown);
    void OnWheel(int angleDelta);
    void OnClear();

    StationTitleTexts m_titles;
    int m_firstShown = 0;
    int m_wheelRemainder = 0;
    std::array<QLabel *, kRows> m_labels{};
    std::array<QLineEdit *, kRows> m_edits{};
    std::array<CTitleEditLimit *, kRows> m_limits{};
    QScrollBar *m_scrollBar = nullptr;
    QPushButton *m_clear = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
};
