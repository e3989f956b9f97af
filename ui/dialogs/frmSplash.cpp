#include "ui/dialogs/frmSplash.h"

#include "platform/Links.h"
#include "platform/ProgramInfo.h"
#include "platform/Theme.h"
#include "platform/Twips.h"
#include "ui/art/Artwork.h"
#include "ui/main/frmNumbrio.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>

namespace numbrio {

namespace {

constexpr int kSplashWidth = 5520;
constexpr int kSplashHeight = 2610;

void SetTextColour(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

} // namespace

frmSplash::frmSplash(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("frmSplash"));
    setWindowIcon(art::ProgramIcon());
    setFont(DefaultFont());
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(TwipsSize(kSplashWidth, kSplashHeight));

    picIcon = new QLabel(this);
    picIcon->setObjectName(QStringLiteral("picIcon"));
    picIcon->setGeometry(TwipsRect(0, 0, kSplashWidth, kSplashHeight));
    picIcon->setPixmap(art::SplashPicture(picIcon->size()));
    picIcon->setAccessibleName(QString::fromUtf8(
        info::kProductName.data(), static_cast<qsizetype>(info::kProductName.size())));

    Label1 = new QLabel(QString::fromUtf8(kPublisherDisplayAddress.data(),
                                          static_cast<qsizetype>(kPublisherDisplayAddress.size())),
                        picIcon);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(TwipsRect(120, 2280, 3165, 225));
    Label1->setTextFormat(Qt::PlainText);
    Label1->setFont(SansFont(9.75, FontStyle::Bold));
    SetTextColour(Label1, Qt::black);
    MakeTransparent(Label1);

    lblVersion = new QLabel(picIcon);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    lblVersion->setGeometry(TwipsRect(3600, 2280, 1725, 225));
    lblVersion->setTextFormat(Qt::PlainText);
    lblVersion->setAlignment(Qt::AlignRight | Qt::AlignTop);
    SetTextColour(lblVersion, Qt::black);
    MakeTransparent(lblVersion);

    // Load step.
    SetBusyPointer();
    lblVersion->setText(QString::fromStdString(info::VersionText()));
    FitTextToWidth(Label1);
    FitTextToWidth(lblVersion);

    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = geometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }

    timer = new QTimer(this);
    timer->setObjectName(QStringLiteral("timer"));
    // A precise timer: the main window must never come before the two seconds are up.
    timer->setTimerType(Qt::PreciseTimer);
    timer->setSingleShot(true);
    timer->setInterval(kHandOverMilliseconds);
    connect(timer, &QTimer::timeout, this, &frmSplash::HandOver);
    timer->start();
}

frmSplash::~frmSplash() = default;

void frmSplash::HandOver() {
    // No owner: the main window outlives the splash and ends the program when closed.
    auto* main = new frmNumbrio();
    main->show();
    close();
    RestorePointer();
}

} // namespace numbrio
