/*
 * Runs the application for one bench case on settings of its own. The constructor puts the folder
 * and the line's path into environment variables, Start builds the application after that, and the
 * destructor takes both away in reverse order. The waiting calls spin a nested Qt event loop, so
 * timers and window events go on meanwhile.
 */
#include "BenchApp.h"

#include "app/ui/DriveCommands.h"
#include "ui/LineJobs.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTimer>

BenchApp::BenchApp(const std::string &com1Path)
{
    qputenv("QX725_CONFIG_DIR", QFile::encodeName(m_folder.filePath("config")));
    qputenv("QX725_COM1", QByteArray::fromStdString(com1Path));
    m_shell.driveDialog = [](QDialog &dialog) {
        dialog.accept();
        return static_cast<int>(QDialog::Accepted);
    };
}

BenchApp::~BenchApp()
{
    // Queued line work gets up to 120 seconds to end before the application is destroyed.
    if (m_app)
        WaitIdle();
    m_app.reset();
    qunsetenv("QX725_COM1");
    qunsetenv("QX725_CONFIG_DIR");
}

bool BenchApp::Start()
{
    if (!m_folder.isValid())
        return false;
    AppSetup setup;
    setup.prompts = &m_prompts;
    setup.shell = &m_shell;
    setup.recentFileStore = m_folder.filePath("recent.ini");
    setup.helpDirectory = QStringLiteral("/nonexistent/help");
    m_app = std::make_unique<CKestrinApp>(setup);
    return m_app->Start({});
}

std::string BenchApp::Path(const char *name) const
{
    return m_folder.filePath(QString::fromUtf8(name)).toStdString();
}

bool BenchApp::RunUntil(const std::function<bool()> &done, int limitMs)
{
    QElapsedTimer since;
    since.start();
    // The condition is tested before the clock, so one that already holds succeeds even with a
    // limit of 0.
    while (!done()) {
        if (since.elapsed() >= limitMs)
            return false;
        RunFor(10);
    }
    return true;
}

void BenchApp::RunFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

bool BenchApp::WaitIdle(int limitMs)
{
    return RunUntil([this] { return !m_app->Drive().Jobs().Busy(); }, limitMs);
}
