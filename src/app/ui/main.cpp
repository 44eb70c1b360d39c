#include "app/ui/KestrinApp.h"
#include "app/ui/MainFrame.h"
#include "app/ui/Translation.h"
#include "journal/JournalPlace.h"

#include <QApplication>
#include <QIcon>
#include <QTimer>

namespace {

// QX725_SCREENSHOT=file.png: the program starts as usual, saves a picture of its main window
// once it is up and ends. The README's picture is made this way.
void ScheduleScreenshot(CKestrinApp &app)
{
    const QString path = qEnvironmentVariable("QX725_SCREENSHOT");
    if (path.isEmpty())
        return;
    QTimer::singleShot(1500, &app, [&app, path] {
        const bool saved = app.MainFrame()->grab().save(path);
        QCoreApplication::exit(saved ? 0 : 1);
    });
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    Q_INIT_RESOURCE(qx725);
    SetJournalProgram("qx725");
    QApplication::setOrganizationName(QStringLiteral("Velkor"));
    QApplication::setApplicationName(QStringLiteral("QX725 Varotune"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/qx725.png")));
    InstallChineseTranslation(application);

    CKestrinApp app;
    if (!app.Start(QApplication::arguments().mid(1)))
        return 1;
    ScheduleScreenshot(app);
    return QApplication::exec();
}
