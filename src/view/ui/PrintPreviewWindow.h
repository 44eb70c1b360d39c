#pragma once

#include "view/ui/ParamPrinter.h"

#include <QWidget>

#include <memory>

class QAction;
class QPrinter;
class QPrintPreviewWidget;

// The print preview: the pages of one print plan on the printer's paper, one page at a time,
// under a bar with print, next and previous page, zoom in, zoom out and close. The window
// deletes itself when closed.
class CPrintPreviewWindow : public QWidget
{
    Q_OBJECT

public:
    CPrintPreviewWindow(std::unique_ptr<QPrinter> printer, CParamPrinter pages,
                        QWidget *parent = nullptr);
    ~CPrintPreviewWindow() override;

    // The bar's commands by their fixed numbers, which are also the numbers of their texts.
    enum CommandId : int {
        kClose = 58112,
        kNextPage = 58114,
        kPreviousPage = 58115,
        kPrint = 58116,
        kZoomIn = 58117,
        kZoomOut = 58118,
    };

    int CurrentPage() const;
    int PageCount() const;
    int ZoomStep() const { return m_zoomStep; }
    // The action of a command above.
    QAction *Action(int id) const;

signals:
    // The print button: the owner closes the preview and runs its print command.
    void PrintRequested();
    // Once, when the window goes.
    void Closed();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void CreateToolBar();
    void GoToPage(int page);
    void Zoom(int step);
    void UpdateActions();
    void ReportClosed();

    std::unique_ptr<QPrinter> m_printer;
    CParamPrinter m_pages;
    QPrintPreviewWidget *m_preview = nullptr;
    QList<QAction *> m_actions;
    int m_zoomStep = 0;
    bool m_closedReported = false;
};
