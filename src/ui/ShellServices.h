#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

class QDialog;
class QWidget;

// The answer of the model selection dialog.
struct ModelChoice
{
    int model = 0;
    bool freq50 = false;
};

// One open or save file dialog.
struct FileDialogRequest
{
    // A save dialog for one kind of file, proposing a name.
    static FileDialogRequest Save(QString caption, QString filter, QString suffix,
                                  QString proposedName)
    {
        return {true,
                {std::move(filter)},
                std::move(suffix),
                std::move(proposedName),
                std::move(caption)};
    }

    bool save = false;
    QStringList filters; // in Qt's "name (*.ext)" form; the first is selected
    QString defaultSuffix;
    QString proposedName; // save dialogs only
    QString caption;      // empty: 打开 or 另存为
    bool folder = false;  // a folder is chosen (to write into when `save`), not a file
};

// The windows the commands open besides message boxes (those go through Prompts), and the
// desktop's file handler. The program uses the Qt implementation; tests answer from a script,
// so no test ever waits on a modal dialog. Every modal dialog of a command runs through
// RunDialog and every file name is asked through AskFileName.
class ShellServices
{
public:
    virtual ~ShellServices() = default;

    // Runs a command's dialog to its end and gives how it ended (QDialog::Accepted, Rejected
    // or the dialog's own code).
    virtual int RunDialog(QDialog &dialog) = 0;
    // The chosen path, or nothing when the user cancelled.
    virtual std::optional<QString> AskFileName(QWidget *owner, const FileDialogRequest &request)
        = 0;
    // The model dialog preset with a model code and frequency; nothing on Cancel.
    virtual std::optional<ModelChoice> ChooseModel(QWidget *owner, int model, bool freq50) = 0;
    virtual void ShowAbout(QWidget *owner) = 0;
    // Shows the splash over the freshly shown main window and returns when it is gone.
    virtual void ShowSplash() = 0;
    // Opens a local file with the desktop's handler for its type; false when that failed.
    virtual bool OpenWithDesktop(const QString &path) = 0;
    // Whether the desktop has a web browser to open a page in.
    virtual bool CanOpenInBrowser() = 0;
};
