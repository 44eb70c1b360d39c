#pragma once

#include "compare/ui/CompareFilesDialog.h"

// Dialog 138: two parameter files compared with each other. OK does nothing until both files
// are loaded; it then finds the rows in which they differ.
class CFileWithFileDialog : public CCompareFilesDialog
{
    Q_OBJECT

public:
    CFileWithFileDialog(ShellServices &shell, Prompts &prompts, QWidget *parent = nullptr);

    // Meaningful after OK.
    const RowFlagArray &Differs() const { return m_differs; }

    void accept() override;

private:
    RowFlagArray m_differs{};
};
