/*
 * Loads Qt's own translation for a language and installs it application-wide, holding on to at
 * most one such translator between calls.
 */
#include "QtGerman.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool InstallQtTranslation(const std::string& language)
{
    if (language == "en")
        return true; // Qt's texts are written in English
    static QTranslator* translator = nullptr;
    // The old translator goes before the new one is tried, so after a failed load Qt's texts are
    // in English.
    if (translator != nullptr) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
        translator = nullptr;
    }
    auto* loaded = new QTranslator(QCoreApplication::instance());
    if (!loaded->load(QLocale(QString::fromStdString(language)), QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath))
        || !QCoreApplication::installTranslator(loaded)) {
        delete loaded;
        return false;
    }
    translator = loaded;
    return true;
}
