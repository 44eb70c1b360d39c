#pragma once

// What the tests of the application object share: an application whose boxes and dialogs are
// answered by scripts, with its settings file, recent-file list and help pages in a folder of
// its own.

#include "app/ui/DriveCommands.h"
#include "app/ui/KestrinApp.h"
#include "app/ui/MainFrame.h"
#include "comm/protocol/DriveProtocol.h"
#include "document/KestrinDoc.h"
#include "sim/SimulatedLine.h"
#include "support/ScriptedPrompts.h"
#include "support/ScriptedShell.h"
#include "ui/LineJobs.h"
#include "view/ui/GridCtrl.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

// The scripted fake, with a look at the application while a box is up.
class WatchedPrompts : public ScriptedPrompts
{
public:
    std::function<void()> duringBox;
    std::function<void()> duringDialog; // the fixed dialogs

protected:
    void Watch(Kind kind) override
    {
        if (kind == Kind::FixedDialog && duringDialog)
            duringDialog();
        if (kind == Kind::MessageBox && duringBox)
            duringBox();
    }
};

class AppFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        qputenv("QX725_CONFIG_DIR", QFile::encodeName(Path("config")));
    }

    void TearDown() override
    {
        app.reset();
        qunsetenv("QX725_CONFIG_DIR");
        qunsetenv("QX725_COM1");
    }

    // Starts `simulated` and has the program find it as COM1 until the test ends.
    static void StartAsCom1(SimulatedLine &simulated)
    {
        ASSERT_TRUE(simulated.Start());
        qputenv("QX725_COM1", QByteArray::fromStdString(simulated.SlavePath()));
    }

    QString Path(const QString &name) const { return folder.filePath(name); }

    // Whether the program's port is open, asked on the line's thread as the program asks it.
    bool PortOpen() const
    {
        bool open = false;
        app->Drive().Jobs().RunCommand([&] { open = app->Drive().Protocol().IsOpen(); });
        return open;
    }
    QString SettingsFile() const { return Path("config/qx7inf.ini"); }

    CKestrinApp &MakeApp()
    {
        AppSetup setup;
        setup.prompts = &prompts;
        setup.shell = &shell;
        setup.recentFileStore = Path("recent.ini");
        setup.helpDirectory = helpDirectory;
        app = std::make_unique<CKestrinApp>(setup);
        return *app;
    }

    CKestrinApp &StartApp(const QStringList &arguments = {})
    {
        CKestrinApp &started = MakeApp();
        EXPECT_TRUE(started.Start(arguments));
        return started;
    }

    // A settings file as the program writes it, with some values that differ from the defaults
    // so a test can tell whether it was read.
    void WriteSettings(int baudRate, bool freq50)
    {
        QDir().mkpath(Path("config"));
        QFile file(SettingsFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(
            QStringLiteral("[QX725]\r\nVersion=v1.2.060623\r\n[System]\r\nComPort=1\r\n"
                           "BaudRate=%1\r\nDataLengthBits=8\r\nParityBit=0\r\nStopBits=0\r\n"
                           "Print Title=1\r\nPrint FxxFlag=1\r\nPrint CxxFlag=1\r\n"
                           "OnLineEdit=0\r\nFreq50HzFlag=%2\r\n[Definite Parameter]\r\n0\r\n")
                .arg(baudRate)
                .arg(freq50 ? 1 : 0)
                .toLatin1());
    }

    QByteArray SettingsContent() const
    {
        QFile file(SettingsFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // A file written by the document itself, for a model and frequency, with one value
    // changed from the defaults. A compare mode other than 0 writes a compare file.
    QString WriteDocumentFile(const QString &name, int model, bool freq50, int compareMode = 0)
    {
        AppState state;
        state.CurrentModel = model;
        state.Settings.Freq50HzFlag = freq50;
        state.Seed.CompareMode = compareMode;
        state.Seed.ColumnShown = {compareMode != 0 ? 1 : 0, 0, 0};
        state.Seed.Columns[0][7] = 1234;
        CKestrinDoc doc(state);
        doc.OnNewDocument();
        doc.Values[7] = 4321;
        QString path = Path(name);
        EXPECT_TRUE(doc.SaveTo(path.toStdString()).Ok);
        return path;
    }

    // Clicks the row of a parameter, types into its setting and presses Enter.
    static void TypeSetting(CGridCtrl &grid, int row, const QString &text)
    {
        grid.scrollTo(grid.model()->index(row - 1, 0));
        const QPoint centre = grid.visualRect(grid.model()->index(row - 1, 0)).center();
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, centre);
        for (const QChar character : text)
            QTest::keyClick(QApplication::focusWidget(), character.toLatin1());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents(); // the commit reaches the view queued
    }

    // How many Yes / No / Cancel save prompts were shown.
    int SavePromptCount() const
    {
        int count = 0;
        for (const ScriptedPrompts::Entry &entry :
             prompts.EntriesOf(ScriptedPrompts::Kind::MessageBox)) {
            count += entry.buttons == PromptButtons::YesNoCancel ? 1 : 0;
        }
        return count;
    }

    QTemporaryDir folder;
    QString helpDirectory = QStringLiteral("/nonexistent/help");
    WatchedPrompts prompts;
    ScriptedShell shell;
    std::unique_ptr<CKestrinApp> app;
};
