#pragma once

#include "journal/JournalRow.h"

#include <QAbstractTableModel>

#include <vector>

// The rows of the journal as the history window lists them, one write a row, the columns in
// the user's words: the time in local time, the model by name, the outcome in Chinese. Each
// cell also gives a value to sort by (kSortRole), so that the numbers sort as numbers and the
// times in the order they happened.
class CHistoryModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column { Id, Time, User, Program, Port, Station, Model, Code, Before, After, Outcome };
    static constexpr int kColumnCount = Outcome + 1;
    static constexpr int kSortRole = Qt::UserRole;

    explicit CHistoryModel(QObject *parent = nullptr);

    void SetRows(std::vector<JournalRow> rows);
    const JournalRow &Row(int row) const { return m_rows[static_cast<std::size_t>(row)]; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // An outcome as the user reads it: "未完成", "已确认", "失败: X", "读回 V"; one this
    // program does not know is shown as it is written.
    static QString OutcomeText(const std::string &outcome);
    // A row's time (ISO 8601, UTC) in local time, "yyyy-MM-dd HH:mm:ss"; a time that is not
    // one is shown as it is written.
    static QString LocalTimeText(const std::string &time);

private:
    QString DisplayText(const JournalRow &row, int column) const;
    QVariant SortValue(const JournalRow &row, int column) const;

    std::vector<JournalRow> m_rows;
};
