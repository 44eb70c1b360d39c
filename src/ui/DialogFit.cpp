#include "ui/DialogFit.h"

#include <QApplication>
#include <QBoxLayout>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace {

// A title bar holds the window icon and up to three buttons of about a line's height each with
// gaps between them, and margins; window managers draw the caption bold, often a size larger
// than the dialog's own text (openbox: measured on its default theme).
constexpr int kTitleBarCells = 7;
constexpr int kTitleMargins = 24;
constexpr double kTitleFontScale = 1.2;

const char *const kCaptionSpacer = "qxCaptionSpacer";

bool IsDialog(const QWidget &widget)
{
    return widget.isWindow() && widget.windowType() == Qt::Dialog;
}

// A message box sizes itself from its layout when it is shown; a spacer as wide as the caption
// needs is what it measures.
void WidenMessageBox(QMessageBox &box, int width)
{
    auto *grid = qobject_cast<QGridLayout *>(box.layout());
    if (!grid)
        return;
    auto *spacer = static_cast<QSpacerItem *>(box.property(kCaptionSpacer).value<void *>());
    if (!spacer) {
        spacer = new QSpacerItem(0, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
        grid->addItem(spacer, grid->rowCount(), 0, 1, grid->columnCount());
        box.setProperty(kCaptionSpacer, QVariant::fromValue<void *>(spacer));
    }
    const QMargins margins = grid->contentsMargins();
    spacer->changeSize(width - margins.left() - margins.right(), 0, QSizePolicy::Fixed,
                       QSizePolicy::Minimum);
    grid->invalidate();
}

// A dialog whose layout fixes its size sets it again after it was shown; the layout itself has
// to ask for the width.
void WidenLayout(QLayout &layout, int width, int shownWidth)
{
    const QMargins margins = layout.contentsMargins();
    const int inner = width - margins.left() - margins.right();
    if (auto *grid = qobject_cast<QGridLayout *>(&layout)) {
        grid->addItem(new QSpacerItem(inner, 0, QSizePolicy::Fixed, QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, std::max(grid->columnCount(), 1));
    } else if (auto *box = qobject_cast<QBoxLayout *>(&layout)) {
        if (box->direction() == QBoxLayout::TopToBottom
            || box->direction() == QBoxLayout::BottomToTop)
            box->addStrut(inner);
        else
            box->addSpacing(width - shownWidth);
    }
    layout.invalidate();
}

} // namespace

int CDialogFit::CaptionWidth(const QString &caption, const QWidget &window)
{
    QFont font = window.font();
    font.setBold(true);
    const QFontMetrics metrics(font);
    return static_cast<int>(kTitleFontScale * metrics.horizontalAdvance(caption))
           + kTitleBarCells * metrics.height() + kTitleMargins;
}

void CDialogFit::Fit(QWidget &window)
{
    const int width = CaptionWidth(window.windowTitle(), window);
    if (auto *box = qobject_cast<QMessageBox *>(&window)) {
        WidenMessageBox(*box, width);
        return;
    }
    if (QLayout *layout = window.layout())
        layout->activate();
    if (window.width() >= width || window.property(kCaptionSpacer).toBool())
        return;
    window.setProperty(kCaptionSpacer, true);
    if (window.layout() && window.layout()->sizeConstraint() == QLayout::SetFixedSize) {
        WidenLayout(*window.layout(), width, window.width());
        window.layout()->activate();
        return;
    }
    window.setMinimumWidth(std::max(window.minimumWidth(), width));
    window.resize(width, window.height());
}

bool CDialogFit::eventFilter(QObject *watched, QEvent *event)
{
    // Show comes before the window is mapped, so the window manager sees the final size.
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto *window = static_cast<QWidget *>(watched);
        if (IsDialog(*window)) {
            Fit(*window);
            QWidget *owner = QApplication::activeWindow();
            if (!window->parentWidget() && owner && owner != window && window->windowHandle()
                && !window->windowHandle()->transientParent() && owner->windowHandle())
                window->windowHandle()->setTransientParent(owner->windowHandle());
        }
    }
    return QObject::eventFilter(watched, event);
}
