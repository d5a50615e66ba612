#include "AppIcon.h"
#include "Tfmain.h"

#include <QApplication>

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

    Tfmain fmain;
    fmain.show();
    return QApplication::exec();
}
