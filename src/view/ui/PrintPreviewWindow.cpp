#include "view/ui/PrintPreviewWindow.h"

#include "params/TextIds.h"
#include "params/TextTable.h"
#include "ui/HelpTopic.h"

#include <QAction>
#include <QCloseEvent>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <utility>

namespace {

// The whole page, then two magnifications, as the preview's two zoom buttons step through.
constexpr std::array<qreal, 3> kZoomFactors{0, 1.0, 2.0};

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
    connect(m_preview, &QPrintPreviewWidget::paintRequested, this,
            [this](QPrinter *target) { m_pages.PrintPages(*target, 1, m_pages.Plan().pageCount); });
    connect(m_preview, &QPrintPreviewWidget::previewChanged, this,
            &CPrintPreviewWindow::UpdateActions);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    CreateToolBar();
    layout->addWidget(m_preview);
    m_preview->updatePreview();
    Zoom(0);
}

CPrintPreviewWindow::~CPrintPreviewWindow()
{
    ReportClosed();
}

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
        QAction *action = bar->addAction(QString::fromStdString(Text(id)));
        action->setData(id);
        connect(action, &QAction::triggered, this, slot);
        m_actions.push_back(action);
    };
    add(kPrint, [this] { emit PrintRequested(); });
    add(kNextPage, [this] { GoToPage(CurrentPage() + 1); });
    add(kPreviousPage, [this] { GoToPage(CurrentPage() - 1); });
    add(kZoomIn, [this] { Zoom(m_zoomStep + 1); });
    add(kZoomOut, [this] { Zoom(m_zoomStep - 1); });
    add(kClose, [this] { close(); });
    layout()->addWidget(bar);
}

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
    m_zoomStep = std::clamp(step, 0, static_cast<int>(kZoomFactors.size()) - 1);
    if (m_zoomStep == 0)
        m_preview->fitInView();
    else
        m_preview->setZoomFactor(kZoomFactors[m_zoomStep]);
    UpdateActions();
}

void CPrintPreviewWindow::UpdateActions()
{
    Action(kNextPage)->setEnabled(CurrentPage() < PageCount());
    Action(kPreviousPage)->setEnabled(CurrentPage() > 1);
    Action(kZoomIn)->setEnabled(m_zoomStep + 1 < static_cast<int>(kZoomFactors.size()));
    Action(kZoomOut)->setEnabled(m_zoomStep > 0);
}

void CPrintPreviewWindow::closeEvent(QCloseEvent *event)
{
    ReportClosed();
    event->accept();
}
