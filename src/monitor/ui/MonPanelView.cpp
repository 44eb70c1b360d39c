/*
 * Runs one station's panel by passing user input to the CMonitorPanel it owns and writing that
 * object's record and texts back into the widgets. Controls are found by resource number in a map
 * filled while building, so building comes before connecting signals. The owner supplies
 * SelectionOf, which holds the function choice outside the view, and calls SetStation, SetOpen and
 * FillFunctionList as stations change. Several widget signals also fire on changes made by code,
 * so some updates block them.
 */
#include "monitor/ui/MonPanelView.h"

#include "monitor/MonitorFormat.h"
#include "monitor/ui/LampView.h"
#include "params/ParamCatalogue.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include <utility>

namespace {

QString FromUtf8(const std::string &text)
{
    return QString::fromStdString(text);
}

// The codes of the function number list, the same for every panel and every fill: made once,
// put in at once.
const QStringList &FunctionCodes()
{
    static const QStringList codes = [] {
        QStringList list;
        list.reserve(kFunctionCount);
        // The index in this list is the position that SelectionOf stores and SelectPosition
        // receives, so the order must stay that of ParamOfPosition.
        for (int p = 0; p < kFunctionCount; ++p)
            list << FromUtf8(CodeText(ParamOfPosition(p)));
        return list;
    }();
    return codes;
}

} // namespace

CMonPanelView::CMonPanelView(const MonPanelIds &ids, Layout layout, MonitorPanelContext context,
                             QWidget *parent)
    : QWidget(parent)
    , m_ids(ids)
    , m_panel(std::move(context))
{
    Build(layout);
    Connect();
}

void CMonPanelView::Connect()
{
    const std::pair<int, PanelCommand> commands[] = {
        {m_ids.run, PanelCommand::Run},
        {m_ids.stop, PanelCommand::Stop},
        {m_ids.forward, PanelCommand::Forward},
        {m_ids.reverse, PanelCommand::Reverse},
        {m_ids.faultReset, PanelCommand::FaultReset},
    };
    // These buttons are used without a null check, so their resource numbers must not be 0:
    // Register leaves out 0 and Control would then return null.
    for (const auto &[id, command] : commands) {
        // The init capture gives each handler its own copy of the command, which outlives the loop
        // and the array.
        connect(static_cast<QPushButton *>(Control(id)), &QPushButton::clicked, this,
                [this, command = command] { m_panel.Command(command); });
    }
    for (int terminal = 0; terminal < kTerminalCount; ++terminal) {
        connect(m_terminals[static_cast<std::size_t>(terminal)], &QPushButton::clicked, this,
                [this, terminal] { OnTerminalClicked(terminal); });
    }
    connect(static_cast<QPushButton *>(Control(m_ids.frequencySet)), &QPushButton::clicked, this,
            &CMonPanelView::OnFrequencySet);
    connect(static_cast<QPushButton *>(Control(m_ids.settingSet)), &QPushButton::clicked, this,
            &CMonPanelView::OnSettingSet);
    connect(m_frequencyEntry, &QLineEdit::textChanged, this,
            [this] { Filter(m_frequencyEntry, true); });
    connect(m_settingData, &QLineEdit::textChanged, this, [this] { Filter(m_settingData, false); });
    connect(m_functionList, &QComboBox::currentIndexChanged, this,
            &CMonPanelView::OnFunctionChosen);
    // The single layout never builds the link buttons, so a missing one is normal here.
    if (QWidget *button = Control(m_ids.connect)) {
        connect(static_cast<QPushButton *>(button), &QPushButton::clicked, this,
                &CMonPanelView::Connected);
    }
    if (QWidget *button = Control(m_ids.disconnect)) {
        connect(static_cast<QPushButton *>(button), &QPushButton::clicked, this,
                &CMonPanelView::Disconnected);
    }
}

QWidget *CMonPanelView::Control(int id) const
{
    const auto it = m_controls.find(id);
    return it == m_controls.end() ? nullptr : it->second;
}

CLampView *CMonPanelView::Lamp(int terminal) const
{
    return terminal >= 0 && terminal < kTerminalCount ? m_lamps[static_cast<std::size_t>(terminal)]
                                                      : nullptr;
}

void CMonPanelView::SetHeader(const QString &text)
{
    if (m_header)
        m_header->setText(text);
}

void CMonPanelView::ShowRecord()
{
    const StationMonitor &record = m_panel.Record();
    const MonitorTexts texts = MonitorTexts::Of(record);
    // The pairs hold references into texts, which therefore has to stay alive until the loop below
    // is done.
    const std::pair<int, const std::string &> values[] = {
        {m_ids.status, texts.status},
        {m_ids.direction, texts.direction},
        {m_ids.setFrequency, texts.setFrequency},
        {m_ids.outputFrequency, texts.outputFrequency},
        {m_ids.outputVoltage, texts.outputVoltage},
        {m_ids.outputCurrent, texts.outputCurrent},
        {m_ids.outputPower, texts.outputPower},
        {m_ids.busVoltage, texts.busVoltage},
        {m_ids.fault, texts.fault},
    };
    // at() throws for an unknown number, so each value listed above needs a label made by
    // AddValue.
    for (const auto &[id, text] : values)
        m_values.at(id)->setText(FromUtf8(text));
    m_functionData->setText(FromUtf8(m_panel.FunctionDataText()));
    for (std::size_t t = 0; t < m_terminals.size(); ++t) {
        const bool on = record.TerminalOn[t];
        // setChecked does not emit clicked, so showing a polled state never sends a terminal
        // command.
        m_terminals[t]->setChecked(on);
        m_lamps[t]->SetState(on ? CLampView::State::On : CLampView::State::Off);
    }
}

// Leaves the function list and the enabled and checked states alone; those belong to SetOpen.
void CMonPanelView::ShowBlank()
{
    for (const auto &[id, value] : m_values)
        value->clear();
    // The memories first: the entries' own change notifications then find nothing to filter.
    m_panel.ClearMemories();
    m_functionData->clear();
    m_settingData->clear();
    m_frequencyEntry->clear();
    for (CLampView *lamp : m_lamps)
        lamp->SetState(CLampView::State::Blank);
}

void CMonPanelView::FillFunctionList()
{
    const int position = SelectionOf ? SelectionOf(m_panel.Station()) : 0;
    {
        // Refilling an empty list selects index 0 by itself. With 7 saved, an unblocked list would
        // report 0 and then 7, and OnFunctionChosen would overwrite the saved choice and clear the
        // setting entry on the way.
        const QSignalBlocker quiet(m_functionList);
        m_functionList->clear();
        m_functionList->addItems(FunctionCodes());
        m_functionList->setCurrentIndex(position);
    }
    // The blocked list has reported nothing, so the parameter is selected directly, before its
    // limits are read.
    m_panel.SelectPosition(position);
    m_settingData->setMaxLength(m_panel.Limits().width);
}

QList<QWidget *> CMonPanelView::OpenPanelControls() const
{
    QList<QWidget *> controls;
    for (QPushButton *terminal : m_terminals)
        controls << terminal;
    // Connect is left out because it is enabled when these are disabled. The null test covers the
    // single layout, which has no disconnect button.
    for (int id : {m_ids.faultReset, m_ids.run, m_ids.stop, m_ids.forward, m_ids.reverse,
                   m_ids.functionData, m_ids.settingData, m_ids.frequencyEntry,
                   m_ids.functionNumber, m_ids.frequencySet, m_ids.settingSet, m_ids.disconnect}) {
        if (QWidget *control = Control(id))
            controls << control;
    }
    return controls;
}

void CMonPanelView::SetOpen(bool open)
{
    for (QWidget *control : OpenPanelControls())
        control->setEnabled(open);
    SetConnectEnabled(!open);
    if (open)
        return;
    for (QPushButton *terminal : m_terminals)
        terminal->setChecked(false);
    // Only the visible list is emptied. The choice behind SelectionOf stays, and FillFunctionList
    // selects it again when the station is reopened.
    const QSignalBlocker quiet(m_functionList);
    m_functionList->clear();
}

void CMonPanelView::SetConnectEnabled(bool enabled)
{
    if (QWidget *button = Control(m_ids.connect))
        button->setEnabled(enabled);
}

void CMonPanelView::OnFunctionChosen(int position)
{
    // An emptied list reports -1, which must not be stored as a choice.
    if (position < 0 || !SelectionOf)
        return;
    int &selected = SelectionOf(m_panel.Station());
    if (position == selected)
        return;
    // Assigns through the reference into the owner's storage: if the station had 4 and the user
    // picks 9, the next FillFunctionList for that station selects 9.
    selected = position;
    m_panel.SelectPosition(position);
    m_settingData->setMaxLength(m_panel.Limits().width);
    m_functionData->setText(FromUtf8(m_panel.FunctionDataText()));
    // The typed value was meant for the previous parameter, so it is dropped.
    m_settingData->clear();
}

void CMonPanelView::OnTerminalClicked(int terminal)
{
    // The button has flipped already; ignored, it shows the polled state again at once.
    if (!m_panel.ToggleTerminal(terminal)) {
        QPushButton *button = m_terminals[static_cast<std::size_t>(terminal)];
        // Setting the check state emits no clicked signal, so undoing the flip does not ask for
        // another toggle.
        button->setChecked(!button->isChecked());
    }
}

void CMonPanelView::OnFrequencySet()
{
    const CMonitorPanel::EntryOutcome result
        = m_panel.SetFrequency(m_frequencyEntry->text().toStdString());
    if (result.outcome == CMonitorPanel::Outcome::Sent) {
        // This setText is not blocked, so a changed text passes through Filter as typed input
        // does.
        m_frequencyEntry->setText(FromUtf8(result.text));
    } else if (result.outcome == CMonitorPanel::Outcome::Refused) {
        m_frequencyEntry->setFocus();
        // With the refused text selected, the next key replaces it. The selection stops at the end
        // of a shorter text. Outcomes other than Sent and Refused leave the entry as it is.
        m_frequencyEntry->setSelection(0, kEntryLength);
    }
}

void CMonPanelView::OnSettingSet()
{
    const CMonitorPanel::EntryOutcome result
        = m_panel.SetSetting(m_settingData->text().toStdString());
    if (result.outcome == CMonitorPanel::Outcome::Sent) {
        m_settingData->setText(FromUtf8(result.text));
    } else if (result.outcome == CMonitorPanel::Outcome::Refused) {
        m_settingData->setFocus();
        m_settingData->setSelection(0, kEntryLength);
    }
}

void CMonPanelView::Filter(QLineEdit *entry, bool frequency)
{
    const std::string text = entry->text().toStdString();
    const EntryFilterResult result
        = frequency ? m_panel.FilterFrequency(text) : m_panel.FilterSetting(text);
    if (!result.changed)
        return;
    // Without the blocker, setText would emit textChanged and enter Filter again from inside
    // itself.
    const QSignalBlocker quiet(entry);
    entry->setText(FromUtf8(result.text));
    // setText puts the cursor at the end, so the caret is restored afterwards; otherwise an edit
    // in the middle of the number would throw the user to its end.
    entry->setCursorPosition(result.caret);
}
