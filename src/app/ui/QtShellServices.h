#pragma once

#include "ui/ShellServices.h"

#include <string>

// The shell's windows as the desktop program shows them.
class QtShellServices : public ShellServices
{
public:
    // File dialogs start in `lastFolder` (the home folder while it is empty) and leave there
    // the folder of the file chosen. `splashMilliseconds` negative: the splash stays between
    // one and two seconds.
    explicit QtShellServices(std::string &lastFolder, int splashMilliseconds = -1);

    int RunDialog(QDialog &dialog) override;
    std::optional<QString> AskFileName(QWidget *owner, const FileDialogRequest &request) override;
    std::optional<ModelChoice> ChooseModel(QWidget *owner, int model, bool freq50) override;
    void ShowAbout(QWidget *owner) override;
    void ShowSplash() override;
    bool OpenWithDesktop(const QString &path) override;
    bool CanOpenInBrowser() override;

private:
    std::string &m_lastFolder;
    int m_splashMilliseconds;
};
