#include "app/ui/MainFrame.h"

#include "app/CommandIds.h"
#include "app/CommandRules.h"
#include "app/StatusPanes.h"
#include "app/ui/CommandTable.h"
#include "app/ui/DocumentHost.h"
#include "app/ui/MenuLayout.h"
#include "app/ui/RecentFileList.h"
#include "app/ui/StatusPaneLabel.h"
#include "document/AppState.h"
#include "document/KestrinDoc.h"
#include "params/TextIds.h"
#include "params/TextTable.h"
#include "ui/HelpTopic.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QTimerEvent>
#include <QToolBar>

#include <utility>

namespace {

QString Caption()
{
    return QString::fromStdString(Text(TextId::MainWindowTitle));
}

// The menu entry of a recent file: its number as the mnemonic and the path, shortened in the
// middle so that a deep folder does not widen the menu beyond the screen.
QString RecentEntryText(int index, const QString &path)
{
    constexpr int kLongest = 64;
    QString shown = QDir::toNativeSeparators(path);
    if (shown.size() > kLongest)
        shown = shown.left(kLongest / 2 - 2) + QStringLiteral("...") + shown.right(kLongest / 2);
    shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return QStringLiteral("&%1 %2").arg(index + 1).arg(shown);
}

} // namespace

CMainFrame::CMainFrame(AppState &state, const DocumentHost &documents,
                       const CRecentFileList &recentFiles, std::function<bool()> canClose,
                       std::function<bool()> transferBusy)
    : m_state(state)
    , m_documents(documents)
    , m_recentFiles(recentFiles)
    , m_canClose(std::move(canClose))
    , m_transferBusy(std::move(transferBusy))
{
    SetHelpTopic(this, QStringLiteral("index.html"));
    setWindowTitle(Caption());
    setWindowIcon(QIcon(QStringLiteral(":/icons/qx725.png")));
    m_mdiArea = new QMdiArea(this);
    setCentralWidget(m_mdiArea);

    CreateActions();
    CreateMenus();
    CreateToolBar();
    CreateStatusBar();

    SetHandler(CommandId::OnlineEdit, [this] { OnLineEditToggle(); });
    SetHandler(CommandId::ViewToolBar, [this] { m_toolBar->setVisible(!m_toolBar->isVisible()); });
    SetHandler(CommandId::ViewStatusBar,
               [this] { statusBar()->setVisible(!statusBar()->isVisible()); });
    SetHandler(CommandId::AppExit, [this] { close(); });

    m_pollTimerId = startTimer(kPollPeriodMs);
    UpdateCommandUI();
}

CMainFrame::~CMainFrame()
{
    StopPollTimer();
}

void CMainFrame::CreateActions()
{
    for (int id : CommandTable::AllCommands()) {
        auto *action = new QAction(CommandTable::MenuText(id), this);
        action->setObjectName(QString::number(id));
        action->setShortcuts(CommandTable::Keys(id));
        action->setCheckable(CommandTable::IsCheckable(id));
        if (const QString icon = CommandTable::IconPath(id); !icon.isEmpty())
            action->setIcon(QIcon(icon));
        action->setToolTip(CommandTable::ToolTip(id));
        action->setEnabled(false);
        connect(action, &QAction::triggered, this, [this, id] { RunCommand(id); });
        // Keys work whichever menu bar is up, and those of commands no menu shows work too.
        addAction(action);
        m_actions[id] = action;
    }
}

QMenu *CMainFrame::CreatePopup(const QString &title, const QList<int> &items)
{
    auto *menu = new QMenu(title, this);
    for (int item : items) {
        if (item == MenuLayout::kSeparator) {
            menu->addSeparator();
        } else if (item == MenuLayout::kCompareMenu) {
            menu->addMenu(m_compareMenu);
        } else if (item == CommandId::RecentFirst) {
            for (int id = CommandId::RecentFirst; id <= CommandId::RecentLast; ++id)
                menu->addAction(m_actions.at(id));
        } else {
            menu->addAction(m_actions.at(item));
        }
    }
    connect(menu, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandUI);
    return menu;
}

void CMainFrame::CreateMenus()
{
    m_compareMenu = CreatePopup(MenuLayout::CompareMenuTitle(), MenuLayout::CompareMenu());
    for (int documentOpen = 0; documentOpen < 2; ++documentOpen) {
        for (const MenuLayout::Popup &popup : MenuLayout::MenuBar(documentOpen != 0))
            m_menuBars[documentOpen].append(CreatePopup(popup.title, popup.items));
    }
    SetRecentFiles({});
}

void CMainFrame::CreateToolBar()
{
    m_toolBar = new QToolBar(QString::fromStdString(Text(TextId::ToolBarTitle)), this);
    m_toolBar->setObjectName(QStringLiteral("toolbar"));
    m_toolBar->setIconSize(QSize(16, 16));
    for (int id : CommandTable::ToolBar()) {
        if (id == 0)
            m_toolBar->addSeparator();
        else
            m_toolBar->addAction(m_actions.at(id));
    }
    addToolBar(Qt::TopToolBarArea, m_toolBar);
}

void CMainFrame::CreateStatusBar()
{
    // Widths are fractions of the screen, fixed when the window is made, so the panes do not
    // move when the window is resized. The message pane takes what is left beyond its share.
    const int screenWidth = screen() ? screen()->geometry().width() : 1024;
    const int widths[StatusPane::Count]
        = {screenWidth / 4, screenWidth / 14, screenWidth / 8, screenWidth / 8, screenWidth / 8};
    for (int pane = 0; pane < StatusPane::Count; ++pane) {
        // The information panes have a fixed width and elide what does not fit.
        QLabel *label = pane == StatusPane::Message ? new QLabel(this) : new CStatusPaneLabel(this);
        label->setTextFormat(Qt::PlainText);
        label->setObjectName(QStringLiteral("pane%1").arg(pane));
        if (pane == StatusPane::Message) {
            label->setMinimumWidth(widths[pane]);
            label->setText(QString::fromStdString(Text(TextId::Ready)));
            statusBar()->addWidget(label, 1);
        } else {
            label->setFixedWidth(widths[pane]);
            label->setFrameShape(QFrame::Panel);
            label->setFrameShadow(QFrame::Sunken);
            statusBar()->addPermanentWidget(label);
        }
        m_panes[pane] = label;
    }
}

QAction *CMainFrame::Action(int id) const
{
    const auto it = m_actions.find(id);
    return it == m_actions.end() ? nullptr : it->second;
}

void CMainFrame::SetHandler(int id, std::function<void()> handler)
{
    if (handler)
        m_handlers[id] = std::move(handler);
    else
        m_handlers.erase(id);
}

bool CMainFrame::HasHandler(int id) const
{
    return m_handlers.count(id) != 0;
}

void CMainFrame::SetCheckedRule(int id, std::function<bool()> checked)
{
    if (checked)
        m_checkedRules[id] = std::move(checked);
    else
        m_checkedRules.erase(id);
}

void CMainFrame::RunCommand(int id)
{
    // A rule may have changed since the action was last refreshed (a key pressed while a
    // sequence set its flags): test it again before anything starts.
    UpdateCommandUI();
    const QAction *action = Action(id);
    const auto handler = m_handlers.find(id);
    if (action && action->isEnabled() && handler != m_handlers.end()) {
        const std::function<void()> run = handler->second; // the handler may replace itself
        run();
    }
    UpdateCommandUI();
}

void CMainFrame::ShowMenuBar(bool documentOpen)
{
    const int wanted = documentOpen ? 1 : 0;
    if (m_shownMenuBar == wanted)
        return;
    menuBar()->clear();
    for (QMenu *menu : m_menuBars[wanted])
        menuBar()->addMenu(menu);
    m_shownMenuBar = wanted;
}

void CMainFrame::ShowWhy(int id, QAction &action, const std::string &why)
{
    std::string &shown = m_shownWhy[id];
    if (shown == why)
        return;
    shown = why;
    // A disabled toolbar button still shows its tooltip: the user learns what to wait for or
    // do first. The status bar says it too while the menu item is under the pointer.
    QString tip = CommandTable::ToolTip(id);
    if (!why.empty())
        tip += (tip.isEmpty() ? QString() : QStringLiteral("\n")) + QString::fromStdString(why);
    action.setToolTip(tip);
    action.setStatusTip(QString::fromStdString(why));
}

void CMainFrame::UpdateCommandUI()
{
    const AppState &state = m_state;
    const CKestrinDoc *doc = m_documents.Document();
    CommandContext context;
    context.documentOpen = doc != nullptr;
    context.viewOpen = doc != nullptr && m_documents.DocumentWindow() != nullptr;
    context.compareMode = doc ? doc->CompareMode : 0;
    context.previewing = m_previewing;
    context.toolBarVisible = m_toolBar->isVisibleTo(this);
    context.statusBarVisible = statusBar()->isVisibleTo(this);
    context.recentFileCount = static_cast<int>(m_recentFiles.Paths().size());
    context.transferBusy = m_transferBusy();
    context.carriesOut = [this](int id) {
        return HasHandler(id);
    };

    for (const auto &[id, action] : m_actions) {
        const CommandState rule = CommandRule(id, state, context);
        action->setEnabled(rule.enabled);
        ShowWhy(id, *action, rule.why);
        const auto own = m_checkedRules.find(id);
        if (action->isCheckable())
            action->setChecked(own != m_checkedRules.end() ? own->second() : rule.checked);
    }
    ShowMenuBar(context.documentOpen);
    for (int pane = StatusPane::Version; pane < StatusPane::Count; ++pane) {
        m_panes[pane]->setText(
            QString::fromStdString(StatusPaneText(pane, state, context.documentOpen)));
    }
}

void CMainFrame::RefreshStatusPane(int pane)
{
    if (pane < StatusPane::Version || pane >= StatusPane::Count)
        return;
    m_panes[pane]->setText(QString::fromStdString(StatusPaneText(pane, m_state, false)));
    // The monitor's start still reads the drive's version and model from the window's thread,
    // with no event served between the two: the pane is painted now, not after both.
    m_panes[pane]->repaint();
}

void CMainFrame::ShowMessage(const QString &text)
{
    m_panes[StatusPane::Message]->setText(text);
}

QString CMainFrame::PaneText(int pane) const
{
    return pane >= 0 && pane < StatusPane::Count ? m_panes[pane]->text() : QString();
}

int CMainFrame::PaneWidth(int pane) const
{
    return pane >= 0 && pane < StatusPane::Count ? m_panes[pane]->minimumWidth() : 0;
}

void CMainFrame::SetRecentFiles(const QStringList &paths)
{
    for (int index = 0; index < CommandId::RecentLast - CommandId::RecentFirst + 1; ++index) {
        QAction *action = m_actions.at(CommandId::RecentFirst + index);
        if (index < paths.size()) {
            action->setText(RecentEntryText(index, paths[index]));
            action->setToolTip(paths[index]);
            action->setVisible(true);
        } else {
            // With no file listed the first entry stays as the grayed placeholder.
            action->setText(CommandTable::MenuText(CommandId::RecentFirst));
            action->setToolTip({});
            action->setVisible(index == 0 && paths.isEmpty());
        }
    }
}

void CMainFrame::SetPreviewing(bool previewing)
{
    m_previewing = previewing;
    UpdateCommandUI();
}

void CMainFrame::OnLineEditToggle()
{
    bool &onLine = m_state.Settings.OnLineEdit;
    onLine = !onLine;
}

void CMainFrame::StopPollTimer()
{
    if (m_pollTimerId != 0) {
        killTimer(m_pollTimerId);
        m_pollTimerId = 0;
    }
}

void CMainFrame::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != m_pollTimerId) {
        QMainWindow::timerEvent(event);
        return;
    }
    if (PollHook)
        PollHook();
    UpdateCommandUI();
}

void CMainFrame::changeEvent(QEvent *event)
{
    // A maximised document window would add its name to the caption; the caption is the
    // program's title alone.
    if (event->type() == QEvent::WindowTitleChange && windowTitle() != Caption())
        setWindowTitle(Caption());
    QMainWindow::changeEvent(event);
}

void CMainFrame::closeEvent(QCloseEvent *event)
{
    if (!m_canClose()) {
        event->ignore();
        return;
    }
    StopPollTimer();
    event->accept();
}
