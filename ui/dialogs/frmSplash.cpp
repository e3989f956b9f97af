#include "ui/dialogs/frmSplash.h"

#include "platform/Links.h"
#include "platform/ProgramInfo.h"
#include "ui/art/Artwork.h"
#include "ui/common/Controls.h"
#include "ui/common/QtText.h"
#include "ui/common/Theme.h"
#include "ui/common/Twips.h"

#include <QLabel>
#include <QTimer>

namespace numbrio {

namespace {

constexpr int kSplashWidth = 5520;
constexpr int kSplashHeight = 2610;
// The two labels stand on the picture's light strip.
constexpr int kLabelsTop = 2280;

} // namespace

// Nothing here paints, loads fonts or pointers: the window goes on screen first, as
// fast as an empty window, and the load step runs as it is first painted.
frmSplash::frmSplash(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("frmSplash"));
    // Without a title of its own, desktops that name every window show the app id.
    setWindowTitle(ToQString(info::kProductName));
    setFont(DefaultFont());
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(TwipsSize(kSplashWidth, kSplashHeight));

    picIcon = new PictureLabel(
        [this](QSize size) {
            const art::PaintingRatio forScreen(devicePixelRatioF());
            return art::SplashPicture(size, Twips(kLabelsTop));
        },
        this);
    picIcon->setObjectName(QStringLiteral("picIcon"));
    picIcon->setGeometry(TwipsRect(0, 0, kSplashWidth, kSplashHeight));
    picIcon->setAccessibleName(ToQString(info::kProductName));

    Label1 = new QLabel(ToQString(kPublisherDisplayAddress), picIcon);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(TwipsRect(120, kLabelsTop, 3165, 225));
    Label1->setTextFormat(Qt::PlainText);
    Label1->setFont(SansFont(9.75, FontStyle::Bold));
    SetTextColour(Label1, Qt::black);
    MakeTransparent(Label1);

    lblVersion = new QLabel(picIcon);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    lblVersion->setGeometry(TwipsRect(3600, kLabelsTop, 1725, 225));
    lblVersion->setTextFormat(Qt::PlainText);
    lblVersion->setAlignment(Qt::AlignRight | Qt::AlignTop);
    SetTextColour(lblVersion, Qt::black);
    MakeTransparent(lblVersion);

    CentreOnScreen(*this);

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

void frmSplash::Load() {
    busy_.emplace();
    lblVersion->setText(ToQString(info::VersionText()));
    ShrinkFontToFit(Label1);
    ShrinkFontToFit(lblVersion);
    // Once the splash is on screen, in the time it stands there anyway: what the
    // first openings of the windows would otherwise wait for.
    QTimer::singleShot(0, this, [] { art::PrepareImageReading(); });
}

// A window paints itself before its children, so the labels are painted only after
// the load step has filled and fitted them.
void frmSplash::paintEvent(QPaintEvent* event) {
    if (!loaded_) {
        loaded_ = true;
        Load();
    }
    QWidget::paintEvent(event);
}

void frmSplash::HandOver() {
    emit HandOverDue();
    close();
    busy_.reset();
}

} // namespace numbrio
