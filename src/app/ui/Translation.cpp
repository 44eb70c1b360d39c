/*
 * Sets the default locale to Chinese and installs Qt's matching base translation.
 */
#include "app/ui/Translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

QTranslator *InstallChineseTranslation(QCoreApplication &application)
{
    const QLocale chinese(QLocale::Chinese, QLocale::China);
    // Set before the load, so dates and numbers formatted with the default locale are Chinese even
    // when null is returned.
    QLocale::setDefault(chinese);
    auto *translator = new QTranslator(&application);
    if (!translator->load(chinese, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return nullptr;
    }
    QCoreApplication::installTranslator(translator);
    return translator;
}
