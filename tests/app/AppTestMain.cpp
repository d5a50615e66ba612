// The widget tests run on Qt's offscreen platform, with one 1920 x 1080
// screen at 96 dpi, whatever display the machine has (CI has none).

#include <QApplication>
#include <QByteArray>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + MORVALIS_OFFSCREEN_CONFIG);
    QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
