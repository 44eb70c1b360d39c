#include "app/ui/CommandTable.h"

#include "app/CommandIds.h"
#include "params/TextTable.h"

#include <QRegularExpression>

namespace CommandTable {

using namespace CommandId;

QList<int> AllCommands()
{
    QList<int> ids{FileNew,      FileOpen,         FileClose,     FileSave,     FileSaveAs,
                   FilePrint,    FilePrintPreview, AppExit,       CompareDrive, CompareFiles,
                   CompareMulti, PrintTitle,       StationTitles, Find,         GoTo,
                   CustomParams, Connect,          Read,          Monitor,      OnlineEdit,
                   Write,        ViewToolBar,      ViewStatusBar, HelpTopics,   About,
                   NextPane,     PrevPane,         EditCopy,      EditCut,      EditPaste,
                   EditUndo};
    ids.append(ViewCommLog);
    ids.append(LineWork);
    for (int id = RecentFirst; id <= RecentLast; ++id)
        ids.append(id);
    return ids;
}

QString MenuText(int id)
{
    // A command of our own, without a number in the text table.
    if (id == ViewCommLog)
        return QStringLiteral("通讯记录(&C)");
    if (id == LineWork)
        return QStringLiteral("整线(&N)...");
    return QString::fromStdString(Text(id));
}

QList<QKeySequence> Keys(int id)
{
    switch (id) {
    case FileNew:
        return {QKeySequence(Qt::CTRL | Qt::Key_N)};
    case FileOpen:
        return {QKeySequence(Qt::CTRL | Qt::Key_O)};
    case FileSave:
        return {QKeySequence(Qt::CTRL | Qt::Key_S)};
    case FilePrint:
        return {QKeySequence(Qt::CTRL | Qt::Key_P)};
    case Find:
        return {QKeySequence(Qt::CTRL | Qt::Key_F)};
    case GoTo:
        return {QKeySequence(Qt::CTRL | Qt::Key_G)};
    case Read:
        return {QKeySequence(Qt::CTRL | Qt::Key_R)};
    case Write:
        return {QKeySequence(Qt::CTRL | Qt::Key_W)};
    case HelpTopics:
        return {QKeySequence(Qt::Key_F1)};
    case NextPane:
        return {QKeySequence(Qt::Key_F6)};
    case PrevPane:
        return {QKeySequence(Qt::SHIFT | Qt::Key_F6)};
    case EditCopy:
        return {QKeySequence(Qt::CTRL | Qt::Key_C), QKeySequence(Qt::CTRL | Qt::Key_Insert)};
    case EditCut:
        return {QKeySequence(Qt::CTRL | Qt::Key_X), QKeySequence(Qt::SHIFT | Qt::Key_Delete)};
    case EditPaste:
        return {QKeySequence(Qt::CTRL | Qt::Key_V), QKeySequence(Qt::SHIFT | Qt::Key_Insert)};
    case EditUndo:
        return {QKeySequence(Qt::CTRL | Qt::Key_Z), QKeySequence(Qt::ALT | Qt::Key_Backspace)};
    default:
        return {};
    }
}

QString IconPath(int id)
{
    const char *name = nullptr;
    switch (id) {
    case FileNew:
        name = "new";
        break;
    case FileOpen:
        name = "open";
        break;
    case FileSave:
        name = "save";
        break;
    case FilePrint:
        name = "print";
        break;
    case FilePrintPreview:
        name = "preview";
        break;
    case Connect:
        name = "connect";
        break;
    case Monitor:
        name = "monitor";
        break;
    case Read:
        name = "read";
        break;
    case Write:
        name = "write";
        break;
    case HelpTopics:
        name = "help";
        break;
    default:
        return {};
    }
    return QStringLiteral(":/icons/%1.png").arg(QLatin1String(name));
}

QString ToolTip(int id)
{
    QString text = MenuText(id);
    text = text.left(text.indexOf(QLatin1Char('\t')));
    static const QRegularExpression mnemonic(QStringLiteral("\\(&.\\)"));
    text.remove(mnemonic);
    text.remove(QStringLiteral("..."));
    text.remove(QLatin1Char('&'));
    const QList<QKeySequence> keys = Keys(id);
    if (!keys.isEmpty())
        text += QStringLiteral(" (%1)").arg(keys.first().toString(QKeySequence::NativeText));
    return text;
}

bool IsCheckable(int id)
{
    return id == OnlineEdit || id == ViewToolBar || id == ViewStatusBar || id == ViewCommLog;
}

QList<int> ToolBar()
{
    return {FileNew, FileOpen, FileSave, 0,     FilePrint, FilePrintPreview, 0,
            Connect, Monitor,  Read,     Write, 0,         HelpTopics};
}

} // namespace CommandTable
