// The yardstick of the action figures: a bare Qt main window of the program's size,
// with the same menus and keys, doing the least that each command of the program
// must do. Enter writes new numbers into five panels' ball labels; each menu entry
// opens a dialog of its window's size with an OK button and nothing else, but My
// Lines, which reads the newest page of kept lines into a table; after the
// Options-sized dialog the panels are shown and placed again. scripts/measure_actions.sh
// times both side by side.

#include "PlainLinesWindow.h"
#include "ui/common/Twips.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QKeySequence>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRandomGenerator>
#include <QShortcut>

#include <array>
#include <vector>

namespace {

using numbrio::TwipsRect;
using numbrio::TwipsSize;

constexpr int kPanels = 5;
constexpr int kBalls = 6;

void ShowDialog(QWidget* parent, const QString& title, int widthTwips, int heightTwips) {
    QDialog dialog(parent);
    dialog.setWindowTitle(title);
    dialog.setFixedSize(TwipsSize(widthTwips, heightTwips));
    auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
    ok->setGeometry(TwipsRect(widthTwips - 2500, heightTwips - 500, 1215, 375));
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    dialog.exec();
}

class ReferenceWindow : public QMainWindow {
public:
    ReferenceWindow() {
        setWindowTitle(QStringLiteral("Reference"));
        auto* client = new QWidget(this);
        client->setFixedSize(TwipsSize(8925, 5115));
        setCentralWidget(client);
        for (int i = 0; i < kPanels; ++i) {
            auto* panel = new QWidget(client);
            panel->setAutoFillBackground(true);
            panel->setGeometry(TwipsRect(2775, 120 + 840 * i, 5640, 780));
            for (int b = 0; b < kBalls; ++b) {
                auto* ball = new QLabel(QStringLiteral("01"), panel);
                ball->setGeometry(TwipsRect(1330 + 560 * b, 255, 375, 255));
                ball->setAlignment(Qt::AlignCenter);
                balls_.push_back(ball);
            }
            panels_[static_cast<std::size_t>(i)] = panel;
        }
        auto* generate = new QPushButton(QStringLiteral("Numbrio"), client);
        generate->setGeometry(TwipsRect(6240, 4560, 2655, 495));
        generate->setDefault(true);
        connect(generate, &QPushButton::clicked, this, [this] { Draw(); });
        for (const int key : {Qt::Key_Return, Qt::Key_Enter}) {
            auto* shortcut = new QShortcut(QKeySequence(key), this);
            connect(shortcut, &QShortcut::activated, generate, &QPushButton::click);
        }

        QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
        connect(file->addAction(QStringLiteral("E&xit")), &QAction::triggered, this,
                &QWidget::close);
        QMenu* lottery = menuBar()->addMenu(QStringLiteral("&Lottery"));
        connect(lottery->addAction(QStringLiteral("&Odds Of Winning...")), &QAction::triggered,
                this, [this] { ShowDialog(this, QStringLiteral("Odds Of Winning"), 6390, 7275); });
        connect(lottery->addAction(QStringLiteral("&League Table...")), &QAction::triggered, this,
                [this] { ShowDialog(this, QStringLiteral("League Table"), 5850, 4785); });
        lottery->addSeparator();
        connect(lottery->addAction(QStringLiteral("&My Lines...")), &QAction::triggered, this,
                [this] { plain::OpenLines(this, TwipsSize(9600, 6600), false); });
        QMenu* tools = menuBar()->addMenu(QStringLiteral("&Tools"));
        connect(tools->addAction(QStringLiteral("&Options...")), &QAction::triggered, this, [this] {
            ShowDialog(this, QStringLiteral("Options"), 6600, 4215);
            Arrange();
        });
        QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
        help->addAction(QStringLiteral("&Contents..."));
        help->addSeparator();
        connect(help->addAction(QStringLiteral("&About...")), &QAction::triggered, this,
                [this] { ShowDialog(this, QStringLiteral("About"), 5835, 4920); });
        generate->setFocus();
    }

private:
    void Draw() {
        for (QLabel* ball : balls_) {
            ball->setText(QString::number(QRandomGenerator::global()->bounded(1, 50)));
        }
    }

    // What an arrangement that finds the same choice comes to: each panel shown in its slot.
    void Arrange() {
        for (int i = 0; i < kPanels; ++i) {
            QWidget* panel = panels_[static_cast<std::size_t>(i)];
            panel->setVisible(true);
            panel->move(panel->x(), TwipsRect(2775, 120 + 840 * i, 5640, 780).y());
        }
    }

    std::array<QWidget*, kPanels> panels_{};
    std::vector<QLabel*> balls_;
};

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    ReferenceWindow window;
    window.show();
    return QApplication::exec();
}
