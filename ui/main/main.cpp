#include "ui/main/StartUp.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("numbrio"));
    QApplication::setQuitOnLastWindowClosed(true);

    numbrio::StartProgram();
    return QApplication::exec();
}
