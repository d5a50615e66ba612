/*
 * Builds one icon from six PNG sizes, registering the compiled-in resources first so that their
 * paths can be found.
 */
#include "AppIcon.h"

#include <QString>

void InitAppResources()
{
    static const bool done = [] {
        Q_INIT_RESOURCE(morvalis);
        return true;
    }();
    (void)done;
}

QIcon AppIcon()
{
    InitAppResources();
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128})
        icon.addFile(QStringLiteral(":/icon-%1.png").arg(size), QSize(size, size));
    return icon;
}
