/*
 * Loads and installs Qt's German catalogue on the first call only; later calls return that first
 * outcome, even a failure.
 */
#include "TQtGerman.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool InstallQtGerman()
{
    // The program speaks German whatever the system's language, so Qt's
    // texts do too.
    static QTranslator* const translator = [] {
        // The application object must already exist: it becomes the translator's owner.
        auto* german = new QTranslator(QCoreApplication::instance());
        // Falls back from de_DE to plain de, so qtbase_de.qm is found.
        if (!german->load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))
            || !QCoreApplication::installTranslator(german)) {
            delete german;
            return static_cast<QTranslator*>(nullptr);
        }
        return german;
    }();
    return translator != nullptr;
}
