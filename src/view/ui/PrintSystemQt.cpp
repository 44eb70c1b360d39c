/*
 * Answers the printing questions with Qt's own classes; the print dialog writes the user's choices
 * into the caller's QPrinter, which carries them on to the job.
 */
#include "view/ui/PrintSystemQt.h"

#include "ui/PrintPageSetup.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

std::unique_ptr<QPrinter> CPrintSystemQt::DefaultPrinter()
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (!HasPrinter()) {
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setPageLayout(PdfPageLayout());
    }
    // Null tells the caller to show the printer error.
    if (!printer->isValid())
        return nullptr;
    return printer;
}

bool CPrintSystemQt::HasPrinter()
{
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

bool CPrintSystemQt::RunPrintDialog(QPrinter &printer, int pageCount, QWidget *parent)
{
    QPrintDialog dialog(&printer, parent);
    // Limits the page range the user can enter to the pages of the plan.
    dialog.setMinMax(1, pageCount);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    return dialog.exec() == QDialog::Accepted;
}
