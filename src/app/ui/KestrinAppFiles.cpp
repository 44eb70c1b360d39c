// The file commands of the application object and the save prompt.
#include "app/ui/KestrinApp.h"

#include "app/ui/ChildFrame.h"
#include "app/ui/HelpPages.h"
#include "app/ui/HelpWindow.h"
#include "app/ui/MainFrame.h"
#include "comm/prompt/Prompts.h"
#include "document/KestrinDoc.h"
#include "document/OperationScope.h"
#include "params/TextIds.h"
#include "params/TextTable.h"
#include "ui/HelpTopic.h"
#include "ui/ShellServices.h"
#include "view/ui/KestrinView.h"

#include <QApplication>
#include <QFileInfo>

namespace {

const QString kParameterFilter = QStringLiteral("参数文件 (*.qx7)");
const QString kCompareFilter = QStringLiteral("比较文件 (*.mqx)");

FileDialogRequest OpenRequest()
{
    FileDialogRequest request;
    // The list ends with a filter for all files, so the user can pick a name of another kind;
    // OnFileOpen therefore tests the extension itself.
    request.filters = {QStringLiteral("QX725 文件 (*.qx7 *.mqx)"), kParameterFilter, kCompareFilter,
                       QStringLiteral("所有文件 (*)")};
    request.defaultSuffix = QStringLiteral("qx7");
    return request;
}

// Only the filter of the document's own kind, so a compare result cannot be saved under the
// name of a parameter file or the other way round.
FileDialogRequest SaveRequest(const CKestrinDoc &doc)
{
    FileDialogRequest request;
    request.save = true;
    const bool compare = doc.CompareMode != 0;
    request.filters = {compare ? kCompareFilter : kParameterFilter};
    request.defaultSuffix = compare ? QStringLiteral("mqx") : QStringLiteral("qx7");
    request.proposedName = QString::fromStdString(doc.GetTitle());
    return request;
}

// Only the part after the last dot counts, in either case: "line.qx7" and "LINE.QX7" both pass,
// "line.qx7.bak" does not.
bool IsDocumentFileName(const QString &path)
{
    const QString extension = QFileInfo(path).suffix().toUpper();
    return extension == QLatin1String("QX7") || extension == QLatin1String("MQX");
}

// A parameter document's question is led by the text that the file has changed; a compare document
// gets the bare question.
std::string SaveQuestion(const CKestrinDoc &doc)
{
    return doc.CompareMode != 0 ? Text(TextId::SaveQuestion)
                                : Text(TextId::FileChanged) + Text(TextId::SaveQuestion);
}

} // namespace

void CKestrinApp::OnFileNew()
{
    OperationScope operation(m_state);
    // The choice comes before the save prompt, so backing out of it leaves the open document
    // untouched. It starts from the open document's model and frequency, or from the program's
    // current ones when nothing is open.
    const std::optional<ModelChoice> choice
        = m_doc ? m_shell->ChooseModel(m_frame.get(), m_doc->Model, m_doc->Freq50Hz)
                : m_shell->ChooseModel(m_frame.get(), m_state.CurrentModel,
                                       m_state.Settings.Freq50HzFlag);
    if (!choice)
        return;
    if (m_doc) {
        if (!PromptSave(*m_doc))
            return;
        CloseDocumentWindow();
    }
    m_state.CurrentModel = choice->model;
    m_state.Settings.Freq50HzFlag = choice->freq50;
    // The seed outlives a document: an earlier compare may have left mode 2 and its shown columns
    // there, and the new document would start as a compare.
    m_state.Seed.CompareMode = 0;
    m_state.Seed.ColumnShown = {};
    NewDocument();
}

void CKestrinApp::OnFileOpen()
{
    const std::optional<QString> path = m_shell->AskFileName(m_frame.get(), OpenRequest());
    if (!path)
        return;
    if (m_doc) {
        if (!PromptSave(*m_doc))
            return;
        CloseDocumentWindow();
    }
    if (IsDocumentFileName(*path)) {
        OpenDocumentFile(*path);
        return;
    }
    m_prompts->ShowMessageBox(PromptOwner::MainWindow, Text(TextId::WrongFileFormat),
                              Text(TextId::AppName), PromptIcon::Warning, PromptButtons::Ok);
}

void CKestrinApp::OnOpenRecentFile(int index)
{
    // A copy of the list, so the index keeps naming the same path while the open document is
    // closed and the file is opened.
    const QStringList paths = m_recentFiles.Paths();
    // The index is tested first, so one out of range never brings up the save prompt.
    if (index < 0 || index >= paths.size() || !CloseOpenDocument())
        return;
    // A file that can no longer be opened is dropped from the list, so it is not offered again.
    if (!OpenDocumentFile(paths[index])) {
        // The position is looked up afresh in the current list instead of relying on the index
        // from before the open.
        m_recentFiles.Remove(static_cast<int>(m_recentFiles.Paths().indexOf(paths[index])));
        m_frame->SetRecentFiles(m_recentFiles.Paths());
        StateChanged();
    }
}

void CKestrinApp::OnFileClose()
{
    // A cancelled prompt and a failed save both give false, and the document stays open.
    if (m_doc && PromptSave(*m_doc))
        CloseDocumentWindow();
}

void CKestrinApp::OnFileSave()
{
    if (!m_doc)
        return;
    FinishTyping();
    OperationScope operation(m_state);
    // An untitled document has no file of its own yet, so Save asks for a name as Save As does.
    if (m_doc->Untitled)
        SaveDocumentAs(*m_doc);
    else
        SaveDocument(*m_doc);
}

void CKestrinApp::OnFileSaveAs()
{
    if (!m_doc)
        return;
    FinishTyping();
    OperationScope operation(m_state);
    SaveDocumentAs(*m_doc);
}

// Writes to the document's own path. False means the user has already been shown the error;
// PromptSave passes it on, so a document that could not be written is not closed.
bool CKestrinApp::SaveDocument(CKestrinDoc &doc)
{
    const SaveResult result = doc.SaveTo(doc.GetPathName());
    if (!result.Ok) {
        ShowProblem(result.Error);
        return false;
    }
    // The document passed in need not be the open one; the window is refreshed only when it shows
    // this very document.
    if (m_window && &doc == m_doc.get())
        m_window->ShowDocument(doc);
    return true;
}

// Backing out of the file dialog returns false just as a failed write does, but without a message.
// A caller about to close the document must stop in both cases.
bool CKestrinApp::SaveDocumentAs(CKestrinDoc &doc)
{
    const std::optional<QString> path = m_shell->AskFileName(m_frame.get(), SaveRequest(doc));
    if (!path)
        return false;
    const SaveResult result = doc.SaveTo(path->toStdString());
    if (!result.Ok) {
        ShowProblem(result.Error);
        return false;
    }
    if (m_window && &doc == m_doc.get())
        m_window->ShowDocument(doc);
    return true;
}

// A value still being typed in the grid is committed first, so the question and the file
// see it.
void CKestrinApp::FinishTyping()
{
    if (m_window && m_window->View())
        m_window->View()->FinishEdit();
}

// True means the caller may go on and drop the document: it was unchanged, was saved, or the user
// gave the changes up. False means it must stay.
bool CKestrinApp::PromptSave(CKestrinDoc &doc)
{
    // This has to come before the modified test: committing the typed value may be the only change
    // there is.
    FinishTyping();
    if (!doc.IsModified())
        return true;
    OperationScope operation(m_state);
    const int answer = m_prompts->ShowMessageBox(PromptOwner::MainWindow, SaveQuestion(doc),
                                                 Text(TextId::AppName), PromptIcon::Question,
                                                 PromptButtons::YesNoCancel);
    // Yes alone is not enough: the result is that of the save, so a cancelled file dialog or a
    // write error also stops the caller.
    if (answer == PromptButton::Yes)
        return doc.Untitled ? SaveDocumentAs(doc) : SaveDocument(doc);
    if (answer == PromptButton::No) {
        // The changes are given up here, so a second prompt for the same document finds it
        // unmodified and does not ask again.
        doc.SetModifiedFlag(false);
        return true;
    }
    return false;
}

// The variant for a caller that offers no Cancel. Only a Yes whose save fails or is cancelled
// gives false; No gives true and, unlike in PromptSave, leaves the modified flag set.
bool CKestrinApp::PromptSaveYesNo(CKestrinDoc &doc)
{
    FinishTyping();
    if (!doc.IsModified())
        return true;
    const int answer = m_prompts->ShowMessageBox(PromptOwner::MainWindow, SaveQuestion(doc),
                                                 Text(TextId::AppName), PromptIcon::Question,
                                                 PromptButtons::YesNo);
    if (answer == PromptButton::Yes)
        return doc.Untitled ? SaveDocumentAs(doc) : SaveDocument(doc);
    return true;
}

// True means that no document is open any more, including when there was none to begin with; false
// leaves the document and its window as they were.
bool CKestrinApp::CloseOpenDocument()
{
    if (!m_doc)
        return true;
    if (!PromptSave(*m_doc))
        return false;
    CloseDocumentWindow();
    return true;
}

// The pages are shown in the program's own help window, which needs no browser; message 2006
// is for pages that are not there.
void CKestrinApp::OnHelp()
{
    // No widget has the focus while another program is active; the main window then stands in.
    QWidget *focus = QApplication::focusWidget();
    ShowHelp(focus != nullptr ? focus : m_frame.get());
}

void CKestrinApp::ShowHelp(QWidget *where)
{
    const QString directory = m_helpDirectory.isEmpty() ? DefaultHelpDirectory() : m_helpDirectory;
    // The index page is tested too, so a directory without the pages gives the message instead of
    // an empty help window.
    if (directory.isEmpty() || !QFileInfo::exists(HelpIndexPath(directory))) {
        m_prompts->ShowMessageBox(PromptOwner::MainWindow, Text(TextId::HelpMissing),
                                  Text(TextId::AppName), PromptIcon::Warning, PromptButtons::Ok);
        return;
    }
    // The opener stays empty when the shell cannot open a browser.
    CHelpWindow::BrowserOpener opener;
    if (m_shell->CanOpenInBrowser()) {
        opener = [this](const QString &path) {
            return m_shell->OpenWithDesktop(path);
        };
    }
    QWidget *window = where != nullptr ? where->window() : m_frame.get();
    // Help asked for from inside a help window reuses that window.
    CHelpWindow *help = qobject_cast<CHelpWindow *>(window);
    if (help == nullptr && window != nullptr && window->isModal()) {
        // Under a modal dialog only its own windows take input: the help becomes one of them.
        help = window->findChild<CHelpWindow *>(QString(), Qt::FindDirectChildrenOnly);
        if (help == nullptr) {
            help = new CHelpWindow(directory, opener, window);
            // No member keeps this window, so it deletes itself on closing; until then the search
            // above finds it again for the same dialog.
            help->setAttribute(Qt::WA_DeleteOnClose);
        }
    }
    if (help == nullptr) {
        // The opener can be moved here because the modal branch, which copies it, always leaves a
        // help window set and so never reaches this point.
        if (!m_help)
            m_help = new CHelpWindow(directory, std::move(opener), m_frame.get());
        help = m_help;
    }
    help->ShowTopic(HelpTopicOf(where));
    help->show();
    help->raise();
    help->activateWindow();
}

void CKestrinApp::OnAbout()
{
    OperationScope operation(m_state);
    m_shell->ShowAbout(m_frame.get());
}
