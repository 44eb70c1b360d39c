/*
 * Finds the folder of help pages by probing two places relative to the executable, the installed
 * layout before the build tree; a folder counts only if it holds index.html, so an empty one is
 * passed over.
 */
#include "app/ui/HelpPages.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QString HelpIndexPath(const QString &helpDirectory)
{
    return QDir(helpDirectory).filePath(QStringLiteral("index.html"));
}

QString DefaultHelpDirectory()
{
    const QDir programDir(QCoreApplication::applicationDirPath());
    const QString candidates[] = {programDir.filePath(QStringLiteral("../share/qx725/help")),
                                  programDir.filePath(QStringLiteral("help"))};
    for (const QString &candidate : candidates) {
        if (QFileInfo::exists(HelpIndexPath(candidate)))
            return QDir::cleanPath(candidate);
    }
    return {};
}
