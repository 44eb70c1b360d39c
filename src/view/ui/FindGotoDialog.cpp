/*
 * Switches one set of overlaid controls between a find page and a go-to page and sends the user's
 * request as a signal. Mode holds the page and decides what the two shared radio buttons mean:
 * search direction or code group. Choices go into the public members as they are made, except the
 * search text, which is copied just before its request is sent. Where the code itself changes the
 * tab or the number list, it blocks that control's signals, so the slots answer the user and not
 * the dialog.
 */
#include "view/ui/FindGotoDialog.h"

#include "params/ParamCatalogue.h"
#include "params/TextIds.h"
#include "params/TextTable.h"
#include "ui/HelpTopic.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QVBoxLayout>

namespace {

QString Qt8(const std::string &text)
{
    return QString::fromStdString(text);
}

QPushButton *Button(QWidget *parent, const char *name, const QString &text)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    // Enter alone does nothing in this dialog, also on a button that has the focus.
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

// Returns the pointer with its own type, so a control can be created, named and stored in one
// expression.
template<typename Widget>
Widget *Named(Widget *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

void KeepPlaceWhenHidden(QWidget *widget)
{
    QSizePolicy policy = widget->sizePolicy();
    // A hidden control goes on claiming its space in the layout, so the dialog does not change
    // size when the page changes.
    policy.setRetainSizeWhenHidden(true);
    widget->setSizePolicy(policy);
}

} // namespace

CFindGotoDialog::CFindGotoDialog(QWidget *owner)
    : QDialog(owner)
{
    SetHelpTopic(this, QStringLiteral("edit.html#find"));
    setWindowTitle(QStringLiteral("查找与定位"));
    setModal(false);
    BuildControls();
    LayOutControls();
    ConnectControls();
    // The first tab added to an empty QTabBar becomes current and emits currentChanged, so
    // ShowPage already runs here and needs all controls built. The order of the tabs must match
    // the Page values.
    m_tabs->addTab(Qt8(Text(TextId::FindTab)));
    m_tabs->addTab(Qt8(Text(TextId::GoToTab)));
    FillNumbers();
    ShowPage(Mode);
}

void CFindGotoDialog::BuildControls()
{
    m_tabs = Named(new QTabBar(this), "tab1037");
    m_group = Named(new QGroupBox(this), "group1040");
    m_first = Named(new QRadioButton(m_group), "radio1038");
    m_second = Named(new QRadioButton(m_group), "radio1039");
    m_findLabel = Named(new QLabel(QStringLiteral("查找内容:"), this), "label1041");
    m_findEdit = Named(new QLineEdit(this), "edit1010");
    m_gotoLabel = Named(new QLabel(QStringLiteral("定位代码:"), this), "label1042");
    m_number = Named(new QComboBox(this), "combo1016");
    m_number->setEditable(true);
    // Otherwise Enter could add the typed text as an entry, and an entry's position would no
    // longer equal its number.
    m_number->setInsertPolicy(QComboBox::NoInsert);
    // Qt's completion would fill in digits the user did not type.
    m_number->setCompleter(nullptr);
    m_number->lineEdit()->setMaxLength(2);
    m_findNext = Button(this, "button1011", QStringLiteral("下一个(&N)"));
    m_cancel = Button(this, "button2", QStringLiteral("取消"));
    m_go = Button(this, "button1012", QStringLiteral("定位(&T)"));
    m_close = Button(this, "button3", QStringLiteral("关闭(&C)"));
    for (QWidget *pageControl : std::initializer_list<QWidget *>{
             m_findLabel, m_findEdit, m_gotoLabel, m_number, m_findNext, m_cancel, m_go, m_close})
        KeepPlaceWhenHidden(pageControl);
}

// Both pages use the same places; the controls of the other page are hidden.
void CFindGotoDialog::LayOutControls()
{
    auto *radios = new QVBoxLayout(m_group);
    radios->addWidget(m_first);
    radios->addWidget(m_second);
    auto *grid = new QGridLayout(this);
    grid->addWidget(m_tabs, 0, 0, 1, 3);
    grid->addWidget(m_findLabel, 1, 0);
    grid->addWidget(m_gotoLabel, 1, 0);
    grid->addWidget(m_findEdit, 1, 1);
    grid->addWidget(m_number, 1, 1);
    grid->addWidget(m_findNext, 1, 2);
    grid->addWidget(m_go, 1, 2);
    grid->addWidget(m_group, 2, 0, 1, 2);
    grid->addWidget(m_cancel, 2, 2, Qt::AlignTop);
    grid->addWidget(m_close, 2, 2, Qt::AlignTop);
    grid->setColumnStretch(1, 1);
    m_findEdit->setMinimumWidth(180);
}

void CFindGotoDialog::ConnectControls()
{
    connect(m_tabs, &QTabBar::currentChanged, this, &CFindGotoDialog::ShowPage);
    // clicked, unlike toggled, is not emitted by setChecked. ShowPage can therefore set the radios
    // for a page without changing SearchDown or GotoGroup.
    connect(m_first, &QRadioButton::clicked, this, &CFindGotoDialog::OnFirstRadio);
    connect(m_second, &QRadioButton::clicked, this, &CFindGotoDialog::OnSecondRadio);
    // Filling and typing change the entry with signals off, so both signals come from the
    // user; choosing the entry already shown again (after typing a number that matched nothing)
    // is only an activation.
    const auto choose = [this](int position) {
        // The entries run from 0 without gaps, so the position is the number itself.
        GotoNumber = position;
    };
    connect(m_number, &QComboBox::currentIndexChanged, this, choose);
    connect(m_number, &QComboBox::activated, this, choose);
    connect(m_number->lineEdit(), &QLineEdit::textEdited, this, &CFindGotoDialog::OnNumberTyped);
    connect(m_findNext, &QPushButton::clicked, this, &CFindGotoDialog::OnFindNext);
    connect(m_go, &QPushButton::clicked, this, &CFindGotoDialog::OnGo);
    // Both buttons merely hide the dialog; nothing entered is reset.
    connect(m_cancel, &QPushButton::clicked, this, &QWidget::hide);
    connect(m_close, &QPushButton::clicked, this, &QWidget::hide);
}

void CFindGotoDialog::ShowPage(int page)
{
    // Any value other than GotoPage, -1 included, shows the find page.
    Mode = page == GotoPage ? GotoPage : FindPage;
    const bool find = Mode == FindPage;
    {
        // Without this, setCurrentIndex would emit currentChanged and call ShowPage again from
        // within itself.
        const QSignalBlocker quiet(m_tabs);
        m_tabs->setCurrentIndex(Mode);
    }
    m_group->setTitle(Qt8(Text(find ? TextId::DirectionLabel : TextId::CodeTypeLabel)));
    m_first->setText(find ? Qt8(Text(TextId::Up)) : QStringLiteral("Fxx"));
    m_second->setText(find ? Qt8(Text(TextId::Down)) : QStringLiteral("Cxx"));
    for (QWidget *control :
         {static_cast<QWidget *>(m_findLabel), static_cast<QWidget *>(m_findEdit),
          static_cast<QWidget *>(m_findNext), static_cast<QWidget *>(m_cancel)})
        control->setVisible(find);
    for (QWidget *control : {static_cast<QWidget *>(m_gotoLabel), static_cast<QWidget *>(m_number),
                             static_cast<QWidget *>(m_go), static_cast<QWidget *>(m_close)})
        control->setVisible(!find);
    // Each page restores its own choice: SearchDown true checks the second button on the find
    // page, GotoGroup 0 the first on the go-to page. The radios share a parent, so checking one
    // clears the other.
    const bool second = find ? SearchDown : GotoGroup == 1;
    (second ? m_second : m_first)->setChecked(true);
    (find ? static_cast<QWidget *>(m_findEdit) : m_number)->setFocus();
}

void CFindGotoDialog::FillNumbers()
{
    const QSignalBlocker quiet(m_number);
    m_number->clear();
    // Numbering restarts at 0 in each group, so GotoNumber means something only together with
    // GotoGroup. With 60 basic rows out of 100, say, group 0 would run from 0 to 59 and group 1
    // from 0 to 39.
    const int last = GotoGroup == 0 ? kBasicRows - 1 : kParamRows - kBasicRows - 1;
    for (int number = 0; number <= last; ++number)
        m_number->addItem(QString::number(number));
    // Set by hand because the blocked signals cannot do it.
    GotoNumber = 0;
    m_number->setCurrentIndex(0);
}

void CFindGotoDialog::OnFirstRadio()
{
    if (Mode == FindPage) {
        SearchDown = false;
    } else if (GotoGroup == 1) {
        GotoGroup = 0;
        FillNumbers();
    }
}

void CFindGotoDialog::OnSecondRadio()
{
    if (Mode == FindPage) {
        SearchDown = true;
    } else if (GotoGroup == 0) {
        GotoGroup = 1;
        FillNumbers();
    }
}

// The typed text stays as typed; the entry it begins is what go to will use.
void CFindGotoDialog::OnNumberTyped(const QString &typed)
{
    // Stays -1 if nothing matches. The entries ascend, so the first match is the smallest: "1"
    // finds 1 before 10. "05" finds nothing, and an emptied field matches entry 0, since every
    // text starts with the empty one.
    GotoNumber = -1;
    for (int position = 0; position < m_number->count(); ++position) {
        if (m_number->itemText(position).startsWith(typed)) {
            GotoNumber = position;
            break;
        }
    }
    if (GotoNumber < 0)
        return;
    const QSignalBlocker quiet(m_number);
    // Selecting the entry overwrites the edit text with the entry's own, so the typed text has to
    // be put back afterwards. setEditText does not emit textEdited, so this slot is not entered
    // again.
    m_number->setCurrentIndex(GotoNumber);
    m_number->setEditText(typed);
}

void CFindGotoDialog::OnFindNext()
{
    // FindText follows the field even when it is empty, but then no request is sent.
    FindText = m_findEdit->text().toStdString();
    if (!FindText.empty())
        emit Request(FindNextRequest);
}

void CFindGotoDialog::OnGo()
{
    // After a typed number without a match the button does nothing.
    if (GotoNumber != -1)
        emit Request(GotoRequest);
}

void CFindGotoDialog::keyPressEvent(QKeyEvent *event)
{
    // QDialog would answer Enter by pressing a default button. Other keys go on to it, so Esc
    // still dismisses the dialog.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
