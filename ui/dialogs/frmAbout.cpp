/*
 * Builds the About dialog from fixed twip geometry: a picture with the version label laid on it,
 * an information frame holding the program icon and comments, the publisher sentence and link, and
 * the OK and System Info buttons. The constructor creates the controls and ends with
 * ShowAboutInfo, which fills in all the texts. System Info looks for a monitor in monitorFolders_
 * and starts it with startProgram_, both of which UseSystemInfoServices can replace. When no
 * monitor is found or it cannot be started, a message box says so.
 */
#include "ui/dialogs/frmAbout.h"

#include "platform/Links.h"
#include "platform/ProgramInfo.h"
#include "ui/art/Artwork.h"
#include "ui/art/ProgramIcon.h"
#include "ui/art/ScreenPicture.h"
#include "ui/common/Controls.h"
#include "ui/common/QtText.h"
#include "ui/common/Theme.h"
#include "ui/common/Twips.h"
#include "ui/common/WindowPlacement.h"
#include "ui/dialogs/DialogSupport.h"

#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>

namespace numbrio {

namespace {

// The version stands on the picture's light strip.
constexpr int kVersionTop = 2280;

QPixmap AboutPicture(QSize size) {
    // Passes the same top, kVersionTop, that lblVersion_ uses, converted to pixels, so the strip
    // and the label line up.
    return art::SplashPicture(size, Twips(kVersionTop));
}

} // namespace

frmAbout::frmAbout(QWidget* parent) : QDialog(parent) {
    // The caption is set when the window loads.
    dialogs::SetUpDialogWindow(*this, "frmAbout", QString(), 5835, 4920);

    auto* picIcon = new QLabel(this);
    picIcon->setObjectName(QStringLiteral("picIcon"));
    picIcon->setGeometry(TwipsRect(120, 120, 5550, 2640));
    // The lambda asks for the picture at picIcon's current size each time, with "about" as the key
    // and AboutPicture as the maker.
    art::ShowScreenPicture(*picIcon, [picIcon] { return art::KeptPicture("about", picIcon->size(), &AboutPicture); });
    picIcon->setAccessibleName(ToQString(info::kProductName));

    // The label is a child of picIcon, so its twips are measured from the picture's corner.
    lblVersion_ =
        dialogs::MakeLabelTwips(picIcon, "lblVersion", tr("Version"), 1440, kVersionTop, 3885, 225);
    lblVersion_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Fixed black text on a transparent background lets the picture show through whatever the
    // theme.
    SetTextColour(lblVersion_, Qt::black);
    lblVersion_->setAttribute(Qt::WA_TranslucentBackground);
    lblVersion_->setAutoFillBackground(false);

    fraComments_ = new QGroupBox(this);
    fraComments_->setObjectName(QStringLiteral("fraComments"));
    fraComments_->setGeometry(TwipsRect(120, 2880, 5535, 1335));

    auto* programIcon = new QLabel(fraComments_);
    programIcon->setObjectName(QStringLiteral("Picture1"));
    programIcon->setGeometry(TwipsRect(120, 360, 780, 780));
    programIcon->setAlignment(Qt::AlignCenter);
    programIcon->setPixmap(art::ProgramIcon().pixmap(QSize(48, 48)));
    programIcon->setAccessibleName(tr("Program icon"));

    txtComments_ = new ParagraphText(fraComments_);
    txtComments_->setObjectName(QStringLiteral("txtComments"));
    txtComments_->setGeometry(TwipsRect(960, 360, 4455, 780));
    txtComments_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtComments_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtComments_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    txtComments_->setAccessibleName(tr("Comments"));
    // A caret and a highlighted frame show where the keyboard is; the arrows scroll.
    txtComments_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // The highlight border marks focus, since the text cannot be edited.
    txtComments_->setStyleSheet(
        QStringLiteral("QPlainTextEdit:focus { border: 2px solid palette(highlight); }"));

    QLabel* publisherSentence =
        dialogs::MakeLabelTwips(this, "Label1", tr("Brought to you by -"), 240, 4320, 1575, 255);
    dialogs::GrowToText(publisherSentence);

    ClickableLabel* company = dialogs::MakeCompanyLabelTwips(this, 240, 4560);
    dialogs::LeadsToLink(publisherSentence, company);
    company->setText(tr("Company"));
    // The margins are added so the text area itself keeps the twip size.
    company->setGeometry(TwipsRect(240, 4560, 1935, 255).marginsAdded(company->contentsMargins()));
    company->setToolTip(InternetTip());
    // Kept so ShowAboutInfo can set the publisher address later.
    lblCompany_ = company;

    QPushButton* cmdOK = MakeButton(this, "cmdOK", tr("OK"), 3000, 4440, 1260, 345);
    cmdOK->setDefault(true);
    QPushButton* cmdSysInfo =
        MakeButton(this, "cmdSysInfo", tr("&System Info..."), 4440, 4440, 1245, 345);

    // Enter presses OK; Esc closes the window the same way.
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdSysInfo, &QPushButton::clicked, this, [this] { LaunchSystemInfo(); });
    // OK holds focus when the window opens.
    cmdOK->setFocus();

    ShowAboutInfo();
}

void frmAbout::ShowAboutInfo() {
    // The company label is grown after its text is set, so it widens to the address.
    setWindowTitle(tr("About %1").arg(ToQString(info::kProductName)));
    lblVersion_->setText(dialogs::VersionForDisplay());
    txtComments_->setPlainText(ToQString(info::kComments));
    lblCompany_->setText(ToQString(kPublisherDisplayAddress));
    dialogs::GrowToText(lblCompany_);
    fraComments_->setTitle(tr("Information"));
}

void frmAbout::LaunchSystemInfo() {
    const QString monitor = FindSystemMonitor(monitorFolders_);
    // The message box appears when no monitor is found or the starter reports it could not start
    // it.
    if (!monitor.isEmpty() && startProgram_(monitor)) {
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, ToQString(info::kTitle),
                    tr("System Information Is Unavailable At This Time"), QMessageBox::Ok, this);
    box.setObjectName(QStringLiteral("msgSystemInfo"));
    // A desktop whose theme puts pictures on dialog buttons would give OK a tick of
    // its own; the program's other OK buttons carry none.
    box.button(QMessageBox::Ok)->setIcon(QIcon());
    UseDialogFrame(box);
    box.exec();
}

void frmAbout::UseSystemInfoServices(QStringList folders, ProgramStarter starter) {
    // Both are taken by value and moved in.
    monitorFolders_ = std::move(folders);
    startProgram_ = std::move(starter);
}

} // namespace numbrio
