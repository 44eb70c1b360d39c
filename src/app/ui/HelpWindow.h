#pragma once

#include <QString>
#include <QWidget>

#include <functional>

class QListWidget;
class QTextBrowser;
class QToolButton;

// The help pages shown inside the program, so that help works on a machine without a web
// browser: the page index on the left, the page on the right with its links, back, forward and
// the first page. Where the desktop has a browser, a button opens the page shown in it.
class CHelpWindow : public QWidget
{
    Q_OBJECT

public:
    // Opens the page in the desktop's browser; false when that failed.
    using BrowserOpener = std::function<bool(const QString &path)>;

    // `openInBrowser` empty: the desktop has no browser and the button is not shown.
    CHelpWindow(const QString &directory, BrowserOpener openInBrowser, QWidget *parent = nullptr);

    // Shows the first page.
    void ShowIndexPage();
    // Shows a page of the folder by its name, with its anchor ("line.html#restore"); the first
    // page when there is no such page.
    void ShowTopic(const QString &topic);
    // The path of the page shown.
    QString CurrentPage() const;
    // The page shown as a topic: its name in the folder and its anchor, if any.
    QString CurrentTopic() const;

    QListWidget *PageIndex() const { return m_index; }
    QTextBrowser *Browser() const { return m_browser; }
    QToolButton *BackButton() const { return m_back; }
    QToolButton *ForwardButton() const { return m_forward; }
    QToolButton *HomeButton() const { return m_home; }
    QToolButton *BrowserButton() const { return m_inBrowser; }

private:
    QWidget *CreateToolBar();
    void FillIndex();
    void ShowPage(const QString &path, const QString &anchor = {});
    void MarkPageInIndex(const QString &path);

    QString m_directory;
    BrowserOpener m_openInBrowser;
    QListWidget *m_index = nullptr;
    QTextBrowser *m_browser = nullptr;
    QToolButton *m_back = nullptr;
    QToolButton *m_forward = nullptr;
    QToolButton *m_home = nullptr;
    QToolButton *m_inBrowser = nullptr;
};
