/*
 * Presents a growing log, which also drops old entries at its front, as table rows. The model
 * remembers how many rows the views know of and how many entries had been trimmed at the last
 * Sync; the difference to the log's present state tells Sync which rows to remove and add. Between
 * two calls data uses the same difference to find the entry behind a row.
 */
#include "app/ui/CommLogModel.h"

#include "comm/log/CommLog.h"

#include <QBrush>
#include <QColor>

#include <algorithm>

namespace {

constexpr int kFrameColumn = 4;

QString Q(const std::string &text)
{
    return QString::fromStdString(text);
}

// Failures stand out in red, the adapter's echo and retries in grey, as a technician scans
// the list for what went wrong.
QVariant ForegroundOf(CommEventKind kind)
{
    switch (kind) {
    case CommEventKind::Exception:
    case CommEventKind::BadFrame:
    case CommEventKind::Mismatch:
    case CommEventKind::LateReply:
    case CommEventKind::Timeout:
    case CommEventKind::PortError:
        return QBrush(QColor(200, 0, 0));
    case CommEventKind::Retry:
    case CommEventKind::Resync:
    case CommEventKind::EchoRemoved:
        return QBrush(QColor(110, 110, 110));
    default:
        return {};
    }
}

} // namespace

CCommLogModel::CCommLogModel(const CCommLog &log, QObject *parent)
    : QAbstractTableModel(parent)
    , m_log(log)
{
    // Takes in whatever the log already holds, so the row count is right before a view is
    // attached.
    Sync();
}

void CCommLogModel::Sync()
{
    const auto size = static_cast<int>(m_log.Size());
    // Trimming alone leaves at least the old rows minus those trimmed since: of 100 rows with 10
    // trimmed, 90 must remain. Fewer, or a trim count that went back, calls for a reset. The first
    // test also keeps the unsigned subtraction from wrapping.
    if (m_log.Trimmed() < m_trimmedSeen || size < m_rows - int(m_log.Trimmed() - m_trimmedSeen)) {
        // Cleared meanwhile.
        beginResetModel();
        m_rows = size;
        m_trimmedSeen = m_log.Trimmed();
        endResetModel();
        return;
    }
    // At most the known rows can be removed: with 5 rows shown and 12 entries trimmed, 5 go.
    const auto gone
        = static_cast<int>(std::min<std::uint64_t>(m_log.Trimmed() - m_trimmedSeen, m_rows));
    if (gone > 0) {
        beginRemoveRows({}, 0, gone - 1);
        m_rows -= gone;
        endRemoveRows();
    }
    m_trimmedSeen = m_log.Trimmed();
    // Continuing with 90 rows left and a log of 100, rows 90 to 99 are inserted.
    if (size > m_rows) {
        beginInsertRows({}, m_rows, size - 1);
        m_rows = size;
        endInsertRows();
    }
}

int CCommLogModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int CCommLogModel::columnCount(const QModelIndex &parent) const
{
    // The count must agree with headerData and with the fields EntryFields returns, which data
    // indexes by column without a check of its own.
    return parent.isValid() ? 0 : 6;
}

QVariant CCommLogModel::data(const QModelIndex &index, int role) const
{
    // Rows let go by the log since the last Sync are still shown by the view until then.
    const auto entry
        = static_cast<std::int64_t>(index.row()) - std::int64_t(m_log.Trimmed() - m_trimmedSeen);
    // Row 3 after 5 newly trimmed entries gives -2: its entry has gone, and the cell stays blank
    // until Sync removes the row.
    if (!index.isValid() || entry < 0 || entry >= std::int64_t(m_log.Size()))
        return {};
    const CommLogEntry &shown = m_log.Entries()[static_cast<std::size_t>(entry)];
    switch (role) {
    case Qt::DisplayRole:
        return Q(EntryFields(shown)[static_cast<std::size_t>(index.column())]);
    case Qt::ForegroundRole:
        return ForegroundOf(shown.kind);
    case Qt::TextAlignmentRole:
        return index.column() == 0 ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
    case Qt::ToolTipRole:
        // Long frames and meanings are cut in their columns; the whole text is a hover away.
        return index.column() >= kFrameColumn
                   ? Q(EntryFields(shown)[static_cast<std::size_t>(index.column())])
                   : QVariant();
    default:
        return {};
    }
}

QVariant CCommLogModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= 6)
        return {};
    return Q(EntryHeadings()[static_cast<std::size_t>(section)]);
}
