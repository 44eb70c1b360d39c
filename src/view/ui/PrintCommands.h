#pragma once

#include "view/PrintPlan.h"

#include <QObject>
#include <QPointer>

#include <memory>

struct AppState;
class CKestrinDoc;
class CPrintPreviewWindow;
class CPrintSetDialog;
class PrintSystem;
class Prompts;
class QPrinter;
class ShellServices;
class QWidget;

// The print and print preview commands of the parameter view. Printing runs the print
// settings dialog, then the print dialog (or, without a printer, asks for a PDF file) and
// prints the chosen pages; the preview opens a window of its own that stays until the user
// closes it. The page layout follows the orientation of the printer a job goes to.
class CPrintCommands : public QObject
{
    Q_OBJECT

public:
    // The print settings dialog runs through `shell`, which also asks for a PDF file's name.
    CPrintCommands(CKestrinDoc &doc, AppState &app, Prompts &prompts, ShellServices &shell,
                   PrintSystem &printing, QWidget *view);
    ~CPrintCommands() override;

    // Print, Ctrl+P: the print settings dialog, then printing or the preview.
    void OnFilePrint();
    // Print preview.
    void OnFilePrintPreview();

    // Set from the start of the preview command until its window closes.
    bool Previewing() const { return m_previewing; }
    CPrintPreviewWindow *PreviewWindow() const { return m_preview; }

signals:
    // The main window disables the print title command while the preview shows.
    void PreviewingChanged(bool previewing);

private:
    void PrintJob();
    bool SendJobTo(QPrinter &printer, int pageCount);
    QString AskPdfFileName() const;
    void PrintOn(QPrinter &printer);
    void ShowPrinterError(int captionId, const std::string &detail = {});
    void SetPreviewing(bool previewing);
    void ClosePreview();
    PrintPlan PlanFor(const QPrinter &printer) const;

    CKestrinDoc &m_doc;
    AppState &m_app;
    Prompts &m_prompts;
    ShellServices &m_shell;
    PrintSystem &m_printing;
    QPointer<QWidget> m_view;
    QPointer<CPrintPreviewWindow> m_preview;
    bool m_previewing = false;
};
