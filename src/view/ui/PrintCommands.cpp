/*
 * Both commands build on the same chain: m_printing supplies a fresh QPrinter, PlanFor lays the
 * document out for that printer's orientation, and a CParamPrinter draws the plan. Choices travel
 * through m_app.Settings rather than through arguments, so they must be stored there before a plan
 * is made. The preview reports back through its Closed and PrintRequested signals, and
 * m_previewing follows them. A cancelled dialog ends a command silently; a missing printer or a
 * failed job ends in ShowPrinterError.
 */
#include "view/ui/PrintCommands.h"

#include "comm/prompt/Prompts.h"
#include "document/AppState.h"
#include "document/KestrinDoc.h"
#include "document/OperationScope.h"
#include "params/TextIds.h"
#include "params/TextTable.h"
#include "ui/ShellServices.h"
#include "view/ui/ParamPrinter.h"
#include "view/ui/PdfFile.h"
#include "view/ui/PrintPreviewWindow.h"
#include "view/ui/PrintSetDialog.h"
#include "view/ui/PrintSystem.h"

#include <QDir>
#include <QFileInfo>
#include <QPrinter>

#include <algorithm>
#include <utility>

namespace {

// A document with a path gets its PDF beside it, and only the last suffix is replaced:
// "/jobs/line.v2.abc" gives "/jobs/line.v2.pdf". Without a path the name is the title alone, with
// no folder.
QString SuggestedPdfName(const CKestrinDoc &doc)
{
    const QString path = QString::fromStdString(doc.GetPathName());
    if (path.isEmpty())
        return QString::fromStdString(doc.GetTitle()) + QStringLiteral(".pdf");
    const QFileInfo file(path);
    return file.dir().filePath(file.completeBaseName() + QStringLiteral(".pdf"));
}

} // namespace

CPrintCommands::CPrintCommands(CKestrinDoc &doc, AppState &app, Prompts &prompts,
                               ShellServices &shell, PrintSystem &printing, QWidget *view)
    : m_doc(doc)
    , m_app(app)
    , m_prompts(prompts)
    , m_shell(shell)
    , m_printing(printing)
    , m_view(view)
{}

CPrintCommands::~CPrintCommands()
{
    // m_preview is a QPointer, so it is already null here if the window was deleted earlier, by
    // closing or together with its parent.
    if (m_preview) {
        // The preview would report its close to a controller that is already gone.
        disconnect(m_preview, nullptr, this, nullptr);
        delete m_preview;
    }
    // Otherwise the print title command would stay disabled after the document went.
    if (m_previewing)
        SetPreviewing(false);
}

void CPrintCommands::OnFilePrint()
{
    // Spans the dialog and the job. On the preview path OnFilePrintPreview opens a second scope
    // inside this one, so scopes have to nest.
    const OperationScope operation(m_app);
    CPrintSetDialog dialog(PrintChoice::Of(m_app.Settings), m_prompts, m_view);
    const int result = m_shell.RunDialog(dialog);
    if (result != QDialog::Accepted && result != CPrintSetDialog::kPreview)
        return;
    // Must come before either branch, since PlanFor reads the choice from the settings and not
    // from the dialog. The choice therefore stays stored even if the print dialog is cancelled
    // afterwards.
    dialog.Choice().StoreIn(m_app.Settings);
    if (result == QDialog::Accepted)
        PrintJob();
    else
        OnFilePrintPreview();
}

void CPrintCommands::OnFilePrintPreview()
{
    // An earlier preview has to go first: its Closed signal runs SetPreviewing(false) at once,
    // which would undo the true set below if the order were reversed.
    ClosePreview();
    // Held while the preview is made; the open preview itself leaves the poll free.
    const OperationScope operation(m_app);
    SetPreviewing(true);
    std::unique_ptr<QPrinter> printer = m_printing.DefaultPrinter();
    if (!printer) {
        ShowPrinterError(TextId::PrintPreview);
        SetPreviewing(false);
        return;
    }
    const PrintPlan plan = PlanFor(*printer);
    m_preview = new CPrintPreviewWindow(std::move(printer), CParamPrinter(plan), m_view);
    // Closing only schedules the window's deletion, so the signal that led here can still return
    // into the window afterwards.
    connect(m_preview, &CPrintPreviewWindow::PrintRequested, this, [this] {
        ClosePreview();
        OnFilePrint();
    });
    connect(m_preview, &CPrintPreviewWindow::Closed, this, [this] { SetPreviewing(false); });
    // The preview covers the view's top-level window. m_view is a guarded pointer and may be null.
    if (m_view)
        m_preview->setGeometry(m_view->window()->geometry());
    m_preview->show();
}

void CPrintCommands::PrintJob()
{
    std::unique_ptr<QPrinter> printer = m_printing.DefaultPrinter();
    if (!printer) {
        ShowPrinterError(TextId::AppName);
        return;
    }
    // The dialog offers the pages of the default orientation; the job is laid out again for
    // the paper the user chose there.
    if (!SendJobTo(*printer, PlanFor(*printer).pageCount))
        return;
    PrintOn(*printer);
}

// False means the user cancelled, so the caller stops without a message. pageCount only serves the
// print dialog's page range.
bool CPrintCommands::SendJobTo(QPrinter &printer, int pageCount)
{
    if (m_printing.HasPrinter())
        return m_printing.RunPrintDialog(printer, pageCount, m_view);
    const QString file = AskPdfFileName();
    if (file.isEmpty())
        return false;
    // PrintOn reads this format and file name back from the printer to decide that the job is
    // saved as a file.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    return true;
}

QString CPrintCommands::AskPdfFileName() const
{
    const FileDialogRequest request = FileDialogRequest::Save(
        {}, QStringLiteral("PDF (*.pdf)"), QStringLiteral("pdf"), SuggestedPdfName(m_doc));
    // A cancelled dialog becomes an empty name and stays empty; adding the suffix to it would hide
    // the cancel from SendJobTo. "list" becomes "list.pdf", while "list.PDF" is kept.
    QString name = m_shell.AskFileName(m_view, request).value_or(QString());
    if (!name.isEmpty() && !name.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        name += QStringLiteral(".pdf");
    return name;
}

// Makes its own plan, because the print dialog may have changed the orientation and with it the
// page count that SendJobTo was given.
void CPrintCommands::PrintOn(QPrinter &printer)
{
    const CParamPrinter pages(PlanFor(printer));
    const int count = pages.Plan().pageCount;
    int first = 1;
    int last = count;
    // A page number of 0 means not set. With 5 pages, 3 to 9 prints 3 to 5, 4 to 2 prints page 4
    // alone, and 3 with no end prints 3 to 5. The clamps need a count of at least 1.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = std::clamp(printer.fromPage(), 1, count);
        last = std::clamp(printer.toPage() > 0 ? printer.toPage() : count, first, count);
    }
    // A job into a PDF file is drawn in memory and saved as every file of the program is, so
    // that a failed write is told and never leaves a damaged file in place of the old one.
    const QString file
        = printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName() : QString();
    // Only SavePdfFile receives this; after a failed PrintPages it is empty and the message has
    // just its general text.
    std::string error;
    if (file.isEmpty() ? !pages.PrintPages(printer, first, last)
                       : !SavePdfFile(pages, file.toStdString(), printer.pageLayout(),
                                      printer.resolution(), first, last, error))
        ShowPrinterError(TextId::AppName, error);
}

// The settings and the document are read anew on each call, so two plans for one printer can
// differ if either changed in between.
PrintPlan CPrintCommands::PlanFor(const QPrinter &printer) const
{
    const bool landscape = printer.pageLayout().orientation() == QPageLayout::Landscape;
    return MakePrintPlan(m_doc, PrintChoice::Of(m_app.Settings), landscape);
}

void CPrintCommands::ShowPrinterError(int captionId, const std::string &detail)
{
    const std::string text
        = detail.empty() ? Text(TextId::PrinterError) : Text(TextId::PrinterError) + "\n" + detail;
    m_prompts.ShowMessageBox(PromptOwner::View, text, Text(captionId), PromptIcon::Warning,
                             PromptButtons::Ok);
}

// The field is set before the signal, so a slot that asks Previewing() gets the new value. The
// signal goes out on each call, even when the value stays the same.
void CPrintCommands::SetPreviewing(bool previewing)
{
    m_previewing = previewing;
    emit PreviewingChanged(previewing);
}

// close() runs the window's closeEvent directly, so Closed has been handled by the time this
// returns, although the window itself is deleted later.
void CPrintCommands::ClosePreview()
{
    if (m_preview)
        m_preview->close();
}
