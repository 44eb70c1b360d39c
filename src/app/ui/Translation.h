#pragma once

class QCoreApplication;

class QTranslator;

// Makes Qt's own texts (standard buttons, file dialogs) Chinese like the rest of the program.
// Gives the translator, owned by the application, or null when Qt's translation is not
// installed; the program then runs with English buttons.
QTranslator *InstallChineseTranslation(QCoreApplication &application);
