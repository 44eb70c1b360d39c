// How a monitor panel's controls are made and laid out.
#include "monitor/ui/MonPanelView.h"

#include "monitor/MonitorEntryRules.h"
#include "monitor/ui/LampView.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The index is the terminal number used throughout: for the resource numbers, the buttons, the
// lamps and the record's TerminalOn. Reordering the names alone would mislabel the buttons.
const char *const kTerminalNames[kTerminalCount] = {"S1", "S2", "S3", "S4", "AIN", "RY1"};

QLabel *PlainLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    // By default QLabel guesses whether a text is rich text. Fixing the format shows later values
    // and messages literally, even if they contain markup characters.
    label->setTextFormat(Qt::PlainText);
    return label;
}

// An entry as wide as the six characters it takes, not the width of a sentence.
QLineEdit *NumberEntry(QWidget *parent)
{
    auto *entry = new QLineEdit(parent);
    // This limits only the width on screen. The number of characters is set elsewhere: for the
    // frequency in BuildStateGroup, for the setting in FillFunctionList from the parameter's
    // limits.
    entry->setMaximumWidth(entry->fontMetrics().horizontalAdvance(QStringLiteral("0000000")) + 16);
    return entry;
}

} // namespace

void CMonPanelView::Register(int id, QWidget *control)
{
    // 0 means the panel lacks the control, so it gets no name and no map entry, and Control(0)
    // returns null. The map holds plain pointers; the widgets belong to their Qt parents.
    if (id != 0) {
        control->setObjectName(QString::number(id));
        m_controls[id] = control;
    }
}

QLabel *CMonPanelView::AddValue(int id)
{
    auto *value = PlainLabel(QString(), this);
    value->setFrameShape(QFrame::Panel);
    value->setFrameShadow(QFrame::Sunken);
    // Keeps the column from collapsing while the label is empty and from shifting as short values
    // change. It is a minimum, so a longer text can still widen the panel.
    value->setMinimumWidth(value->fontMetrics().horizontalAdvance(QStringLiteral("0000.00")));
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Register(id, value);
    // Stored even for number 0, which Register skips, so two values with number 0 would share one
    // entry and only the later label would be updated.
    m_values[id] = value;
    return value;
}

QPushButton *CMonPanelView::AddButton(int id, const QString &text)
{
    auto *button = new QPushButton(text, this);
    // Enter does nothing in a monitor window; a button that took the focus must not take it.
    button->setAutoDefault(false);
    Register(id, button);
    return button;
}

void CMonPanelView::Build(Layout layout)
{
    // Both branches are cast to QBoxLayout because the conditional operator needs one common type.
    auto *panel = layout == Layout::Single ? static_cast<QBoxLayout *>(new QHBoxLayout(this))
                                           : static_cast<QBoxLayout *>(new QVBoxLayout(this));
    panel->setContentsMargins(0, 0, 0, 0);
    if (layout == Layout::Multi) {
        m_header = new QLineEdit(this);
        m_header->setReadOnly(true);
        // As wide as the panel below it: a long station title scrolls in its box.
        m_header->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        Register(m_ids.header, m_header);
        panel->addWidget(m_header);
        panel->addWidget(BuildStateGroup(layout));
        panel->addWidget(BuildTerminalGroup(layout));
        panel->addWidget(BuildControlGroup());
        panel->addWidget(BuildLinkButtons());
        // The single layout continues below without a header or link buttons. m_header stays null
        // there, which SetHeader tests for.
        return;
    }
    panel->addWidget(BuildStateGroup(layout));
    auto *right = new QVBoxLayout;
    right->addWidget(BuildControlGroup());
    right->addWidget(BuildTerminalGroup(layout));
    panel->addLayout(right);
}

QWidget *CMonPanelView::BuildStateGroup(Layout layout)
{
    auto *group = new QGroupBox(QStringLiteral("当前状态"), this);
    auto *grid = new QGridLayout(group);
    auto *state = new QHBoxLayout;
    state->addWidget(AddValue(m_ids.status));
    state->addWidget(AddValue(m_ids.direction));
    // AddValue aligns to the right for numbers; these two hold words and are centred. The labels
    // must already have been added, or the lookup would insert a null pointer.
    m_values[m_ids.status]->setAlignment(Qt::AlignCenter);
    m_values[m_ids.direction]->setAlignment(Qt::AlignCenter);
    grid->addLayout(state, 0, 0, 1, 3);
    const struct
    {
        const char *label;
        int id;
        const char *unit;
    } rows[] = {
        {"设置频率", m_ids.setFrequency, "Hz"}, {"输出频率", m_ids.outputFrequency, "Hz"},
        {"输出电压", m_ids.outputVoltage, "V"}, {"输出电流", m_ids.outputCurrent, "A"},
        {"输出功率", m_ids.outputPower, "W"},   {"总线电压", m_ids.busVoltage, "V"},
    };
    // Row 0 holds the status and direction, so the six values take rows 1 to 6 and row is 7 after
    // the loop.
    int row = 1;
    for (const auto &value : rows) {
        grid->addWidget(PlainLabel(QString::fromUtf8(value.label), group), row, 0);
        grid->addWidget(AddValue(value.id), row, 1);
        grid->addWidget(PlainLabel(QString::fromUtf8(value.unit), group), row, 2);
        ++row;
    }
    m_frequencyEntry = NumberEntry(group);
    m_frequencyEntry->setMaxLength(kEntryLength);
    Register(m_ids.frequencyEntry, m_frequencyEntry);
    QPushButton *set = AddButton(m_ids.frequencySet, QStringLiteral("设置"));
    // Beside the set frequency where there is room, under the values in a narrow panel.
    if (layout == Layout::Single) {
        // Row 1 is the set frequency only because it comes first in the table above; moving it
        // there means changing the row here and below.
        grid->addWidget(m_frequencyEntry, 1, 3);
        grid->addWidget(set, 1, 4);
    } else {
        auto *entryRow = new QHBoxLayout;
        entryRow->addWidget(m_frequencyEntry);
        entryRow->addWidget(set);
        // The entry takes row 7 and the increment leaves row at 8, so the stretch below falls on
        // an empty row in either layout and pushes the contents up.
        grid->addLayout(entryRow, row++, 0, 1, 3);
    }
    grid->setRowStretch(row, 1);
    return group;
}

QWidget *CMonPanelView::BuildTerminalGroup(Layout layout)
{
    auto *group = new QGroupBox(QStringLiteral("TM2状态"), this);
    auto *grid = new QGridLayout(group);
    // The multi monitor's narrow panels put AIN and RY1 on a second row.
    const int perRow = layout == Layout::Single ? kTerminalCount : 4;
    for (int terminal = 0; terminal < kTerminalCount; ++terminal) {
        QPushButton *button = AddButton(m_ids.terminals[static_cast<std::size_t>(terminal)],
                                        QString::fromLatin1(kTerminalNames[terminal]));
        // The check state shows the polled terminal state. A click flips it before the clicked
        // signal arrives, which OnTerminalClicked counts on when it flips it back.
        button->setCheckable(true);
        if (layout == Layout::Multi)
            button->setMaximumWidth(button->fontMetrics().horizontalAdvance(QStringLiteral("AIN"))
                                    + 24);
        auto *lamp = new CLampView(group);
        m_terminals[static_cast<std::size_t>(terminal)] = button;
        m_lamps[static_cast<std::size_t>(terminal)] = lamp;
        // Each line of buttons takes two grid rows, the lamps being under the buttons. With four
        // per line, terminal 4 gives 4 / 4 * 2 = 2: button in row 2, lamp in row 3, column 0. The
        // division must come first; 3 * 2 / 4 would put terminal 3 in the lamp row.
        const int row = terminal / perRow * 2;
        grid->addWidget(button, row, terminal % perRow);
        grid->addWidget(lamp, row + 1, terminal % perRow, Qt::AlignHCenter);
    }
    auto *faultRow = new QHBoxLayout;
    faultRow->addWidget(PlainLabel(QStringLiteral("错误消息:"), group));
    faultRow->addWidget(AddValue(m_ids.fault), 1);
    m_values[m_ids.fault]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    faultRow->addWidget(AddButton(m_ids.faultReset, QStringLiteral("异常复归")));
    // rowCount is the first free row here: 2 when all terminals share one line, 4 when they take
    // two.
    grid->addLayout(faultRow, grid->rowCount(), 0, 1, perRow);
    return group;
}

QWidget *CMonPanelView::BuildControlGroup()
{
    auto *group = new QGroupBox(QStringLiteral("控制"), this);
    auto *commands = new QGridLayout;
    commands->addWidget(AddButton(m_ids.run, QStringLiteral("运转")), 0, 0);
    commands->addWidget(AddButton(m_ids.stop, QStringLiteral("停止")), 0, 1);
    commands->addWidget(AddButton(m_ids.forward, QStringLiteral("正转")), 1, 0);
    commands->addWidget(AddButton(m_ids.reverse, QStringLiteral("反转")), 1, 1);
    // Left empty here; FillFunctionList adds the codes once the panel has a station, and closing
    // the panel removes them.
    m_functionList = new QComboBox(group);
    Register(m_ids.functionNumber, m_functionList);
    m_functionData = NumberEntry(group);
    // Shows the value that ShowRecord and OnFunctionChosen write; new values are typed into the
    // setting entry below it.
    m_functionData->setReadOnly(true);
    Register(m_ids.functionData, m_functionData);
    m_settingData = NumberEntry(group);
    Register(m_ids.settingData, m_settingData);
    auto *fields = new QGridLayout;
    fields->addWidget(PlainLabel(QStringLiteral("功能号"), group), 0, 0);
    fields->addWidget(m_functionList, 0, 1, Qt::AlignLeft);
    fields->addWidget(PlainLabel(QStringLiteral("功能数据"), group), 1, 0);
    fields->addWidget(m_functionData, 1, 1, Qt::AlignLeft);
    fields->addWidget(PlainLabel(QStringLiteral("设置数据"), group), 2, 0);
    fields->addWidget(m_settingData, 2, 1, Qt::AlignLeft);
    fields->addWidget(AddButton(m_ids.settingSet, QStringLiteral("设置")), 2, 2);
    // The empty column 3 takes the spare width, so the labels, entries and button stay together on
    // the left.
    fields->setColumnStretch(3, 1);
    auto *box = new QVBoxLayout(group);
    // The two grids have no parent until they are added here, which is also when their buttons,
    // created as children of the panel, move into the group box.
    box->addLayout(commands);
    box->addLayout(fields);
    return group;
}

QWidget *CMonPanelView::BuildLinkButtons()
{
    auto *row = new QWidget(this);
    auto *buttons = new QHBoxLayout(row);
    buttons->setContentsMargins(0, 0, 0, 0);
    // SetOpen enables one of these two and disables the other; for a number that is no station,
    // the multi monitor disables connect as well.
    buttons->addWidget(AddButton(m_ids.connect, QStringLiteral("连接")));
    buttons->addWidget(AddButton(m_ids.disconnect, QStringLiteral("断开")));
    return row;
}
