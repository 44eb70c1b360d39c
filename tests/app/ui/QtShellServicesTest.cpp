/*
 * Drives the Qt file dialogs behind QtShellServices without a person at the screen. Each test
 * first queues a callback that plays the user and then calls AskFileName, which blocks in the
 * dialog's own event loop; that loop runs the callback, and the callback has to close the dialog
 * for the call to return. The string lastFolder is shared by the fixture and the services: a test
 * sets it to choose where a dialog starts and reads it back to see what an accepted or cancelled
 * dialog left there.
 */
#include "app/ui/QtShellServices.h"
#include "app/ui/Translation.h"

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QLocale>
#include <QTemporaryDir>
#include <QTimer>
#include <QTranslator>
#include <QTreeView>

#include <functional>
#include <string>

namespace {

// Runs `user` in the next file dialog once it is up, as the user would answer it.
void InNextFileDialog(std::function<void(QFileDialog &)> user)
{
    // A zero timer fires only once an event loop runs, so this has to be called before
    // AskFileName; the callback then runs inside that call.
    QTimer::singleShot(0, [user = std::move(user)] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog) {
            ADD_FAILURE() << "no file dialog is up";
            return;
        }
        user(*dialog);
    });
}

class QtShellServicesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        ASSERT_TRUE(QDir(root.path()).mkpath("first"));
        ASSERT_TRUE(QDir(root.path()).mkpath("second"));
        QFile file(Path("second/pump.qx7"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    QString Path(const QString &name) const { return QDir(root.path()).filePath(name); }

    QTemporaryDir root;
    std::string lastFolder;
    // Declared after lastFolder because members are built in order of declaration and this one is
    // given that string.
    QtShellServices shell{lastFolder, 0};
};

TEST_F(QtShellServicesTest, FileDialogsStartInTheFolderUsedLast)
{
    lastFolder = Path("first").toStdString();
    QString startedIn;
    InNextFileDialog([&](QFileDialog &dialog) {
        startedIn = dialog.directory().absolutePath();
        dialog.selectFile(Path("second/pump.qx7"));
        // QFileDialog declares accept() protected; through QDialog it is public, and the virtual
        // call still runs the file dialog's own version.
        static_cast<QDialog &>(dialog).accept(); // as the dialog's own button does
    });
    FileDialogRequest open;
    open.filters = {QStringLiteral("参数文件 (*.qx7)")};
    EXPECT_EQ(shell.AskFileName(nullptr, open), Path("second/pump.qx7"));
    EXPECT_EQ(startedIn, Path("first"));
    EXPECT_EQ(lastFolder, Path("second").toStdString());

    // The save dialog starts where the open dialog ended, proposing the document's title.
    QString proposed;
    InNextFileDialog([&](QFileDialog &dialog) {
        startedIn = dialog.directory().absolutePath();
        proposed = dialog.findChild<QLineEdit *>()->text();
        dialog.reject();
    });
    EXPECT_EQ(shell.AskFileName(nullptr, FileDialogRequest::Save({}, "参数文件 (*.qx7)", "qx7",
                                                                 QStringLiteral("无标题"))),
              std::nullopt);
    EXPECT_EQ(startedIn, Path("second"));
    EXPECT_EQ(proposed, "无标题");
    EXPECT_EQ(lastFolder, Path("second").toStdString()) << "a cancelled dialog changes nothing";
}

TEST_F(QtShellServicesTest, WithoutAFolderUsedTheDialogStartsAtHomeNotInTheProgramsFolder)
{
    ASSERT_TRUE(QDir::setCurrent(Path("first")));
    QString startedIn;
    InNextFileDialog([&](QFileDialog &dialog) {
        startedIn = dialog.directory().absolutePath();
        dialog.reject();
    });
    shell.AskFileName(nullptr, FileDialogRequest{});
    // Leaves the temporary folder before the fixture removes it, so later tests do not run in a
    // folder that is gone.
    QDir::setCurrent(QDir::rootPath());
    EXPECT_EQ(startedIn, QDir::homePath());
    EXPECT_TRUE(lastFolder.empty());
}

// Qt's translation names the dialog's columns in Chinese, and the locale writes Chinese dates.
TEST_F(QtShellServicesTest, FileDialogSpeaksChinese)
{
    const QLocale before;
    QTranslator *translator = InstallChineseTranslation(*QCoreApplication::instance());
    ASSERT_NE(translator, nullptr) << "Qt's zh_CN translation is not installed";
    lastFolder = Path("second").toStdString();
    QString firstColumn;
    InNextFileDialog([&](QFileDialog &dialog) {
        // Without this tree view firstColumn stays empty, and the comparison below reports it
        // after the dialog has been closed.
        const auto *list = dialog.findChild<QTreeView *>();
        if (list)
            firstColumn = list->model()->headerData(0, Qt::Horizontal).toString();
        dialog.reject();
    });
    shell.AskFileName(nullptr, FileDialogRequest{});
    const QString date = QLocale().toString(QDate(2024, 5, 1), QLocale::LongFormat);
    // The translator and the default locale hold for the whole process, so both are undone here
    // for the tests that follow.
    QCoreApplication::removeTranslator(translator);
    delete translator;
    QLocale::setDefault(before);

    EXPECT_EQ(firstColumn, "名称");
    EXPECT_TRUE(date.contains("2024年5月1日")) << date.toStdString();
}

} // namespace
