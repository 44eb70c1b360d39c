/*
 * Shows a folder of HTML help pages in a text browser beside a clickable index built by scanning
 * those pages once, at construction. Index clicks, the home button and topics asked for by name
 * all end in ShowPage, which sets the browser's source. The browser's sourceChanged signal then
 * moves the index selection, so links and back or forward keep it in step too. Each index row
 * carries its page's full path, which both directions rely on.
 */
#include "app/ui/HelpWindow.h"

#include "app/ui/HelpPages.h"
#include "ui/HelpTopic.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QListWidget>
#include <QRegularExpression>
#include <QSplitter>
#include <QTextBrowser>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <utility>

namespace {

QString PageText(const QString &path)
{
    QFile file(path);
    // An unreadable page counts as empty text: PageTitle then falls back to the file name, and
    // PageOrder finds no links.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// The page's heading, which is short enough for the index; else its title, else its file name.
QString PageTitle(const QString &path)
{
    // Only a plain heading matches: an h1 with attributes or with tags inside it falls through to
    // the title.
    static const QRegularExpression heading(QStringLiteral("<h1>([^<]*)</h1>"),
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression title(QStringLiteral("<title>([^<]*)</title>"),
                                          QRegularExpression::CaseInsensitiveOption);
    const QString text = PageText(path);
    for (const QRegularExpression *pattern : {&heading, &title}) {
        const QRegularExpressionMatch match = pattern->match(text);
        if (match.hasMatch() && !match.captured(1).trimmed().isEmpty())
            return match.captured(1).trimmed();
    }
    return QFileInfo(path).fileName();
}

// The pages in the order the first page links them, then any others by name: the index reads
// as the help's own table of contents.
QStringList PageOrder(const QString &directory)
{
    // Leaving out '/' and ':' keeps web links and other folders out. The closing quote is not part
    // of the pattern, so href="line.html#restore" still yields line.html.
    static const QRegularExpression link(QStringLiteral("href=\"([^\"#:/]+\\.html)"));
    const QString index = QStringLiteral("index.html");
    QStringList pages{index};
    auto matches = link.globalMatch(PageText(HelpIndexPath(directory)));
    while (matches.hasNext()) {
        const QString page = matches.next().captured(1);
        // A page linked twice keeps its first position, and a link to a page that is not in the
        // folder gets no row.
        if (!pages.contains(page) && QFileInfo::exists(QDir(directory).filePath(page)))
            pages.append(page);
    }
    const QStringList all
        = QDir(directory).entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name);
    for (const QString &page : all) {
        if (!pages.contains(page))
            pages.append(page);
    }
    return pages;
}

QToolButton *Button(const QString &text, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setText(text);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return button;
}

} // namespace

CHelpWindow::CHelpWindow(const QString &directory, BrowserOpener openInBrowser, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_directory(directory)
    , m_openInBrowser(std::move(openInBrowser))
{
    SetHelpTopic(this, QStringLiteral("view.html#help"));
    setWindowTitle(QStringLiteral("QX725 Varotune 帮助"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    // Creates the buttons that the connections below need. Its own handlers use m_browser, which
    // is set only further down, but they run no earlier than a click.
    layout->addWidget(CreateToolBar());

    auto *splitter = new QSplitter(Qt::Horizontal, this);
    m_index = new QListWidget(splitter);
    m_browser = new QTextBrowser(splitter);
    m_browser->setSearchPaths({directory});
    // The help's own pages open here, pages of the web in the desktop's browser.
    m_browser->setOpenExternalLinks(true);
    splitter->addWidget(m_index);
    splitter->addWidget(m_browser);
    // Only the page pane takes up extra width; the index has stretch 0 and keeps its size.
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({180, 620});
    layout->addWidget(splitter, 1);
    FillIndex();

    connect(m_index, &QListWidget::itemActivated, this,
            [this](QListWidgetItem *item) { ShowPage(item->data(Qt::UserRole).toString()); });
    // Where a single click also activates an item, both signals arrive; ShowPage ignores the
    // second because the browser is already at that page.
    connect(m_index, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { ShowPage(item->data(Qt::UserRole).toString()); });
    connect(m_browser, &QTextBrowser::backwardAvailable, m_back, &QWidget::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, m_forward, &QWidget::setEnabled);
    // The signal comes before source() has the new page; the page is its argument.
    connect(m_browser, &QTextBrowser::sourceChanged, this,
            [this](const QUrl &url) { MarkPageInIndex(url.toLocalFile()); });
    resize(820, 600);
    // Comes after the connections, so that the first page is marked in the index as well.
    ShowIndexPage();
}

QWidget *CHelpWindow::CreateToolBar()
{
    auto *bar = new QWidget(this);
    auto *layout = new QHBoxLayout(bar);
    layout->setContentsMargins(0, 0, 0, 0);
    m_back = Button(QStringLiteral("后退"), bar);
    m_forward = Button(QStringLiteral("前进"), bar);
    m_home = Button(QStringLiteral("目录"), bar);
    m_back->setShortcut(QKeySequence::Back);
    m_forward->setShortcut(QKeySequence::Forward);
    // Nothing has been visited yet; from here on the browser's availability signals, connected in
    // the constructor, switch both buttons.
    m_back->setEnabled(false);
    m_forward->setEnabled(false);
    m_inBrowser = Button(QStringLiteral("在浏览器中打开"), bar);
    m_inBrowser->setVisible(static_cast<bool>(m_openInBrowser));
    for (QToolButton *button : {m_back, m_forward, m_home})
        layout->addWidget(button);
    layout->addStretch();
    layout->addWidget(m_inBrowser);
    connect(m_back, &QToolButton::clicked, this, [this] { m_browser->backward(); });
    connect(m_forward, &QToolButton::clicked, this, [this] { m_browser->forward(); });
    connect(m_home, &QToolButton::clicked, this, &CHelpWindow::ShowIndexPage);
    connect(m_inBrowser, &QToolButton::clicked, this, [this] {
        if (m_openInBrowser)
            m_openInBrowser(CurrentPage());
    });
    return bar;
}

void CHelpWindow::FillIndex()
{
    for (const QString &page : PageOrder(m_directory)) {
        const QString path = QDir(m_directory).filePath(page);
        // Passing the list as parent appends the item and gives the list ownership of it.
        auto *item = new QListWidgetItem(PageTitle(path), m_index);
        item->setData(Qt::UserRole, path);
    }
}

void CHelpWindow::ShowIndexPage()
{
    ShowPage(HelpIndexPath(m_directory));
}

void CHelpWindow::ShowTopic(const QString &topic)
{
    // "line.html#restore" splits into page "line.html" and anchor "restore"; without a '#', the
    // anchor is empty.
    const QString page = topic.section(QLatin1Char('#'), 0, 0);
    const QString path = QDir(m_directory).filePath(page);
    // The empty name needs its own test: it would resolve to the help folder itself, which exists.
    if (page.isEmpty() || !QFileInfo::exists(path)) {
        ShowIndexPage();
        return;
    }
    ShowPage(path, topic.section(QLatin1Char('#'), 1));
}

void CHelpWindow::ShowPage(const QString &path, const QString &anchor)
{
    QUrl url = QUrl::fromLocalFile(path);
    if (!anchor.isEmpty())
        url.setFragment(anchor);
    // The comparison includes the anchor, so another anchor on the same page still navigates,
    // while an identical address is not loaded again.
    if (m_browser->source() != url)
        m_browser->setSource(url);
}

QString CHelpWindow::CurrentPage() const
{
    return m_browser->source().toLocalFile();
}

QString CHelpWindow::CurrentTopic() const
{
    const QUrl source = m_browser->source();
    // Turns the full path back into the name relative to the help folder, the form ShowTopic
    // accepts.
    const QString page = QDir(m_directory).relativeFilePath(source.toLocalFile());
    return source.hasFragment() ? page + QLatin1Char('#') + source.fragment() : page;
}

void CHelpWindow::MarkPageInIndex(const QString &path)
{
    // Both sides are cleaned, so a folder given as "bin/../help" still matches "help". The anchor
    // is already gone, as toLocalFile leaves it out.
    const QString page = QDir::cleanPath(path);
    for (int row = 0; row < m_index->count(); ++row) {
        QListWidgetItem *item = m_index->item(row);
        if (QDir::cleanPath(item->data(Qt::UserRole).toString()) == page) {
            // Changing the current item emits neither itemClicked nor itemActivated, so this does
            // not lead back into ShowPage. A page without a row leaves the selection as it was.
            m_index->setCurrentItem(item);
            return;
        }
    }
}
