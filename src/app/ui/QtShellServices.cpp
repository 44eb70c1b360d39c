/*
 * Runs the shell's modal dialogs and hands files and pages over to the desktop. AskFileName and
 * ChooseModel return an empty optional when the user backs out, and a value otherwise. The file
 * dialogs share one remembered folder, held by reference, so a choice made in one is where the
 * next one opens. CanOpenInBrowser only asks whether a page could be shown and opens nothing.
 */
#include "app/ui/QtShellServices.h"

#include "app/ui/AboutDialog.h"
#include "app/ui/ModelTypeDialog.h"
#include "app/ui/SplashWindow.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

// The string is kept by reference and written by AskFileName, so it must outlive this object.
QtShellServices::QtShellServices(std::string &lastFolder, int splashMilliseconds)
    : m_lastFolder(lastFolder)
    , m_splashMilliseconds(splashMilliseconds)
{}

int QtShellServices::RunDialog(QDialog &dialog)
{
    return dialog.exec();
}

std::optional<QString> QtShellServices::AskFileName(QWidget *owner,
                                                    const FileDialogRequest &request)
{
    // Not the program's own folder, where a started program's dialog would otherwise open.
    const QString folder
        = m_lastFolder.empty() ? QDir::homePath() : QString::fromStdString(m_lastFolder);
    QFileDialog dialog(owner, QString(), folder);
    // Qt's own dialog speaks the program's language; a desktop's native one may not.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (!request.caption.isEmpty())
        dialog.setWindowTitle(request.caption);
    else
        dialog.setWindowTitle(request.save ? QStringLiteral("另存为") : QStringLiteral("打开"));
    if (request.folder) {
        // Must follow the general setFileMode above, which would otherwise put the dialog back to
        // choosing files.
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
    }
    dialog.setNameFilters(request.filters);
    dialog.setDefaultSuffix(request.defaultSuffix);
    if (request.save)
        dialog.selectFile(request.proposedName);
    // A cancelled dialog returns here, before the remembered folder is touched.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    const QString chosen = dialog.selectedFiles().constFirst();
    // absolutePath drops the last part of the path: choosing /data/a.txt remembers /data, and
    // choosing the folder /data/sets remembers /data as well.
    m_lastFolder = QFileInfo(chosen).absolutePath().toStdString();
    return chosen;
}

std::optional<ModelChoice> QtShellServices::ChooseModel(QWidget *owner, int model, bool freq50)
{
    CModelTypeDialog dialog(model, freq50, owner);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return ModelChoice{dialog.Model(), dialog.Freq50Hz()};
}

void QtShellServices::ShowAbout(QWidget *owner)
{
    CAboutDialog(owner).exec();
}

void QtShellServices::ShowSplash()
{
    CSplashWindow().Run(m_splashMilliseconds);
}

bool QtShellServices::OpenWithDesktop(const QString &path)
{
    // fromLocalFile escapes the path, so a # in a file name is not read as the start of a
    // fragment.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

// Qt hands a page to xdg-open, which succeeds in starting even where no program takes web
// pages; ask the desktop's own type table instead. $BROWSER names one directly.
bool QtShellServices::CanOpenInBrowser()
{
    if (!qEnvironmentVariableIsEmpty("BROWSER"))
        return true;
    const QString query = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    // Both tools are needed, one to ask for the handler and one to open the page.
    if (query.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("xdg-open")).isEmpty())
        return false;
    QProcess mime;
    mime.start(query,
               {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("text/html")});
    // Bounds the wait to three seconds, as this blocks the calling thread. It also fails when the
    // process did not start; after a kill, the second wait collects the process before its object
    // is destroyed.
    if (!mime.waitForFinished(3000)) {
        mime.kill();
        mime.waitForFinished();
        return false;
    }
    // Success alone is not enough: a query that names no handler may print nothing or just a line
    // end, which trimming reduces to empty.
    return mime.exitCode() == 0 && !mime.readAllStandardOutput().trimmed().isEmpty();
}
