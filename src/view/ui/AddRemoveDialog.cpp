/*
 * Lets the user move parameters between a list of available ones and a custom list, and reorder
 * the custom one. m_list holds the entries, the selections and the rules for which buttons are
 * enabled; the two boxes only mirror it. A selection change in a box is passed to m_list and
 * refreshes the buttons. A button acts on m_list, after which ShowList refills both boxes and sets
 * the buttons again.
 */
#include "view/ui/AddRemoveDialog.h"

#include "ui/HelpTopic.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// Narrower than the longest names on purpose: the boxes scroll sideways instead.
constexpr int kBoxWidth = 210;
constexpr int kBoxHeight = 320;

QListWidget *MakeBox(QWidget *parent)
{
    auto *box = new QListWidget(parent);
    box->setSelectionMode(QAbstractItemView::SingleSelection);
    // Box rows serve as positions in m_list's lists, so the box must not reorder them.
    box->setSortingEnabled(false);
    // Every text whole, the box as wide inside as its widest text: a name is read by scrolling.
    box->setTextElideMode(Qt::ElideNone);
    box->setWordWrap(false);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    box->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    box->setMinimumSize(kBoxWidth, kBoxHeight);
    return box;
}

// Adding the box to the group's layout makes the group its parent in place of the dialog.
QGroupBox *Framed(const QString &title, QWidget *box, QWidget *parent)
{
    auto *group = new QGroupBox(title, parent);
    auto *layout = new QVBoxLayout(group);
    layout->addWidget(box);
    return group;
}

// Asks for the selected item, not the current one, because a list can have a current row with
// nothing selected. The result is -1 when there is no selection.
int SelectedRow(const QListWidget *box)
{
    const QList<QListWidgetItem *> selected = box->selectedItems();
    return selected.isEmpty() ? -1 : box->row(selected.front());
}

// Refilling keeps the box where the user had scrolled it; only a selection out of view moves it.
void Fill(QListWidget *box, const std::vector<DefiniteParam> &entries, int selection)
{
    // Clearing and reselecting would otherwise emit itemSelectionChanged, and the handlers would
    // overwrite the selection in m_list halfway through the refill. Signals resume when the
    // function returns.
    const QSignalBlocker quiet(box);
    const int scrolled = box->verticalScrollBar()->value();
    box->clear();
    for (const DefiniteParam &entry : entries)
        box->addItem(QString::fromStdString(EntryText(entry)));
    box->verticalScrollBar()->setValue(scrolled);
    // A negative selection means none, so both the current row and the highlight are removed.
    if (selection < 0) {
        box->setCurrentRow(-1);
        box->clearSelection();
        return;
    }
    box->setCurrentRow(selection);
    box->scrollToItem(box->item(selection));
}

} // namespace

CAddRemoveDialog::CAddRemoveDialog(const std::vector<DefiniteParam> &list, QWidget *parent)
    : QDialog(parent)
    , m_list(list)
    , m_availableBox(MakeBox(this))
    , m_customBox(MakeBox(this))
    , m_add(new QPushButton(QStringLiteral("添加(&A) ->"), this))
    , m_remove(new QPushButton(QStringLiteral("<- 删除(&R)"), this))
    , m_addAll(new QPushButton(QStringLiteral("添加所有(&L)"), this))
    , m_removeAll(new QPushButton(QStringLiteral("删除所有(&V)"), this))
    , m_up(new QPushButton(QStringLiteral("上移(&U)"), this))
    , m_down(new QPushButton(QStringLiteral("下移(&D)"), this))
    , m_ok(new QPushButton(QStringLiteral("确定"), this))
    , m_cancel(new QPushButton(QStringLiteral("取消"), this))
{
    SetHelpTopic(this, QStringLiteral("edit.html#custom"));
    setWindowTitle(QStringLiteral("添加/删除"));
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(Framed(QStringLiteral("所有参数"), m_availableBox, this));
    layout->addLayout(MakeButtonColumn());
    layout->addWidget(Framed(QStringLiteral("自定参数"), m_customBox, this));
    m_ok->setDefault(true);
    Connect();
    // Gives the boxes their first contents and the buttons their first state.
    ShowList();
}

// The layout is made without a parent; the constructor's addLayout call hands it to the dialog's
// layout.
QLayout *CAddRemoveDialog::MakeButtonColumn()
{
    auto *column = new QVBoxLayout;
    column->addStretch();
    for (QPushButton *button : {m_add, m_remove, m_addAll, m_removeAll, m_up, m_down}) {
        column->addWidget(button);
        // The gaps split the six buttons into three pairs: one entry, all entries, and order.
        if (button == m_remove || button == m_removeAll)
            column->addSpacing(12);
    }
    column->addStretch();
    column->addWidget(m_ok);
    column->addWidget(m_cancel);
    return column;
}

void CAddRemoveDialog::Connect()
{
    connect(m_add, &QPushButton::clicked, this, &CAddRemoveDialog::OnAdd);
    connect(m_remove, &QPushButton::clicked, this, &CAddRemoveDialog::OnRemove);
    connect(m_addAll, &QPushButton::clicked, this, &CAddRemoveDialog::OnAddAll);
    connect(m_removeAll, &QPushButton::clicked, this, &CAddRemoveDialog::OnRemoveAll);
    connect(m_up, &QPushButton::clicked, this, &CAddRemoveDialog::OnUp);
    connect(m_down, &QPushButton::clicked, this, &CAddRemoveDialog::OnDown);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_availableBox, &QListWidget::itemSelectionChanged, this,
            &CAddRemoveDialog::OnAvailableSelectionChanged);
    connect(m_customBox, &QListWidget::itemSelectionChanged, this,
            &CAddRemoveDialog::OnCustomSelectionChanged);
    // A double click acts on the entry clicked, whatever the selection was before.
    connect(m_availableBox, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *item) {
        // The row is read before OnAdd, whose refill deletes the clicked item; the item must not
        // be used after that.
        m_list.SelectAvailable(m_availableBox->row(item));
        OnAdd();
    });
    connect(m_customBox, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *item) {
        m_list.SelectCustom(m_customBox->row(item));
        OnRemove();
    });
}

// Both boxes are refilled after every action, since moving an entry can change both lists. The
// buttons come last and follow the resulting selections.
void CAddRemoveDialog::ShowList()
{
    Fill(m_availableBox, m_list.Available(), m_list.AvailableSelection());
    Fill(m_customBox, m_list.Custom(), m_list.CustomSelection());
    ShowButtons();
}

void CAddRemoveDialog::ShowButtons()
{
    const DefiniteParamList::Buttons enabled = m_list.Enabled();
    m_add->setEnabled(enabled.add);
    m_remove->setEnabled(enabled.remove);
    m_addAll->setEnabled(enabled.addAll);
    m_removeAll->setEnabled(enabled.removeAll);
    m_up->setEnabled(enabled.up);
    m_down->setEnabled(enabled.down);
}

// Nothing is read from the box here: m_list already knows the selection from the selection handler
// or the double click. The other button handlers work the same way.
void CAddRemoveDialog::OnAdd()
{
    m_list.Add();
    ShowList();
}

void CAddRemoveDialog::OnRemove()
{
    m_list.Remove();
    ShowList();
}

void CAddRemoveDialog::OnAddAll()
{
    m_list.AddAll();
    ShowList();
}

void CAddRemoveDialog::OnRemoveAll()
{
    m_list.RemoveAll();
    ShowList();
}

// The refill selects the row m_list reports after the move, not the row that was highlighted
// before it.
void CAddRemoveDialog::OnUp()
{
    m_list.MoveUp();
    ShowList();
}

void CAddRemoveDialog::OnDown()
{
    m_list.MoveDown();
    ShowList();
}

// Only the buttons are refreshed. A refill here would clear the box while it is still reporting
// its own selection change. Selecting the fifth entry passes 4, and losing the selection passes
// -1.
void CAddRemoveDialog::OnAvailableSelectionChanged()
{
    m_list.SelectAvailable(SelectedRow(m_availableBox));
    ShowButtons();
}

void CAddRemoveDialog::OnCustomSelectionChanged()
{
    m_list.SelectCustom(SelectedRow(m_customBox));
    ShowButtons();
}
