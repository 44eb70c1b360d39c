/*
 * Turns catalogue rows into the id lists, texts, key sequences and icon paths that window actions
 * are built from. Lookups by id go through RowOf, and ToolTip builds on MenuText and Keys, so a
 * change to either shows in the tips too. Nothing but constants is kept between calls.
 */
#include "app/ui/CommandTable.h"

#include "app/CommandCatalogue.h"
#include "app/CommandIds.h"
#include "params/TextTable.h"

#include <QRegularExpression>

namespace CommandTable {

namespace {

const CommandRow &RowOf(int id)
{
    // Static, because the reference handed back for an id without a row must outlive the call.
    static const CommandRow none;
    const CommandRow *row = CommandCatalogue::Find(id);
    return row ? *row : none;
}

} // namespace

QList<int> AllCommands()
{
    QList<int> ids;
    for (const CommandRow &row : CommandCatalogue::Rows())
        ids.append(row.id);
    return ids;
}

QString MenuText(int id)
{
    const CommandRow &row = RowOf(id);
    return row.ownText ? QString::fromUtf8(row.ownText) : QString::fromStdString(Text(id));
}

QList<QKeySequence> Keys(int id)
{
    QList<QKeySequence> keys;
    for (const char *key : RowOf(id).keys) {
        if (key)
            keys.append(QKeySequence::fromString(QLatin1String(key), QKeySequence::PortableText));
    }
    return keys;
}

QString IconPath(int id)
{
    const char *name = RowOf(id).icon;
    return name ? QStringLiteral(":/icons/%1.png").arg(QLatin1String(name)) : QString();
}

QString ToolTip(int id)
{
    QString text = MenuText(id);
    // Without a tab indexOf gives -1, and left(-1) keeps the whole text.
    text = text.left(text.indexOf(QLatin1Char('\t')));
    static const QRegularExpression mnemonic(QStringLiteral("\\(&.\\)"));
    // The bracketed mnemonic goes before the bare ampersands, or its letter would stay:
    // "Open(&O)..." with Ctrl+O as first key ends as "Open (Ctrl+O)".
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
    return RowOf(id).checkable;
}

QList<int> ToolBar()
{
    using namespace CommandId;
    return {FileNew, FileOpen, FileSave, 0,     FilePrint, FilePrintPreview, 0,
            Connect, Monitor,  Read,     Write, 0,         HelpTopics};
}

} // namespace CommandTable
