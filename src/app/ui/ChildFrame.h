#pragma once

#include <QMdiSubWindow>

#include <functional>

struct AppState;
class CKestrinDoc;
class CKestrinView;
class Prompts;

// The document's window inside the main window's MDI area, shown maximised and titled with
// the document's name. Closing it by the user runs the save prompt first.
class CChildFrame : public QMdiSubWindow
{
    Q_OBJECT

public:
    // `mayClose` asks the save prompt.
    CChildFrame(CKestrinDoc &doc, AppState &app, Prompts &prompts, std::function<bool()> mayClose);

    // Shows the document's title anew; its values reach the grid by themselves.
    void ShowDocument(const CKestrinDoc &doc);
    // Closes the window without asking: the prompt was answered already.
    void CloseWithoutPrompt();

    CKestrinView *View() const { return m_view; }

signals:
    // Once, when the window has gone; the document may be released then.
    void Closed();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void KeepCtrlWForWriting();

    CKestrinView *m_view = nullptr;
    std::function<bool()> m_mayClose;
    bool m_closedReported = false;
    bool m_prompted = false;
};
