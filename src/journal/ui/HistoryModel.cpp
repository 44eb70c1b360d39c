/*
 * Turns journal rows into table cells. SetRows replaces the whole list; after that a view asks
 * data() for one cell and one role at a time, which leads to DisplayText for the text shown and to
 * SortValue for the key a sorting proxy compares. Cell texts are not stored but worked out from
 * the row at each request. The order of the Column enum ties the headings and the switches
 * together.
 */
#include "journal/ui/HistoryModel.h"

#include "journal/JournalOutcome.h"
#include "params/DriveModels.h"

#include <QDateTime>

namespace {

QString FromStd(const std::string &text)
{
    return QString::fromStdString(text);
}

// The caller must have checked that the text starts with the prefix, since substr throws when the
// prefix is the longer one. "failed: timeout" less its 8 leading characters gives "timeout".
QString TextAfter(const std::string &text, std::string_view prefix)
{
    return FromStd(text.substr(prefix.size()));
}

} // namespace

CHistoryModel::CHistoryModel(QObject *parent)
    : QAbstractTableModel(parent)
{}

void CHistoryModel::SetRows(std::vector<JournalRow> rows)
{
    // The reset makes views and proxies drop their indexes, and the selection goes with them; a
    // caller that wants it back has to note the ids first.
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

int CHistoryModel::rowCount(const QModelIndex &parent) const
{
    // The rows of a table have no children, so a valid parent gets 0.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int CHistoryModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : kColumnCount;
}

QVariant CHistoryModel::data(const QModelIndex &index, int role) const
{
    // Row() does not check its argument, so the range is checked here.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const JournalRow &row = Row(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return DisplayText(row, index.column());
    case Qt::ToolTipRole:
        // Long reasons of a failure do not fit the column.
        return index.column() == Outcome ? QVariant(DisplayText(row, Outcome)) : QVariant();
    case Qt::TextAlignmentRole:
        if (index.column() == Id || index.column() == Station)
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    case kSortRole:
        return SortValue(row, index.column());
    default:
        return {};
    }
}

QVariant CHistoryModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Listed in the order of Column. A heading left out at the end would still compile, as a null
    // pointer.
    static const char *const kHeadings[kColumnCount] = {
        "编号", "时间", "用户", "程序", "端口", "站号", "型号", "参数", "修改前", "修改后", "结果"};
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0
        || section >= kColumnCount)
        return {};
    return QString::fromUtf8(kHeadings[section]);
}

QString CHistoryModel::DisplayText(const JournalRow &row, int column) const
{
    switch (column) {
    case Id:
        return QString::number(row.id);
    case Time:
        return LocalTimeText(row.time);
    case User:
        return FromStd(row.user);
    case Program:
        return FromStd(row.program);
    case Port:
        return FromStd(row.port);
    case Station:
        return QString::number(row.station);
    case Model:
        return FromStd(ModelName(row.model));
    case Code:
        return FromStd(row.code);
    case Before:
        return FromStd(row.before);
    case After:
        return FromStd(row.after);
    case Outcome:
        return OutcomeText(row.outcome);
    default:
        return {};
    }
}

QVariant CHistoryModel::SortValue(const JournalRow &row, int column) const
{
    switch (column) {
    case Id:
        // A number, so that 9 sorts before 10; as text "10" would come first.
        return qlonglong(row.id);
    case Time:
        // Every row's time has the same fixed form in UTC: as text it sorts in time order,
        // which the local time shown does not across a change of the clocks.
        return FromStd(row.time);
    case Station:
        return row.station;
    case Model:
        // Sorted by the model's code, so the names shown need not come out in alphabetical order.
        return row.model;
    default:
        return DisplayText(row, column);
    }
}

QString CHistoryModel::OutcomeText(const std::string &outcome)
{
    // Pending and confirmed must match as a whole, while the other two are told by their prefix
    // and keep the text after it.
    if (outcome == kOutcomePending)
        return QStringLiteral("未完成");
    if (outcome == kOutcomeConfirmed)
        return QStringLiteral("已确认");
    if (outcome.starts_with(kFailedPrefix))
        return QStringLiteral("失败: ") + TextAfter(outcome, kFailedPrefix);
    if (outcome.starts_with(kReadBackPrefix))
        return QStringLiteral("读回 ") + TextAfter(outcome, kReadBackPrefix);
    return FromStd(outcome);
}

QString CHistoryModel::LocalTimeText(const std::string &time)
{
    // The trailing Z makes the parsed time UTC, which toLocalTime then shifts: at UTC+8,
    // 2026-12-31T23:59:58.123Z is shown as 2027-01-01 07:59:58.
    const QDateTime when = QDateTime::fromString(FromStd(time), Qt::ISODateWithMs);
    if (!when.isValid())
        return FromStd(time);
    return when.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}
