#pragma once

#include "ui/ShellServices.h"

// The shell's windows as the desktop program shows them.
class QtShellServices : public ShellServices
{
public:
    // `splashMilliseconds` negative: the splash stays between one and two seconds.
    explicit QtShellServices(int splashMilliseconds = -1);

    int RunDialog(QDialog &dialog) override;
    std::optional<QString> AskFileName(QWidget *owner, const FileDialogRequest &request) override;
    std::optional<ModelChoice> ChooseModel(QWidget *owner, int model, bool freq50) override;
    void ShowAbout(QWidget *owner) override;
    void ShowSplash() override;
    bool OpenWithDesktop(const QString &path) override;
    bool CanOpenInBrowser() override;

private:
    int m_splashMilliseconds;
};
