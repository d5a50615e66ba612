#include "AppIcon.h"
#include "Language.h"
#include "QtText.h"
#include "QtGerman.h"
#include "Texts.h"
#include "Tfmain.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

namespace {

QtMessageHandler defaultHandler = nullptr;

// Qt ends the process with abort() on a fatal error, such as a display it
// cannot reach; a classroom user should get a plain message and an ordinary
// exit status instead of a crash report.
void EndCleanlyOnFatal(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type != QtFatalMsg) {
        defaultHandler(type, context, message);
        return;
    }
    const std::string_view cannotGoOn = core::text::Tr(core::text::kCannotGoOn);
    std::fprintf(stderr, "%s\n%.*s\n", qPrintable(message), static_cast<int>(cannotGoOn.size()), cannotGoOn.data());
    std::fflush(stderr);
    std::_Exit(EXIT_FAILURE);
}

} // namespace

int main()
{
    defaultHandler = qInstallMessageHandler(EndCleanlyOnFatal);

    // The program reads no command line: Qt is given the program name alone.
    // Qt's platform environment variables still apply.
    int argc = 1;
    char name[] = "morvalis";
    char* argv[] = {name, nullptr};
    QApplication application(argc, argv);
    QApplication::setApplicationDisplayName(Q(core::text::kTitle));
    QApplication::setWindowIcon(AppIcon());
    // After QApplication, which sets the process's locale from the
    // environment: the language follows LANGUAGE, LC_MESSAGES and LANG, with
    // German for any without a catalogue, and Qt's own texts follow it.
    InstallQtTranslation(core::language::UseFromEnvironment());

    Tfmain fmain;
    fmain.show();
    return QApplication::exec();
}
