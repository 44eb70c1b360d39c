/*
 * Builds the window the file compare dialogs derive from and fills its slots while it is open. A
 * click on a file button asks the shell for a path, has the slot read it, and either shows the
 * path or reports the failure, so the box and the slot's values stay in step. Derived dialogs
 * insert their own groups above the buttons and decide in accept() what OK needs. The control map
 * gives outside code a widget by its number.
 */
#include "compare/ui/CompareFilesDialog.h"

#include "comm/prompt/Prompts.h"
#include "ui/HelpTopic.h"
#include "ui/ShellServices.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

FileDialogRequest ParameterFileRequest()
{
    FileDialogRequest request;
    request.filters = {QStringLiteral("参数文件 (*.qx7)"), QStringLiteral("所有文件 (*)")};
    request.defaultSuffix = QStringLiteral("qx7");
    return request;
}

} // namespace

CCompareFilesDialog::CCompareFilesDialog(const QString &caption, int slotCount,
                                         ShellServices &shell, Prompts &prompts, QWidget *parent)
    : QDialog(parent)
    , m_shell(shell)
    , m_prompts(prompts)
{
    SetHelpTopic(this, QStringLiteral("compare.html#files"));
    setWindowTitle(caption);
    auto *ok = new QPushButton(QStringLiteral("确定"), this);
    auto *cancel = new QPushButton(QStringLiteral("取消"), this);
    ok->setDefault(true);
    auto *buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    buttonRow->addWidget(ok);
    buttonRow->addWidget(cancel);

    m_layout = new QVBoxLayout(this);
    m_layout->addWidget(MakeFileGroup(slotCount));
    m_layout->addLayout(buttonRow);
    m_controls[kOk] = ok;
    m_controls[kCancel] = cancel;
    // Through accept(), so each dialog's OK rule also holds for the Enter key.
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// slotCount must not exceed kColumnCount, the size of m_slots and m_paths.
QWidget *CCompareFilesDialog::MakeFileGroup(int slotCount)
{
    auto *group = new QGroupBox(QStringLiteral("选择文件"), this);
    auto *grid = new QGridLayout(group);
    for (int index = 0; index < slotCount; ++index) {
        auto *path = new QLineEdit(group);
        path->setReadOnly(true);
        path->setMinimumWidth(360);
        auto *button = new QPushButton(QStringLiteral("文件&%1...").arg(index + 1), group);
        // An auto-default button would take over Enter once it has the focus; with this off, Enter
        // keeps going to OK.
        button->setAutoDefault(false);
        grid->addWidget(path, index, 0);
        grid->addWidget(button, index, 1);
        m_paths[index] = path;
        m_controls[PathId(index)] = path;
        m_controls[FileButtonId(index)] = button;
        // index is captured by value, since the loop variable is gone when a click arrives.
        connect(button, &QPushButton::clicked, this, [this, index] { LoadFileIntoSlot(index); });
    }
    return group;
}

QWidget *CCompareFilesDialog::Control(int id) const
{
    const auto found = m_controls.find(id);
    return found == m_controls.end() ? nullptr : found->second;
}

void CCompareFilesDialog::AddSection(QWidget *section, const std::map<int, QWidget *> &controls)
{
    // The button row is the layout's last item, so count() - 1 is its place: with two items the
    // section goes in at 1 and the buttons move to 2.
    m_layout->insertWidget(m_layout->count() - 1, section);
    m_controls.insert(controls.begin(), controls.end());
}

int CCompareFilesDialog::LoadedSlots() const
{
    int loaded = 0;
    for (const CompareSlot &slot : m_slots)
        loaded += slot.Loaded ? 1 : 0;
    return loaded;
}

void CCompareFilesDialog::LoadFileIntoSlot(int index)
{
    const std::optional<QString> path = m_shell.AskFileName(this, ParameterFileRequest());
    if (!path)
        return;
    const FileMessage message = m_slots[index].Load(path->toStdString());
    if (!message.Ok()) {
        ReportUnusable(message);
        return;
    }
    // Reached only after a good load, so loading the same slot twice counts 2 here while
    // LoadedSlots() stays 1.
    ++m_loadCount;
    m_paths[index]->setText(*path);
}

void CCompareFilesDialog::ReportUnusable(const FileMessage &message)
{
    m_prompts.ShowMessageBox(PromptOwner::MainWindow, message.MessageText(), message.CaptionText(),
                             PromptIcon::Error, PromptButtons::Ok);
}
