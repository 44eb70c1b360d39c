#pragma once

#include <QMdiSubWindow>
#include <QRect>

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

    // Shows the window maximised. Restored, it takes the size that shows every column of its
    // grid until the user gives it another, as far as the MDI area has room.
    void ShowMaximizedFirst();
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
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;

private:
    void KeepCtrlWForWriting();
    void KeepInsideArea();
    void RememberNormalGeometry();
    bool IsNormal() const;

    CKestrinView *m_view = nullptr;
    std::function<bool()> m_mayClose;
    bool m_closedReported = false;
    bool m_prompted = false;
    QRect m_normalGeometry; // where the window goes back to from maximised
};
