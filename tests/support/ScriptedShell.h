#pragma once

#include "ui/ShellServices.h"

#include <QDialog>

#include <deque>
#include <functional>
#include <vector>

// The shell's windows answered from queues. An empty queue answers Cancel, so a test that
// forgot an answer fails instead of waiting on a dialog; so does a dialog that no test drives.
class ScriptedShell : public ShellServices
{
public:
    struct ModelPreset
    {
        int model = 0;
        bool freq50 = false;
    };

    void AnswerFile(std::optional<QString> path) { m_files.push_back(std::move(path)); }
    void AnswerModel(std::optional<ModelChoice> choice) { m_models.push_back(choice); }

    std::vector<FileDialogRequest> fileRequests;
    std::vector<ModelPreset> modelPresets;
    std::vector<QString> openedWithDesktop;
    bool desktopOpens = true;
    bool hasBrowser = false;
    int splashCount = 0;
    // Run while the splash and the about box are up, to look at the state then.
    std::function<void()> duringSplash;
    std::function<void()> duringAbout;
    // Does in a command's dialog what the user would, in place of its modal loop, and gives how
    // the dialog ended.
    std::function<int(QDialog &)> driveDialog;

    int RunDialog(QDialog &dialog) override
    {
        return driveDialog ? driveDialog(dialog) : static_cast<int>(QDialog::Rejected);
    }

    std::optional<QString> AskFileName(QWidget *, const FileDialogRequest &request) override
    {
        fileRequests.push_back(request);
        return Next(m_files);
    }

    std::optional<ModelChoice> ChooseModel(QWidget *, int model, bool freq50) override
    {
        modelPresets.push_back({model, freq50});
        return Next(m_models);
    }

    void ShowAbout(QWidget *) override
    {
        if (duringAbout)
            duringAbout();
    }

    void ShowSplash() override
    {
        ++splashCount;
        if (duringSplash)
            duringSplash();
    }

    bool OpenWithDesktop(const QString &path) override
    {
        openedWithDesktop.push_back(path);
        return desktopOpens;
    }

    bool CanOpenInBrowser() override { return hasBrowser; }

private:
    template<typename T>
    static std::optional<T> Next(std::deque<std::optional<T>> &queue)
    {
        std::optional<T> answer;
        if (!queue.empty()) {
            answer.swap(queue.front());
            queue.pop_front();
        }
        return answer;
    }

    std::deque<std::optional<QString>> m_files;
    std::deque<std::optional<ModelChoice>> m_models;
};
