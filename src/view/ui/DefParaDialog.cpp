/*
 * Shows the parameters of an editable list in a grid, one row each, and turns a committed cell
 * into a ValueCommitted signal carrying the chosen station and a set of callbacks into the grid.
 * The constructor builds the controls, fills the grid and connects the signals last, so that
 * setting up triggers no slot. Commits arrive over a queued connection; OnAddRemove and done
 * therefore deliver them by PassOnPendingEdit before the rows change or the dialog closes. An
 * accepted add/remove replaces List, the application's setting and the grid rows together.
 */
#include "view/ui/DefParaDialog.h"

#include "document/AppState.h"
#include "document/DefiniteParamList.h"
#include "document/KestrinDoc.h"
#include "params/ParamCatalogue.h"
#include "ui/HelpTopic.h"
#include "ui/ShellServices.h"
#include "view/ParamGridLayout.h"
#include "view/ui/AddRemoveDialog.h"
#include "view/ui/GridCtrl.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>

namespace {

// BuildGrid indexes these by column, so ParamGridColumns(0) must not give more than five. They add
// up to 530 pixels, the base of the grid's minimum width.
constexpr std::array<int, 5> kColumnWidths = {260, 40, 90, 70, 70};
const QColor kCellBackground(255, 255, 224);
const QColor kDefaultColour(255, 0, 0);
const QColor kSettingColour(0, 0, 255);
constexpr int kGridHeight = 300;
// Room beyond the columns' own widths, shared out among them: enough for a default of
// 50.00/60.00 to show whole.
constexpr int kExtraWidth = 100;

QColor ColourOf(GridColumn column)
{
    if (column == GridColumn::Default)
        return kDefaultColour;
    if (column == GridColumn::Setting)
        return kSettingColour;
    // An invalid QColor: the other columns name no colour of their own.
    return {};
}

bool IsEnterOrEsc(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape;
}

} // namespace

CDefParaDialog::CDefParaDialog(CKestrinDoc &doc, AppState &app, Prompts &prompts,
                               ShellServices &shell, QWidget *parent)
    : QDialog(parent)
    , List(CleanedList(app.Settings.DefiniteParamList))
    , m_doc(doc)
    , m_app(app)
    , m_shell(shell)
    , m_grid(new CGridCtrl(app, prompts, this))
    , m_station(new QComboBox(this))
    , m_addRemove(new QPushButton(QStringLiteral("添加/删除(&A)"), this))
    , m_close(new QPushButton(QStringLiteral("关闭(&C)"), this))
{
    SetHelpTopic(this, QStringLiteral("edit.html#custom"));
    setWindowTitle(QStringLiteral("自定参数"));
    auto *group = new QGroupBox(QStringLiteral("参数"), this);
    auto *groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(m_grid);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(MakeTopRow());
    layout->addWidget(group);

    for (int station = 1; station <= kStationCount; ++station)
        m_station->addItem(QString::number(station));
    // Stations count from 1 and entries from 0, so station 1 is entry 0.
    m_station->setCurrentIndex(Station - 1);
    // Without a link there is no station to choose; the edits stay in the document.
    m_station->setEnabled(app.Connected);

    PrepareGrid();
    BuildGrid();
    // The size hint is only meaningful once PrepareGrid has set the grid's minimum width and
    // height.
    resize(sizeHint().width() + kExtraWidth, sizeHint().height());
    connect(m_station, &QComboBox::currentIndexChanged, this, &CDefParaDialog::OnStationChanged);
    connect(m_addRemove, &QPushButton::clicked, this, &CDefParaDialog::OnAddRemove);
    // reject() ends in done(), so a value still being typed is passed on here too, not dropped.
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
    // Queued, so the slot runs after the grid has returned from its own commit code.
    // PassOnPendingEdit relies on the call waiting as a posted MetaCall event for this dialog.
    connect(m_grid, &CGridCtrl::SettingCommitted, this, &CDefParaDialog::OnGridValueCommitted,
            Qt::QueuedConnection);
}

QLayout *CDefParaDialog::MakeTopRow()
{
    auto *row = new QHBoxLayout;
    auto *label = new QLabel(QStringLiteral("站号:"), this);
    label->setBuddy(m_station);
    row->addWidget(label);
    row->addWidget(m_station);
    row->addStretch();
    row->addWidget(m_addRemove);
    row->addWidget(m_close);
    return row;
}

void CDefParaDialog::PrepareGrid()
{
    m_grid->setObjectName(QStringLiteral("CustomGrid"));
    m_grid->CompareMode = 0;
    m_grid->InCustomDialog = true;
    m_grid->SetDocument(&m_doc);
    m_grid->SetEditable(true);
    m_grid->SetTitleTips(false);
    // The dialog's own face rather than the view's fixed-pitch table.
    m_grid->setFont(font());
    m_grid->horizontalHeader()->setFont(font());
    QPalette colours = m_grid->palette();
    colours.setColor(QPalette::Base, kCellBackground);
    m_grid->setPalette(colours);
    m_grid->setMinimumHeight(kGridHeight);
    // The frame counts on both sides: a frame of 1 pixel gives 2 + 530 = 532.
    int width = 2 * m_grid->frameWidth();
    for (const int column : kColumnWidths)
        width += column;
    m_grid->setMinimumWidth(width);
}

void CDefParaDialog::BuildGrid()
{
    const std::vector<GridColumn> columns = ParamGridColumns(0);
    const int columnCount = static_cast<int>(columns.size());
    // Row 0 is the header, so three parameters need four rows and fill rows 1 to 3. An empty list
    // leaves the header alone.
    m_grid->SetGridSize(static_cast<int>(List.size()) + 1, columnCount);
    for (int column = 0; column < columnCount; ++column)
        m_grid->SetHeaderText(column, ParamGridHeader(m_doc, columns[column]));
    int row = 1;
    for (const DefiniteParam &entry : List) {
        const ParamIndex index = IndexOfId(entry.Id());
        for (int column = 0; column < columnCount; ++column) {
            GridCell cell;
            cell.text = ParamGridText(m_doc, columns[column], index);
            cell.colour = ColourOf(columns[column]);
            cell.ellipsis = true;
            cell.readOnly = !IsSettingEditable(columns[column], 0, index);
            m_grid->SetCell(row, column, cell);
        }
        ++row;
    }
    // The fixed widths come after AutoSize so that they are the ones that stand;
    // ExpandColumnsToFit then starts from them.
    m_grid->AutoSize();
    for (int column = 0; column < columnCount; ++column)
        m_grid->setColumnWidth(column, kColumnWidths[column]);
    m_grid->ExpandColumnsToFit();
}

EditedGrid CDefParaDialog::EditedGridOf(int id)
{
    EditedGrid grid;
    // The undo fields are copied, so a later edit in the grid does not change what this one would
    // restore.
    grid.UndoText = m_grid->UndoText;
    grid.UndoValue = m_grid->UndoValue;
    grid.UndoRow = m_grid->UndoRow;
    grid.UndoColumn = m_grid->UndoColumn;
    grid.WasModified = m_grid->WasModified;
    // The edit is taken further after the dialog may have closed or rebuilt its grid.
    QPointer<CGridCtrl> target(m_grid);
    // Captured by value and compared with column 1 at the time of the call. If the list was
    // rebuilt and the row now shows another parameter, the late text is dropped instead of landing
    // in the wrong row.
    const std::string code = CodeText(id);
    grid.SetCellText = [target, code](int row, int column, const std::string &text) {
        if (target && target->CellText(row, 1) == code)
            target->SetCellText(row, column, text);
    };
    grid.SetFocus = [target] {
        if (target && target->isVisible())
            target->setFocus();
    };
    grid.Redraw = [target] {
        if (target)
            target->viewport()->update();
    };
    return grid;
}

void CDefParaDialog::OnGridValueCommitted(int id)
{
    emit ValueCommitted(id, Station, EditedGridOf(id));
}

void CDefParaDialog::OnStationChanged(int position)
{
    // Entry 0 is station 1 and entry 253 is station 254.
    Station = position + 1;
}

void CDefParaDialog::PassOnPendingEdit()
{
    // The order matters: finishing the edit posts the queued commit, and sendPostedEvents then
    // delivers it at once. ValueCommitted thus goes out while the rows still match the edit.
    m_grid->FinishEdit();
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
}

void CDefParaDialog::OnAddRemove()
{
    PassOnPendingEdit();
    CAddRemoveDialog dialog(List, this);
    const int result = m_shell.RunDialog(dialog);
    // Any other result leaves List, the setting and the grid as they were.
    if (result != QDialog::Accepted)
        return;
    List = dialog.List();
    m_app.Settings.DefiniteParamList = List;
    BuildGrid();
}

void CDefParaDialog::done(int result)
{
    // Must precede the base call, which hides the dialog: the edit is passed on while the grid is
    // still showing.
    PassOnPendingEdit();
    QDialog::done(result);
}

bool CDefParaDialog::KeepsEnterAndEsc(const QWidget *widget) const
{
    // isAncestorOf is false for the widget itself, hence the separate comparisons; it covers
    // children such as an open cell editor. With no focus widget the answer is false.
    return widget
           && (widget == m_grid || m_grid->isAncestorOf(widget) || widget == m_station
               || m_station->isAncestorOf(widget));
}

// Enter or Esc typed in the grid or the station list belongs there: it must neither close the
// dialog with a value half entered nor press a button the user is not looking at.
void CDefParaDialog::keyPressEvent(QKeyEvent *event)
{
    if (IsEnterOrEsc(event->key()) && KeepsEnterAndEsc(focusWidget())) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
