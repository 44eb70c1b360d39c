#pragma once

#include <QDialog>

// The about box: the program's name and its version.
class CAboutDialog : public QDialog
{
    Q_OBJECT

public:
    explicit CAboutDialog(QWidget *parent = nullptr);
};
