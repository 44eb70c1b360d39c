/*
 * A QPrintPreviewWidget does the showing and asks for its pages through paintRequested, which
 * m_pages answers by drawing the whole plan. The tool bar's actions carry their command number as
 * data, and UpdateActions finds them by it to enable or disable them after each change of page,
 * zoom or preview. Closing is reported to the owner through ReportClosed, from the close event or,
 * failing that, from the destructor.
 */
#include "view/ui/PrintPreviewWindow.h"

#include "params/TextIds.h"
#include "params/TextTable.h"
#include "ui/HelpTopic.h"

#include <QAction>
#include <QCloseEvent>
#include <QKeySequence>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QRegularExpression>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <utility>

namespace {

// The whole page, then two magnifications, as the preview's two zoom buttons step through.
constexpr std::array<qreal, 3> kZoomFactors{0, 1.0, 2.0};

struct PreviewKeys
{
    // The button's letter where it is not the one of the command's text: print and previous
    // page both have P there, and close has none. The letters are the ones the usual preview
    // bar gives them (preV, Close).
    QChar letter;
    // The first of these is the one shown in the button's tip.
    QList<QKeySequence> shortcuts;
};

// An empty letter keeps the mnemonic the text already has. Print takes the platform's own key
// bindings, and an unknown id gets neither letter nor keys.
PreviewKeys PreviewKeysOf(int id)
{
    using Window = CPrintPreviewWindow;
    switch (id) {
    case Window::kPrint:
        return {{}, QKeySequence::keyBindings(QKeySequence::Print)};
    case Window::kNextPage:
        return {{}, {QKeySequence(Qt::Key_PageDown)}};
    case Window::kPreviousPage:
        return {QLatin1Char('V'), {QKeySequence(Qt::Key_PageUp)}};
    case Window::kZoomIn:
        // Ctrl with + wherever + lies, also under = without Shift.
        return {{},
                {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)}};
    case Window::kZoomOut:
        return {{}, {QKeySequence(Qt::CTRL | Qt::Key_Minus)}};
    case Window::kClose:
        return {QLatin1Char('C'), {QKeySequence(Qt::Key_Escape)}};
    default:
        return {};
    }
}

// "上一页(&P)" with the letter V becomes "上一页(&V)"; "关闭" becomes "关闭(&C)".
QString ButtonText(int id, const PreviewKeys &keys)
{
    QString text = QString::fromStdString(Text(id));
    if (keys.letter.isNull())
        return text;
    // Matches just the bracketed form with one character. A text without it, even one with a bare
    // "&", gets the new mnemonic appended.
    static const QRegularExpression kMnemonic(QStringLiteral("\\(&.\\)"));
    const QString mnemonic = QStringLiteral("(&%1)").arg(keys.letter);
    if (text.contains(kMnemonic))
        return text.replace(kMnemonic, mnemonic);
    return text + mnemonic;
}

// "上一页 (PgUp)": the text without its mnemonic and dots, then the first key.
QString ButtonTip(QString text, const QList<QKeySequence> &shortcuts)
{
    // The bracketed mnemonic goes as a whole, so "打印(&P)..." leaves "打印" and no empty brackets.
    // Dots are removed only at the end.
    text.remove(QRegularExpression(QStringLiteral("\\(&.\\)|&|\\.\\.\\.$")));
    if (shortcuts.isEmpty())
        return text;
    // Both values are filled in by one arg() call, so a "%1" inside the text would not be taken
    // for a placeholder.
    return QStringLiteral("%1 (%2)").arg(text,
                                         shortcuts.first().toString(QKeySequence::NativeText));
}

} // namespace

CPrintPreviewWindow::CPrintPreviewWindow(std::unique_ptr<QPrinter> printer, CParamPrinter pages,
                                         QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_printer(std::move(printer))
    , m_pages(std::move(pages))
{
    SetHelpTopic(this, QStringLiteral("print.html#preview"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString::fromStdString(Text(TextId::PrintPreview)));
    m_preview = new QPrintPreviewWidget(m_printer.get(), this);
    m_preview->setViewMode(QPrintPreviewWidget::SinglePageView);
    // The widget asks for the complete job, not for the page in view, so every page of the plan is
    // drawn; single page view then picks the one to show.
    connect(m_preview, &QPrintPreviewWidget::paintRequested, this,
            [this](QPrinter *target) { m_pages.PrintPages(*target, 1, m_pages.Plan().pageCount); });
    connect(m_preview, &QPrintPreviewWidget::previewChanged, this,
            &CPrintPreviewWindow::UpdateActions);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The place of this call matters. It needs the layout installed above, puts the bar over the
    // preview by being added first, and creates the actions that UpdateActions uses without a null
    // check once the calls below trigger it.
    CreateToolBar();
    layout->addWidget(m_preview);
    m_preview->updatePreview();
    Zoom(0);
}

// Covers a window that is deleted without a close event, for example together with its parent.
CPrintPreviewWindow::~CPrintPreviewWindow()
{
    ReportClosed();
}

// The flag makes the report happen once. After a close the destructor still runs later, and a
// second Closed could then tell the owner that a newly opened preview had gone.
void CPrintPreviewWindow::ReportClosed()
{
    if (!std::exchange(m_closedReported, true))
        emit Closed();
}

void CPrintPreviewWindow::CreateToolBar()
{
    auto *bar = new QToolBar(this);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    const auto add = [&](int id, auto slot) {
        const PreviewKeys keys = PreviewKeysOf(id);
        QAction *action = bar->addAction(ButtonText(id, keys));
        // Action() finds the command again by this number.
        action->setData(id);
        action->setShortcuts(keys.shortcuts);
        // The button shows its letter underlined, and Alt with the letter presses it.
        action->setIconText(action->text());
        action->setToolTip(ButtonTip(action->text(), keys.shortcuts));
        connect(action, &QAction::triggered, this, slot);
        m_actions.push_back(action);
    };
    // The window does not close itself here; the owner decides that in its slot.
    add(kPrint, [this] { emit PrintRequested(); });
    // No range check is made here: UpdateActions disables the action on the last page, and a
    // disabled action ignores its shortcut too.
    add(kNextPage, [this] { GoToPage(CurrentPage() + 1); });
    add(kPreviousPage, [this] { GoToPage(CurrentPage() - 1); });
    add(kZoomIn, [this] { Zoom(m_zoomStep + 1); });
    add(kZoomOut, [this] { Zoom(m_zoomStep - 1); });
    add(kClose, [this] { close(); });
    layout()->addWidget(bar);
}

// Returns null for an id that has no action on the bar.
QAction *CPrintPreviewWindow::Action(int id) const
{
    for (QAction *action : m_actions) {
        if (action->data().toInt() == id)
            return action;
    }
    return nullptr;
}

int CPrintPreviewWindow::CurrentPage() const
{
    return m_preview->currentPage();
}

int CPrintPreviewWindow::PageCount() const
{
    return m_preview->pageCount();
}

void CPrintPreviewWindow::GoToPage(int page)
{
    m_preview->setCurrentPage(page);
    UpdateActions();
}

void CPrintPreviewWindow::Zoom(int step)
{
    // Steps outside the table stop at its ends: 3 becomes 2 (factor 2.0) and -1 becomes 0. Entry 0
    // stands for fitting the page and is never passed on as a factor.
    m_zoomStep = std::clamp(step, 0, static_cast<int>(kZoomFactors.size()) - 1);
    if (m_zoomStep == 0)
        m_preview->fitInView();
    else
        m_preview->setZoomFactor(kZoomFactors[m_zoomStep]);
    UpdateActions();
}

// With a single page both page actions are off. At zoom step 2 the test 2 + 1 < 3 fails and zoom
// in is off; at step 0 zoom out is.
void CPrintPreviewWindow::UpdateActions()
{
    Action(kNextPage)->setEnabled(CurrentPage() < PageCount());
    Action(kPreviousPage)->setEnabled(CurrentPage() > 1);
    Action(kZoomIn)->setEnabled(m_zoomStep + 1 < static_cast<int>(kZoomFactors.size()));
    Action(kZoomOut)->setEnabled(m_zoomStep > 0);
}

// Reports while the window is still whole; accepting the event then lets WA_DeleteOnClose delete
// it.
void CPrintPreviewWindow::closeEvent(QCloseEvent *event)
{
    ReportClosed();
    event->accept();
}
