// The yardstick of the start-up figures: an empty Qt window of the splash's size
// and kind, started the way the program starts. scripts/measure_startup.sh times
// both side by side.

#include "ui/common/Twips.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint);
    window.setFixedSize(numbrio::TwipsSize(5520, 2610));
    window.show();
    return QApplication::exec();
}
