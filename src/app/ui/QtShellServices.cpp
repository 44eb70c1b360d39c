#include "app/ui/QtShellServices.h"

#include "app/ui/AboutDialog.h"
#include "app/ui/ModelTypeDialog.h"
#include "app/ui/SplashWindow.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QUrl>

QtShellServices::QtShellServices(int splashMilliseconds)
    : m_splashMilliseconds(splashMilliseconds)
{}

std::optional<QString> QtShellServices::AskFileName(QWidget *owner,
                                                    const FileDialogRequest &request)
{
    QFileDialog dialog(owner);
    // Qt's own dialog speaks the program's language; a desktop's native one may not.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setWindowTitle(request.save ? QStringLiteral("另存为") : QStringLiteral("打开"));
    if (request.folder) {
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
        dialog.setWindowTitle(QStringLiteral("选择文件夹"));
    }
    dialog.setNameFilters(request.filters);
    dialog.setDefaultSuffix(request.defaultSuffix);
    if (request.save)
        dialog.selectFile(request.proposedName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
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
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}
