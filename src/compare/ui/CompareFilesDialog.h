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
    // 1010, 1012, 1014 the path boxes, 1011, 1013, 1015 the file buttons, 1 OK, 2 Cancel, and
    // the controls the dialog adds.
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
