#include "AppIcon.h"
#include "Tfmain.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

// Qt's own texts (the edit field's context menu) in the user's language,
// where the translations are installed.
void LoadQtTranslation(QTranslator& translator)
{
    if (translator.load(QLocale::system(), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&translator);
}

} // namespace

int main()
{
    // The program reads no command line: Qt is given the program name alone.
    // Qt's platform environment variables still apply.
    int argc = 1;
    char name[] = "morvalis";
    char* argv[] = {name, nullptr};
    QApplication application(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Morvalis"));
    QApplication::setWindowIcon(AppIcon());
    QTranslator translator;
    LoadQtTranslation(translator);

    Tfmain fmain;
    fmain.show();
    return QApplication::exec();
}
