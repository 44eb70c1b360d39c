/*
 * Describes the menus as plain lists of command ids, from which the main frame builds its popups.
 * It asks for the menu bar twice, without and with a document, keeps both and swaps them as
 * documents open and close.
 */
#include "app/ui/MenuLayout.h"

#include "app/CommandIds.h"

namespace MenuLayout {

using namespace CommandId;

namespace {

constexpr int Sep = kSeparator;

QList<int> FileMenu(bool documentOpen)
{
    // RecentFirst stands for the whole run of recent files, and kCompareMenu for the submenu; the
    // main frame expands both.
    if (!documentOpen)
        return {FileNew, FileOpen, Sep, kCompareMenu, Sep, RecentFirst, Sep, AppExit};
    return {FileNew,  FileOpen,    FileClose, Sep,        kCompareMenu,     Sep,
            FileSave, FileSaveAs,  Sep,       PrintTitle, FilePrintPreview, FilePrint,
            Sep,      RecentFirst, Sep,       AppExit};
}

QList<int> OperationMenu(bool documentOpen)
{
    // Write is listed only with a document open.
    if (!documentOpen)
        return {Connect, Sep, Read, Sep, Monitor, LineWork, History, Sep, OnlineEdit, ShareLine};
    return {Connect, Sep, Read, Write, Sep, Monitor, LineWork, History, Sep, OnlineEdit, ShareLine};
}

} // namespace

QList<Popup> MenuBar(bool documentOpen)
{
    QList<Popup> bar{{QStringLiteral("文件(&F)"), FileMenu(documentOpen)}};
    // The edit menu exists only with a document, and is added here to stand second.
    if (documentOpen) {
        bar.append(
            {QStringLiteral("编辑(&E)"), {StationTitles, Sep, Find, GoTo, Sep, CustomParams}});
    }
    bar.append({QStringLiteral("操作(&O)"), OperationMenu(documentOpen)});
    bar.append({QStringLiteral("查看(&V)"), {ViewToolBar, ViewStatusBar, ViewCommLog}});
    bar.append({QStringLiteral("帮助(&H)"), {HelpTopics, Sep, About}});
    return bar;
}

QString CompareMenuTitle()
{
    return QStringLiteral("比较(&M)");
}

QList<int> CompareMenu()
{
    return {CompareDrive, CompareFiles, CompareMulti};
}

} // namespace MenuLayout
