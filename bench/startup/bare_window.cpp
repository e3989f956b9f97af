// The yardstick of the start-up figures: an empty Qt window of the splash's size
// and kind, started the way the program starts; with --line, the same window showing
// one line of text, as a splash must at least. scripts/measure_startup.sh times both
// side by side with the program.

#include "ui/common/Twips.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

#include <cstring>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint);
    window.setFixedSize(numbrio::TwipsSize(5520, 2610));
    if (argc > 1 && std::strcmp(argv[1], "--line") == 0) {
        auto* line = new QLabel(QStringLiteral("Version 1.0 (build 7)"), &window);
        line->setGeometry(numbrio::TwipsRect(3600, 2280, 1725, 225));
    }
    window.show();
    return QApplication::exec();
}
