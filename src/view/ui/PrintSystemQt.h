#pragma once

#include "view/ui/PrintSystem.h"

// Printing through Qt: the printers the system knows, Qt's print dialog and a file dialog for
// PDF output.
class CPrintSystemQt : public PrintSystem
{
public:
    std::unique_ptr<QPrinter> DefaultPrinter() override;
    bool HasPrinter() override;
    bool RunPrintDialog(QPrinter &printer, int pageCount, QWidget *parent) override;
};
