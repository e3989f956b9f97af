#include "ui/dialogs/frmSplash.h"

#include "platform/Links.h"
#include "platform/ProgramInfo.h"
#include "ui/art/Artwork.h"
#include "ui/art/ProgramIcon.h"
#include "ui/common/Controls.h"
#include "ui/common/QtText.h"
#include "ui/common/Theme.h"
#include "ui/common/Twips.h"
#include "ui/common/WindowPlacement.h"
#include "ui/dialogs/DialogSupport.h"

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

    picIcon_ = new PictureLabel(
        [this](QSize size) {
            const art::PaintingRatio forScreen(devicePixelRatioF());
            return art::SplashPicture(size, Twips(kLabelsTop));
        },
        this);
    picIcon_->setObjectName(QStringLiteral("picIcon"));
    picIcon_->setGeometry(TwipsRect(0, 0, kSplashWidth, kSplashHeight));
    picIcon_->setAccessibleName(ToQString(info::kProductName));

    publisherAddress_ = new QLabel(ToQString(kPublisherDisplayAddress), picIcon_);
    publisherAddress_->setObjectName(QStringLiteral("Label1"));
    publisherAddress_->setGeometry(TwipsRect(120, kLabelsTop, 3165, 225));
    publisherAddress_->setTextFormat(Qt::PlainText);
    publisherAddress_->setFont(SansFont(9.75, FontStyle::Bold));
    SetTextColour(publisherAddress_, Qt::black);
    MakeTransparent(publisherAddress_);

    lblVersion_ = new QLabel(picIcon_);
    lblVersion_->setObjectName(QStringLiteral("lblVersion"));
    lblVersion_->setGeometry(TwipsRect(3600, kLabelsTop, 1725, 225));
    lblVersion_->setTextFormat(Qt::PlainText);
    lblVersion_->setAlignment(Qt::AlignRight | Qt::AlignTop);
    SetTextColour(lblVersion_, Qt::black);
    MakeTransparent(lblVersion_);

    CentreOnScreen(*this);

    timer_ = new QTimer(this);
    timer_->setObjectName(QStringLiteral("timer"));
    // A precise timer: the main window must never come before the two seconds are up.
    timer_->setTimerType(Qt::PreciseTimer);
    timer_->setSingleShot(true);
    timer_->setInterval(kHandOverMilliseconds);
    connect(timer_, &QTimer::timeout, this, &frmSplash::HandOver);
    timer_->start();
}

frmSplash::~frmSplash() = default;

void frmSplash::Load() {
    busy_.emplace();
    lblVersion_->setText(dialogs::VersionForDisplay());
    ShrinkFontToFit(publisherAddress_);
    ShrinkFontToFit(lblVersion_);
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
