#pragma once

#include <QString>

#include <memory>

class QPrinter;
class QWidget;

// What printing asks of the desktop: the printer a job starts from and the print dialog that
// sends it there (a PDF file's name is asked through the shell services). Tests put their own in
// its place, so none of them waits on a dialog.
class PrintSystem
{
public:
    virtual ~PrintSystem() = default;

    // The default printer's page setup; on a machine without a printer, a PDF file's on the
    // default paper. Null only when no page setup can be had at all.
    virtual std::unique_ptr<QPrinter> DefaultPrinter() = 0;

    // Whether any printer is installed; without one a job goes to a PDF file.
    virtual bool HasPrinter() = 0;

    // The print dialog over pages 1..pageCount; false when the user cancelled it.
    virtual bool RunPrintDialog(QPrinter &printer, int pageCount, QWidget *parent) = 0;
};
