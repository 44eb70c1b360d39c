/*
 * Shows the journal in a sortable table and hands selected writes to the undo hook. A change of a
 * filter leads to Refresh, which builds a JournalFilter, runs the query hook and puts the rows
 * into the model; the table sees them through a sorting proxy, so view rows and model rows have to
 * be mapped to each other. UndoBlocker alone decides whether an undo is possible: UpdateUndo turns
 * its answer into the button's state and tooltip, and UndoSelected goes by that state. LineChanged
 * keeps the port filter in step with the open line.
 */
#include "journal/ui/HistoryWindow.h"

#include "journal/JournalOutcome.h"
#include "journal/ui/HistoryModel.h"
#include "ui/HelpTopic.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSortFilterProxyModel>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

namespace {

// The highest station address a line's drives take; 0 in the spin box stands for every one.
constexpr int kHighestStation = 254;

// In the order of CHistoryModel::Column. The last section stretches, so its width follows the
// window.
const int kColumnWidths[CHistoryModel::kColumnCount]
    = {56, 140, 80, 70, 180, 44, 80, 44, 70, 70, 160};

QString Q(const std::string &text)
{
    return QString::fromStdString(text);
}

} // namespace

CHistoryWindow::CHistoryWindow(HistoryWindowHooks hooks, QWidget *parent)
    : QDialog(parent)
    , m_hooks(std::move(hooks))
{
    SetHelpTopic(this, QStringLiteral("history.html"));
    setWindowTitle(QStringLiteral("修改记录"));
    setModal(false);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(CreateFilterRow());

    m_model = new CHistoryModel(this);
    m_sorted = new QSortFilterProxyModel(this);
    m_sorted->setSourceModel(m_model);
    m_sorted->setSortRole(CHistoryModel::kSortRole);
    m_table = new QTableView(this);
    m_table->setModel(m_sorted);
    m_table->setSortingEnabled(true);
    // The newest write stands last, the order in which Refresh scrolls to the bottom.
    m_table->sortByColumn(CHistoryModel::Id, Qt::AscendingOrder);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setWordWrap(false);
    // Tab leaves the table for the next control; the arrows move within it.
    m_table->setTabKeyNavigation(false);
    m_table->verticalHeader()->hide();
    m_table->verticalHeader()->setDefaultSectionSize(m_table->fontMetrics().height() + 6);
    m_table->horizontalHeader()->setStretchLastSection(true);
    for (int column = 0; column < CHistoryModel::kColumnCount; ++column)
        m_table->setColumnWidth(column, kColumnWidths[column]);
    // The selection model comes with setModel, so this connection has to be made after it.
    connect(m_table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CHistoryWindow::UpdateUndo);
    layout->addWidget(m_table, 1);
    layout->addWidget(CreateButtonRow());

    // Ctrl+Z takes back what is selected wherever the keyboard is in the window; Delete is
    // left alone, since an undo writes to a drive.
    auto *undoKey = new QShortcut(QKeySequence::Undo, this);
    undoKey->setContext(Qt::WindowShortcut);
    connect(undoKey, &QShortcut::activated, this, &CHistoryWindow::UndoSelected);
    // Enter in the parameter box filters; it must not press a button that writes.
    for (QPushButton *button : findChildren<QPushButton *>())
        button->setAutoDefault(false);
    // Each call links just two controls, so the chain is built pair by pair in the order listed.
    QWidget *const order[] = {m_thisLine, m_station, m_code, m_refresh, m_table, m_undo};
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    resize(1080, 480);
    // This comes last because it uses the filter box, the table and the undo button. The window is
    // not visible yet, so no query runs here; showEvent does the first one.
    LineChanged();
}

CHistoryWindow::~CHistoryWindow() = default;

QWidget *CHistoryWindow::CreateFilterRow()
{
    auto *row = new QWidget(this);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    m_thisLine = new QCheckBox(QStringLiteral("本线(&L)"), row);
    layout->addWidget(m_thisLine);
    auto *stationLabel = new QLabel(QStringLiteral("站号(&S):"), row);
    m_station = new QSpinBox(row);
    m_station->setRange(0, kHighestStation);
    // The special text replaces the lowest value, so 0 reads as "全部", and Filter() leaves the
    // station unset for it.
    m_station->setSpecialValueText(QStringLiteral("全部"));
    stationLabel->setBuddy(m_station);
    layout->addWidget(stationLabel);
    layout->addWidget(m_station);
    auto *codeLabel = new QLabel(QStringLiteral("参数(&P):"), row);
    m_code = new QLineEdit(row);
    m_code->setPlaceholderText(QStringLiteral("全部"));
    m_code->setClearButtonEnabled(true);
    m_code->setMaximumWidth(120);
    codeLabel->setBuddy(m_code);
    layout->addWidget(codeLabel);
    layout->addWidget(m_code);
    m_refresh = new QPushButton(QStringLiteral("刷新(&R)"), row);
    layout->addWidget(m_refresh);
    layout->addStretch(1);
    connect(m_thisLine, &QCheckBox::toggled, this, &CHistoryWindow::Refresh);
    connect(m_station, &QSpinBox::valueChanged, this, &CHistoryWindow::Refresh);
    // This comes on Enter or when the box loses the focus, not at each key, so a half-typed code
    // does not start a query.
    connect(m_code, &QLineEdit::editingFinished, this, &CHistoryWindow::Refresh);
    connect(m_refresh, &QPushButton::clicked, this, &CHistoryWindow::Refresh);
    return row;
}

QWidget *CHistoryWindow::CreateButtonRow()
{
    auto *row = new QWidget(this);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    m_status = new QLabel(row);
    // A message from the query is shown as it stands, even when it holds characters that look like
    // markup.
    m_status->setTextFormat(Qt::PlainText);
    m_status->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(m_status, 1);
    m_undo = new QPushButton(QStringLiteral("撤销所选修改(&U)"), row);
    connect(m_undo, &QPushButton::clicked, this, &CHistoryWindow::UndoSelected);
    layout->addWidget(m_undo);
    return row;
}

JournalFilter CHistoryWindow::Filter() const
{
    JournalFilter filter;
    // The box is disabled while no line is open; the port then stays empty and rows of every port
    // match.
    if (m_thisLine->isEnabled() && m_thisLine->isChecked())
        filter.port = LinePort();
    if (m_station->value() != m_station->minimum())
        filter.station = m_station->value();
    // Codes are on record as the catalogue spells them ("F01"); "f01" is meant the same.
    filter.code = m_code->text().trimmed().toUpper().toStdString();
    return filter;
}

void CHistoryWindow::Refresh()
{
    if (!m_hooks.query)
        return;
    // The ids are noted before SetRows, whose reset clears the selection. Row numbers would not
    // do, since the new list may place the same write elsewhere.
    const std::vector<std::int64_t> selected = SelectedIds();
    std::vector<JournalRow> rows;
    try {
        // When the query throws, the method leaves before SetRows, so the table and its selection
        // stay as they were.
        rows = m_hooks.query(Filter());
    } catch (const std::exception &e) {
        m_status->setText(QString::fromUtf8(e.what()));
        return;
    }
    // Counted before the rows are moved into the model.
    const std::size_t count = rows.size();
    m_model->SetRows(std::move(rows));
    Select(selected);
    m_status->setText(QStringLiteral("共 %1 条修改").arg(count));
    // New rows are the newest: the list goes where they are.
    if (m_table->horizontalHeader()->sortIndicatorSection() == CHistoryModel::Id
        && m_table->horizontalHeader()->sortIndicatorOrder() == Qt::AscendingOrder
        && selected.empty())
        m_table->scrollToBottom();
    UpdateUndo();
}

void CHistoryWindow::LineChanged()
{
    const std::string port = LinePort();
    // m_shownLine holds nothing at first, so even an empty port counts as a change and sets up the
    // box. While the port stays the same, the user's own tick is left alone.
    if (port != m_shownLine) {
        m_shownLine = port;
        // setChecked would otherwise emit toggled and run Refresh, even in a hidden window. The
        // rows are read below instead, once the box is fully set.
        const QSignalBlocker quiet(m_thisLine);
        // A new line is shown by itself first; with no line the filter has nothing to name.
        m_thisLine->setEnabled(!port.empty());
        m_thisLine->setChecked(!port.empty());
        m_thisLine->setToolTip(port.empty()
                                   ? QStringLiteral("未连接: 显示所有端口的修改")
                                   : QStringLiteral("只显示端口 %1 上的修改").arg(Q(port)));
        if (isVisible())
            Refresh();
    }
    UpdateUndo();
}

void CHistoryWindow::UndoSelected()
{
    // The line may have gone since the button was last set.
    LineChanged();
    // The shortcut comes here without passing through the button, so the button's state is checked
    // for both. LineChanged has just brought it up to date through UpdateUndo.
    if (!m_undo->isEnabled() || !m_hooks.undo)
        return;
    m_hooks.undo(SelectedRows());
}

void CHistoryWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The port filter has to be set before the read, since Filter() takes it from the box.
    LineChanged();
    Refresh();
}

std::vector<JournalRow> CHistoryWindow::SelectedRows() const
{
    std::vector<JournalRow> rows;
    // The selection is in the proxy's rows, while Row() counts in the model's: the top line of a
    // sorted table can be any row of the journal.
    for (const QModelIndex &index : m_table->selectionModel()->selectedRows())
        rows.push_back(m_model->Row(m_sorted->mapToSource(index).row()));
    // Ids grow with each write, so the highest is the newest. If write 7 took F01 from 10 to 20
    // and write 8 from 20 to 30, undoing 8 and then 7 ends at 10; the other way round would end at
    // 20.
    std::sort(rows.begin(), rows.end(),
              [](const JournalRow &a, const JournalRow &b) { return a.id > b.id; });
    return rows;
}

QString CHistoryWindow::UndoBlocker() const
{
    const std::string port = LinePort();
    if (port.empty())
        return QStringLiteral("尚未连接变频器: 请先连接 (操作 > 连接)");
    const std::vector<JournalRow> rows = SelectedRows();
    if (rows.empty())
        return QStringLiteral("请先在表中选择要撤销的修改");
    // One unfit row blocks the whole selection. The rows come newest first, so the message names
    // the newest unfit one.
    for (const JournalRow &row : rows) {
        const QString id = QString::number(row.id);
        // Pending is tested first because it is not settled either, and the next test would report
        // it as a failure.
        if (row.outcome == kOutcomePending)
            return QStringLiteral("编号 %1 的修改未完成: 不知道变频器是否已写入, 不能撤销").arg(id);
        if (!OutcomeIsSettled(row.outcome))
            return QStringLiteral("编号 %1 的修改失败: 变频器没有确认写入的值, 不能撤销").arg(id);
        // Ports are compared as text, so the hook must name the line exactly as the journal has
        // it.
        if (row.port != port) {
            return QStringLiteral("编号 %1 的修改在端口 %2 上, 不在当前连接的线路 %3 上")
                .arg(id, Q(row.port), Q(port));
        }
    }
    return {};
}

void CHistoryWindow::UpdateUndo()
{
    const QString why = UndoBlocker();
    m_undo->setEnabled(why.isEmpty());
    m_undo->setToolTip(why.isEmpty() ? QStringLiteral("把所选修改的参数改回修改前的值 (Ctrl+Z)")
                                     : why);
}

std::string CHistoryWindow::LinePort() const
{
    return m_hooks.linePort ? m_hooks.linePort() : std::string();
}

std::vector<std::int64_t> CHistoryWindow::SelectedIds() const
{
    std::vector<std::int64_t> ids;
    for (const JournalRow &row : SelectedRows())
        ids.push_back(row.id);
    return ids;
}

void CHistoryWindow::Select(const std::vector<std::int64_t> &ids)
{
    // Ids no longer listed are passed over, so the new selection may be smaller than the old one
    // or empty.
    QItemSelection selection;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        if (std::find(ids.begin(), ids.end(), m_model->Row(row).id) == ids.end())
            continue;
        // The index is mapped to the proxy, where the table's selection lives. Each row gets a
        // range of its own, since neighbours in the model may lie apart once sorted.
        const QModelIndex first = m_sorted->mapFromSource(m_model->index(row, 0));
        selection.select(first, first.siblingAtColumn(CHistoryModel::kColumnCount - 1));
    }
    // A single call replaces the selection in one go, so UpdateUndo does not run for each row in
    // turn.
    m_table->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}
