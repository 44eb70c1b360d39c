#pragma once

#include "journal/JournalFilter.h"
#include "journal/JournalRow.h"

#include <QDialog>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class CHistoryModel;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSortFilterProxyModel;
class QSpinBox;
class QTableView;

// What the history window needs of the program around it.
struct HistoryWindowHooks
{
    // The journal's rows the filter lets through, oldest first. It reads a file on the
    // window's thread and never touches a port. A journal that cannot be read throws a
    // std::exception whose what() is the message to show (in Chinese, naming the journal).
    std::function<std::vector<JournalRow>(const JournalFilter &)> query;
    // Puts each row's value before back on its drive, through the line's owner; the rows come
    // newest first, so that several writes of one parameter are taken back in turn.
    std::function<void(std::vector<JournalRow>)> undo;
    // The port of the open line as the journal names it; empty while no line is linked.
    std::function<std::string()> linePort;
};

// 操作 > 修改记录: the journal of parameter writes as a table, newest last, sortable by any
// column, filtered by the open line, a station and a parameter, and the undo of the writes
// selected. It does not own the journal: it asks for rows whenever it is shown, refreshed or
// told that a write happened, so that writes of other programs on the same journal show too.
// A query that fails says so in the window's status line; the table keeps what it showed.
class CHistoryWindow : public QDialog
{
    Q_OBJECT

public:
    explicit CHistoryWindow(HistoryWindowHooks hooks, QWidget *parent = nullptr);
    ~CHistoryWindow() override;

    // What the filters at the top ask for.
    JournalFilter Filter() const;
    // The rows selected, newest first.
    std::vector<JournalRow> SelectedRows() const;
    // Why the selected rows cannot be undone now; empty when they can.
    QString UndoBlocker() const;

    QTableView *Table() const { return m_table; }
    CHistoryModel *Model() const { return m_model; }
    QCheckBox *ThisLine() const { return m_thisLine; }
    QSpinBox *Station() const { return m_station; }
    QLineEdit *Code() const { return m_code; }
    QPushButton *RefreshButton() const { return m_refresh; }
    QPushButton *UndoButton() const { return m_undo; }
    QLabel *Status() const { return m_status; }

public slots:
    // Reads the rows again with the filters shown, keeping the rows selected that are still
    // listed. The program calls it after a write.
    void Refresh();
    // Looks again at which line is open: the 本线 filter and the undo button follow it.
    void LineChanged();
    // Hands the selected rows to the undo, when they can be undone.
    void UndoSelected();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *CreateFilterRow();
    QWidget *CreateButtonRow();
    void UpdateUndo();
    std::string LinePort() const;
    std::vector<std::int64_t> SelectedIds() const;
    void Select(const std::vector<std::int64_t> &ids);

    HistoryWindowHooks m_hooks;
    // The line the 本线 filter was last set for; none before the first look.
    std::optional<std::string> m_shownLine;
    CHistoryModel *m_model = nullptr;
    QSortFilterProxyModel *m_sorted = nullptr;
    QTableView *m_table = nullptr;
    QCheckBox *m_thisLine = nullptr;
    QSpinBox *m_station = nullptr;
    QLineEdit *m_code = nullptr;
    QPushButton *m_refresh = nullptr;
    QPushButton *m_undo = nullptr;
    QLabel *m_status = nullptr;
};
