#pragma once

#include "compare/CompareSlot.h"

#include <QDialog>

#include <array>
#include <map>

class Prompts;
class QLineEdit;
class QVBoxLayout;
class ShellServices;

// What the two file compare dialogs share: the group of file slots, each a read-only box with
// the file's path and a button that reads a parameter file into the slot while the dialog is
// open, and the OK and Cancel buttons. OK is each dialog's own rule.
class CCompareFilesDialog : public QDialog
{
    Q_OBJECT

public:
    // The controls' resource numbers, for Control(); each slot has a path box and a file button.
    enum ControlId : int {
        kOk = 1,
        kCancel = 2,
        kPath1 = 1010,
        kFile1 = 1011,
        kPath2 = 1012,
        kFile2 = 1013,
        kPath3 = 1014,
        kFile3 = 1015,
    };
    static constexpr int PathId(int index) { return kPath1 + 2 * index; }
    static constexpr int FileButtonId(int index) { return kFile1 + 2 * index; }

    // The controls above, and those the dialog adds.
    QWidget *Control(int id) const;

    const std::array<CompareSlot, kColumnCount> &Slots() const { return m_slots; }
    // Successful loads since the dialog opened.
    int LoadCount() const { return m_loadCount; }

    // The file button of a slot: the open-file dialog, then the file is read into the slot and
    // its path shown. A file that cannot be used is reported and changes nothing.
    void LoadFileIntoSlot(int index);

protected:
    CCompareFilesDialog(const QString &caption, int slotCount, ShellServices &shell,
                        Prompts &prompts, QWidget *parent);

    // Puts a group of the dialog's own between the files and the buttons.
    void AddSection(QWidget *section, const std::map<int, QWidget *> &controls);
    int LoadedSlots() const;

private:
    QWidget *MakeFileGroup(int slotCount);
    void ReportUnusable(const FileMessage &message);

    ShellServices &m_shell;
    Prompts &m_prompts;
    std::array<CompareSlot, kColumnCount> m_slots;
    std::array<QLineEdit *, kColumnCount> m_paths{};
    std::map<int, QWidget *> m_controls;
    QVBoxLayout *m_layout = nullptr;
    int m_loadCount = 0;
};
