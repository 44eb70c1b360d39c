#include "compare/ui/FileWithFileDialog.h"

#include "compare/FileDifferences.h"

CFileWithFileDialog::CFileWithFileDialog(ShellServices &shell, Prompts &prompts, QWidget *parent)
    : CCompareFilesDialog(QStringLiteral("文件与文件比较"), 2, shell, prompts, parent)
{}

void CFileWithFileDialog::accept()
{
    // Each slot must hold a file: two loads into the same slot are not two files.
    if (!Slots()[0].Loaded || !Slots()[1].Loaded)
        return;
    m_differs = FilesDiffer(Slots()[0], Slots()[1]);
    QDialog::accept();
}
