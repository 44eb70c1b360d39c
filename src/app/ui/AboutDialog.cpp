/*
 * Lays out a small fixed-size box with the icon, the program's name, the version and one
 * confirming button. The name comes from the text table and also goes into the window title.
 */
#include "app/ui/AboutDialog.h"

#include "params/TextIds.h"
#include "params/TextTable.h"
#include "ui/HelpTopic.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>

namespace {

QLabel *PlainLabel(const QString &text, QWidget *parent)
{
    // Plain text is set explicitly, because QLabel otherwise guesses and would render text that
    // looks like markup.
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

CAboutDialog::CAboutDialog(QWidget *parent)
    : QDialog(parent)
{
    SetHelpTopic(this, QStringLiteral("view.html#about"));
    const QString name = QString::fromStdString(Text(TextId::AppName));
    setWindowTitle(QStringLiteral("关于 ") + name);

    auto *icon = new QLabel(this);
    icon->setPixmap(QIcon(QStringLiteral(":/icons/qx725.png")).pixmap(48, 48));

    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto *layout = new QGridLayout(this);
    // The icon spans the two text rows; the button box lies below, across both columns.
    layout->addWidget(icon, 0, 0, 2, 1, Qt::AlignTop);
    layout->addWidget(PlainLabel(name, this), 0, 1);
    layout->addWidget(PlainLabel(QStringLiteral("版本: 1.2.060623"), this), 1, 1);
    layout->addWidget(buttons, 2, 0, 1, 2);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}
