#pragma once

#include <QAbstractTableModel>

#include <cstdint>

class CCommLog;

// The communication log's entries as the rows of a table. The log changes on its own while a
// drive sequence runs; the model takes the changes in only when Sync is called, so the view
// can be brought up to date in one step however many frames came meanwhile.
class CCommLogModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit CCommLogModel(const CCommLog &log, QObject *parent = nullptr);

    // Tells the views of the rows added and let go since the last Sync.
    void Sync();

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const CCommLog &m_log;
    int m_rows = 0;
    std::uint64_t m_trimmedSeen = 0;
};
