#include "ui/main/frmNumbrio.h"

#include "model/GameText.h"
#include "model/Lotto.h"
#include "model/modNumbrio.h"
#include "platform/Links.h"
#include "platform/RandomSource.h"
#include "settings/PanelOrder.h"
#include "settings/SettingsLayout.h"
#include "ui/art/Artwork.h"
#include "ui/art/ProgramIcon.h"
#include "ui/common/Announcer.h"
#include "ui/common/NumbersText.h"
#include "ui/common/Controls.h"
#include "ui/common/FocusRing.h"
#include "ui/common/ModalDialogs.h"
#include "ui/common/QtText.h"
#include "ui/common/Theme.h"
#include "ui/common/TitleBar.h"
#include "ui/common/Twips.h"
#include "ui/common/WindowPlacement.h"
#include "ui/common/modCommon_Internet.h"
#include "ui/main/LineKeeper.h"
#include "ui/main/LotteryPanel.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>

namespace numbrio {

namespace {

constexpr int kClientWidth = 8925;
constexpr int kClientHeight = 5115;
// The background picture, and the link on it that the picture gives a light plate.
constexpr QRect kBackground = TwipsRect(15, 0, 8895, 4455);
constexpr QRect kMoreInfo = TwipsRect(360, 3960, 1335, 255);

// The default button looks the same with and without the focus, so a ring shows when
// the keyboard has put the focus on it.
class GenerateButton : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent* event) override {
        QPushButton::paintEvent(event);
        if (hasFocus() && window()->testAttribute(Qt::WA_KeyboardFocusChange)) {
            QPainter painter(this);
            DrawFocusRing(painter, rect().adjusted(3, 3, -3, -3), palette());
        }
    }
};

bool SettingsFileExists() {
    std::error_code error;
    return std::filesystem::exists(settings::SettingsFilePath(), error);
}

} // namespace

frmNumbrio::frmNumbrio(QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                              Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("frmNumbrio"));
    setWindowTitle(tr("Lottery Numbrio"));
    setWindowIcon(art::ProgramIcon());
    setFont(DefaultFont());
    UseOwnTitleBar(*this);
    // Every dialog takes the keyboard from this window and gives it back: with colours
    // of their own for that, all of its pictures would be painted again each time.
    KeepColoursWhenInactive(this);
    // Closing the main window ends the program: nothing of it may stay behind.
    setAttribute(Qt::WA_DeleteOnClose);
    // Not while a dialog is open, however the desktop asks.
    KeepModalDialogsInCharge();

    BuildControls();
    ConnectControls();
    BuildMenus();
    ConnectWindowCommands();

    // Load step: the catalogue first, since the panels are made from it.
    CreateLotteries();
    BuildPanels();
    BuildPromotions();
    InitialiseDisplay();

    layout()->setSizeConstraint(QLayout::SetFixedSize);
    adjustSize();
    CentreOnScreen(*this);
}

frmNumbrio::~frmNumbrio() = default;

void frmNumbrio::BuildControls() {
    auto* client = new QWidget(this);
    client->setFixedSize(TwipsSize(kClientWidth, kClientHeight));
    setCentralWidget(client);

    // Painted where it shows rather than kept as a picture: after the first showing only
    // the strips behind changed labels are painted again.
    background_ = new PaintedLabel(
        [](QPainter& painter) { art::PaintBackground(painter, kBackground.size(), kMoreInfo); },
        client);
    background_->setObjectName(QStringLiteral("Picture1"));
    background_->setGeometry(kBackground);
    // The picture covers its whole box: the window's own background is never painted
    // beneath it when part of it is repainted.
    background_->setAttribute(Qt::WA_OpaquePaintEvent);

    lblSelect_ =
        MakeLabelPixels(background_, "lblSelect", TwipsRect(2880, 240, 5415, 375),
                        tr("Select 'Tools', 'Options' from the menu to select your lottery"),
                        Qt::AlignHCenter | Qt::AlignTop);
    lblSelect_->setFont(SansFont(8.25, FontStyle::Bold));
    SetTextColour(lblSelect_, PromotionTextColour());
    MakeTransparent(lblSelect_);
    ShrinkFontToFit(lblSelect_);

    lblDYK_ = MakeLabelPixels<ClickableLabel>(background_, "lblDYK", TwipsRect(240, 360, 2175, 3660),
                                             QString(), Qt::AlignHCenter | Qt::AlignTop);
    lblDYK_->setWordWrap(true);
    lblDYK_->setFont(SansFont(9.75, FontStyle::Bold));
    SetTextColour(lblDYK_, PromotionTextColour());
    MakeTransparent(lblDYK_);
    lblDYK_->setCursor(Qt::PointingHandCursor);
    lblDYK_->setToolTip(InternetTip());
    lblDYK_->setAccessibleDescription(tr("Opens the message's web page"));

    // Made after lblDYK_ so that it lies above the long messages that reach down to it.
    lblMoreInfo_ = MakeLabelPixels<ClickableLabel>(background_, "lblMoreInfo", kMoreInfo,
                                                  tr("More info..."), Qt::AlignLeft | Qt::AlignTop);
    StyleAsLink(lblMoreInfo_, 8.25, true);
    MakeTransparent(lblMoreInfo_);
    lblMoreInfo_->setToolTip(InternetTip());
    lblMoreInfo_->setAccessibleDescription(tr("Opens the message's web page"));
    ShrinkFontToFit(lblMoreInfo_);

    cmdGenerate_ = new GenerateButton(tr("Numbrio"), client);
    cmdGenerate_->setObjectName(QStringLiteral("cmdGenerate"));
    cmdGenerate_->setGeometry(TwipsRect(6240, 4560, 2655, 495));
    cmdGenerate_->setFont(SansFont(12, FontStyle::Bold));
    cmdGenerate_->setDefault(true);

    lblThinkLucky_ = MakeLabelPixels(
        client, "lblThinkLucky", TwipsRect(360, 4560, 5655, 255),
        tr("You really can beat the odds by winning cash prizes every week - FREE!"),
        Qt::AlignRight | Qt::AlignTop);
    ShrinkFontToFit(lblThinkLucky_);

    publisherSentence_ = MakeLabelPixels(client, "Label1", TwipsRect(1800, 4800, 2295, 255),
                             tr("To find out how, just visit..."), Qt::AlignRight | Qt::AlignTop);
    ShrinkFontToFit(publisherSentence_);

    publisherAddress_ = MakePublisherLabel(client);
    publisherAddress_->setObjectName(QStringLiteral("Label2"));
    publisherAddress_->setAlignment(Qt::AlignRight | Qt::AlignTop);
    publisherAddress_->setGeometry(TwipsRect(4200, 4800, 1815, 255).marginsAdded(publisherAddress_->contentsMargins()));
    publisherAddress_->setToolTip(InternetTip());
    ShrinkFontToFit(publisherAddress_);

    // Enter belongs to cmdGenerate_ wherever the focus is: Space alone opens a link.
    for (ClickableLabel* link : {lblDYK_, lblMoreInfo_, publisherAddress_}) {
        link->SetEnterActivates(false);
    }
    lblDYK_->MakeRoomForRing();
    publisherAddress_->MakeRoomForRing();
    // The ring goes round the light plate under "More info...", not over its rim.
    lblMoreInfo_->MakeRoomForRingAround(art::MoreInfoPlate(kMoreInfo));
    // The sentence leads to the address: a screen reader says them together.
    publisherAddress_->setAccessibleName(publisherSentence_->text() + QLatin1Char(' ') + publisherAddress_->text());
    cmdGenerate_->setFocus();
    announcer_ = new Announcer(client);
    keeper_ = new LineKeeper(this);
}

void frmNumbrio::ConnectControls() {
    connect(cmdGenerate_, &QPushButton::clicked, this, &frmNumbrio::Generate);
    // Enter and Return, which a main window does not give a default button by itself,
    // are taken in keyPressEvent.
    connect(lblDYK_, &ClickableLabel::clicked, this, &frmNumbrio::OpenCurrentPromotion);
    connect(lblMoreInfo_, &ClickableLabel::clicked, this, &frmNumbrio::OpenCurrentPromotion);

    // Keys the menus do not show: Ctrl+C copies the numbers, F10 enters the menu bar.
    auto* copy = new QShortcut(QKeySequence::Copy, this);
    connect(copy, &QShortcut::activated, this, &frmNumbrio::CopyNumbers);
    auto* menuBarKey = new QShortcut(QKeySequence(Qt::Key_F10), this);
    connect(menuBarKey, &QShortcut::activated, this, &frmNumbrio::EnterMenuBar);
}

// Enter draws wherever the focus is: no control of the window keeps it for itself.
// Taken as a key press, not as a shortcut, it reaches a screen reader first, whose own
// commands on the keypad's Enter would otherwise draw new numbers.
void frmNumbrio::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        event->accept();
        cmdGenerate_->click();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void frmNumbrio::BuildMenus() {
    auto addMenu = [this](const char* name, const QString& caption) {
        QMenu* menu = menuBar()->addMenu(caption);
        menu->setObjectName(QLatin1String(name));
        menu->setAccessibleName(QString(caption).remove(QLatin1Char('&')));
        AnnounceWhenOpened(menu);
        return menu;
    };
    auto addEntry = [](QMenu* menu, const char* name, const QString& caption) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(QLatin1String(name));
        return action;
    };

    QMenu* mnuFile = addMenu("mnuFile", tr("&File"));
    QAction* mnuExit = addEntry(mnuFile, "mnuExit", tr("E&xit"));
    // Ends the program at once: no window gets a closing step and nothing is saved.
    connect(mnuExit, &QAction::triggered, this, [] { QCoreApplication::exit(0); });

    // The Lottery entries, Options and About open their windows (ConnectWindowCommands).
    mnuLottery_ = addMenu("mnuLottery", tr("&Lottery"));
    addEntry(mnuLottery_, "mnuOdds", tr("&Odds Of Winning..."));
    addEntry(mnuLottery_, "mnuLeagueTable", tr("&League Table..."));
    mnuLottery_->addSeparator()->setObjectName(QStringLiteral("mnuLotterySep1"));
    addEntry(mnuLottery_, "mnuLines", tr("&My Lines..."));
    addEntry(mnuLottery_, "mnuNumbers", tr("My &Numbers..."));

    QMenu* mnuTools = addMenu("mnuTools", tr("&Tools"));
    addEntry(mnuTools, "mnuOptions", tr("&Options..."));

    QMenu* mnuHelp = addMenu("mnuHelp", tr("&Help"));
    QAction* mnuContents = addEntry(mnuHelp, "mnuContents", tr("&Contents..."));
    connect(mnuContents, &QAction::triggered, this,
            [] { OpenDocument(kHelpWelcome, kNormalWindow); });
    mnuHelp->addSeparator()->setObjectName(QStringLiteral("mnuHelpSep1"));
    addEntry(mnuHelp, "mnuAbout", tr("&About..."));
}

void frmNumbrio::BuildPanels() {
    panels_.clear();
    panels_.reserve(gLotteries.size());
    for (const std::shared_ptr<Lotto>& game : gLotteries) {
        const PanelRow* row = FindPanelRow(game->Key());
        if (row == nullptr) {
            continue;
        }
        auto* panel = new LotteryPanel(game, *row, background_);
        // The handle is copied into each command: the pop-up's commands may not outlive it
        // otherwise.
        connect(panel, &LotteryPanel::buttonReleased, this,
                [this, game](Qt::MouseButton button) { LotteryClicked(*game, button); });
        connect(panel, &ClickableLabel::clicked, this,
                [this, game] { LotteryClicked(*game, Qt::LeftButton); });
        connect(panel, &LotteryPanel::menuRequested, this,
                [this, game](const QPoint& place) { ShowLotteryMenu(*game, place, true); });
        panels_.push_back(panel);
    }
}

LotteryPanel* frmNumbrio::PanelOf(const Lotto& game) const {
    const auto found =
        std::find_if(panels_.begin(), panels_.end(), [&game](const LotteryPanel* panel) {
            return panel->Game()->Name() == game.Name();
        });
    return found == panels_.end() ? nullptr : *found;
}

// ---- Panel arrangement ----

std::int16_t frmNumbrio::CountPlayedLotteries() const {
    std::vector<std::string> keys;
    keys.reserve(gLotteries.size());
    for (const std::shared_ptr<Lotto>& game : gLotteries) {
        keys.push_back(game->Key());
    }
    return settings::CountPlayed(keys);
}

void frmNumbrio::ArrangePanels() {
    const settings::SettingsReadScope readsShareOneParse;
    LoadMyNumbers();
    // No settings file at all means nothing has been chosen yet: ask for a choice
    // rather than leave an empty window.
    if (!SettingsFileExists()) {
        ShowChoiceHint(true);
        for (LotteryPanel* panel : panels_) {
            panel->setVisible(false);
        }
        UpdateTabOrder();
        return;
    }
    // Counted once: nothing changes the file while the panels are arranged.
    const std::int16_t played = CountPlayedLotteries();
    for (const std::shared_ptr<Lotto>& game : gLotteries) {
        ApplyPanelVisibility(*game);
    }
    for (const std::shared_ptr<Lotto>& game : gLotteries) {
        PlacePanel(*game, played);
    }
    // A file that is not the program's own (empty, garbage, another encoding)
    // can count games as played that show no panel: the window is never blank.
    const bool noneShown =
        std::none_of(panels_.begin(), panels_.end(), [](const LotteryPanel* panel) {
            return panel->isVisibleTo(panel->parentWidget());
        });
    ShowChoiceHint(played < 1 || noneShown);
    UpdateTabOrder();
}

// With nothing to draw, the button's description is the hint: a screen reader says it
// with the button, which has the focus when the window opens.
void frmNumbrio::ShowChoiceHint(bool shown) {
    lblSelect_->setVisible(shown);
    cmdGenerate_->setAccessibleDescription(shown ? lblSelect_->text()
                                                : tr("Draws new numbers for every lottery"));
}

bool frmNumbrio::ChoiceHintShown() const {
    return lblSelect_->isVisibleTo(background_);
}

void frmNumbrio::ApplyPanelVisibility(const Lotto& game) {
    if (LotteryPanel* panel = PanelOf(game)) {
        panel->setVisible(settings::ReadPlayedFlag(game.Key()));
    }
}

void frmNumbrio::PositionPanel(const Lotto& game) {
    PlacePanel(game, CountPlayedLotteries());
}

void frmNumbrio::PlacePanel(const Lotto& game, std::int16_t played) {
    LotteryPanel* panel = PanelOf(game);
    if (panel == nullptr) {
        return;
    }
    if (const std::optional<int> top = settings::ArrangedTop(game.Key(), played)) {
        panel->move(panel->x(), Twips(*top));
    }
}

// ---- Results display ----

void frmNumbrio::ShowBalls(const Lotto& game) {
    if (LotteryPanel* panel = PanelOf(game)) {
        panel->ShowBalls();
    }
}

void frmNumbrio::SetBallsVisible(const Lotto& game, bool visible) {
    if (LotteryPanel* panel = PanelOf(game)) {
        panel->SetBallsVisible(visible);
    }
}

void frmNumbrio::SetAllBallsVisible(bool visible) {
    for (const std::shared_ptr<Lotto>& game : gLotteries) {
        SetBallsVisible(*game, visible);
    }
}

// ---- Draw commands ----

void frmNumbrio::ReleaseAllBalls() {
    for (const std::shared_ptr<Lotto>& game : gLotteries) {
        Draw(*game);
    }
}

void frmNumbrio::Draw(Lotto& game) const {
    const auto rule = rules_.find(game.Key());
    if (rule == rules_.end()) {
        game.ReleaseBalls();
    } else {
        game.ReleaseBalls(rule->second);
    }
}

void frmNumbrio::LoadMyNumbers() {
    const settings::SettingsReadScope readsShareOneParse;
    rules_.clear();
    QStringList told;
    for (const std::shared_ptr<Lotto>& game : gLotteries) {
        const settings::StoredNumbers stored = settings::ReadMyNumbers(*game);
        const QString ignored = IgnoredNumbersText(*game, stored);
        if (!ignored.isEmpty() && toldIgnored_.insert(ignored.toStdString()).second) {
            told << ignored;
        }
        if (LotteryPanel* panel = PanelOf(*game)) {
            panel->SetNumbersSummary(NumbersSummaryText(stored.numbers));
        }
        if (stored.numbers.Empty()) {
            continue;
        }
        auto made = NumberRule::Make(*game, stored.numbers);
        if (auto* rule = std::get_if<NumberRule>(&made)) {
            rules_.emplace(game->Key(), std::move(*rule));
        }
    }
    if (!told.isEmpty()) {
        // After the window has come up, never in the middle of arranging it.
        QTimer::singleShot(0, this, [this, told] {
            QMessageBox message(QMessageBox::Information, tr("Numbrio"), told.join(QStringLiteral("\n\n")),
                                QMessageBox::Ok, this);
            message.setObjectName(QStringLiteral("msgNumbersIgnored"));
            UseDialogFrame(message);
            message.exec();
        });
    }
}

void frmNumbrio::Generate() {
    // The labels are not hidden first: nothing is painted before the command ends, so
    // hiding them would show nothing and only cost a hide and a show of every label.
    ShowPromotion();
    ReleaseAllBalls();
    for (const std::shared_ptr<Lotto>& game : gLotteries) {
        ShowBalls(*game);
    }
    SetAllBallsVisible(true);
    // Every shown game's new numbers, top to bottom, wherever the focus is; the
    // shown games' lines are kept, the ones the user saw.
    QStringList said;
    std::vector<const Lotto*> shown;
    for (const LotteryPanel* panel : ShownPanels()) {
        said << DrawAsSaid(*panel->Game());
        shown.push_back(panel->Game().get());
    }
    keeper_->KeepDraws(shown);
    if (!said.isEmpty()) {
        announcer_->Announce(said.join(QLatin1Char(' ')));
    } else if (ChoiceHintShown()) {
        announcer_->Announce(lblSelect_->text());
    }
}

void frmNumbrio::LotteryClicked(Lotto& game, Qt::MouseButton button) {
    if (button != Qt::RightButton) {
        Draw(game);
        ShowBalls(game);
        SetBallsVisible(game, true);
        announcer_->Announce(DrawAsSaid(game));
        keeper_->KeepDraws({&game});
        return;
    }
    ShowLotteryMenu(game, QCursor::pos());
}

void frmNumbrio::ShowLotteryMenu(const Lotto& game, const QPoint& place, bool byKeys) {
    gSelectedLottery = game.Title();
    if (byKeys && !mnuLottery_->actions().isEmpty()) {
        // Opened from the keyboard, the pop-up starts at its first entry, which a screen
        // reader says at once; the mouse's pop-up has no current entry.
        QAction* first = mnuLottery_->actions().constFirst();
        QTimer::singleShot(0, mnuLottery_, [menu = mnuLottery_, first] {
            if (menu->isVisible() && menu->activeAction() == nullptr) {
                menu->setActiveAction(first);
            }
        });
    }
    popupFor_ = ToQString(game.Name());
    popupKey_ = game.Key();
    // Runs its own event loop: the chosen entry's window has closed when it returns.
    const QAction* chosen = mnuLottery_->exec(place);
    popupFor_.clear();
    popupKey_.clear();
    gSelectedLottery = std::string(kSyndicateTitle);
    // Dismissed, the pop-up gives the keyboard back without the focus ever having left
    // the panel: a screen reader is told where it is again.
    if (chosen == nullptr && QApplication::focusWidget() != nullptr) {
        QAccessibleEvent back(QApplication::focusWidget(), QAccessible::Focus);
        QAccessible::updateAccessibility(&back);
    }
}

std::vector<const LotteryPanel*> frmNumbrio::ShownPanels() const {
    std::vector<const LotteryPanel*> shown;
    for (const LotteryPanel* panel : panels_) {
        if (panel->Drawn() && panel->isVisibleTo(background_)) {
            shown.push_back(panel);
        }
    }
    std::stable_sort(shown.begin(), shown.end(), [](const QWidget* upper, const QWidget* lower) {
        return upper->y() < lower->y();
    });
    return shown;
}

void frmNumbrio::CopyNumbers() const {
    const std::vector<const LotteryPanel*> shown = ShownPanels();
    if (shown.empty()) {
        if (ChoiceHintShown()) {
            announcer_->Announce(lblSelect_->text());
        }
        return;
    }
    QStringList lines;
    for (const LotteryPanel* panel : shown) {
        lines << ToQString(NumbersAsText(*panel->Game()));
    }
    QGuiApplication::clipboard()->setText(lines.join(QLatin1Char('\n')));
    announcer_->Announce(tr("Numbers copied"));
}

void frmNumbrio::AnnounceWhenOpened(QMenu* menu) {
    // A screen reader says the entry that takes the focus itself: only the menu's name is
    // added, and only once the menu has the keyboard. A menu that shows without it
    // takes no key, and saying it is there would send the next key nowhere.
    connect(menu, &QMenu::aboutToShow, this, [this, menu] {
        auto said = std::make_shared<bool>(false);
        const auto tell = [this, menu, said] {
            if (*said || !menu->isVisible() || QApplication::activePopupWidget() != menu ||
                QGuiApplication::focusWindow() == nullptr) {
                return;
            }
            *said = true;
            const QString name = menu == mnuLottery_ && !popupFor_.isEmpty()
                                     ? tr("%1 menu for %2").arg(menu->accessibleName(), popupFor_)
                                     : tr("%1 menu").arg(menu->accessibleName());
            announcer_->Announce(name);
        };
        QTimer::singleShot(0, menu, tell);
        const QMetaObject::Connection later =
            connect(qGuiApp, &QGuiApplication::focusWindowChanged, menu, tell);
        connect(
            menu, &QMenu::aboutToHide, menu, [later] { disconnect(later); },
            Qt::SingleShotConnection);
    });
}

void frmNumbrio::EnterMenuBar() {
    QMenuBar* bar = menuBar();
    if (bar->actions().isEmpty()) {
        return;
    }
    QAction* first = bar->actions().constFirst();
    bar->setActiveAction(first);
    // Escape in a menu opened from the bar leaves the bar holding the keyboard, as
    // Alt and an access key leave it: then the arrows go from menu to menu with the
    // focus, and the focus comes back where it was when the menus close.
    if (QMenu* menu = first->menu(); menu != nullptr && menu->isVisible()) {
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(menu, &escape);
    }
    if (bar->hasFocus()) {
        // Down opens the first menu again, its first entry current.
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        QCoreApplication::sendEvent(bar, &down);
    } else if (bar->activeAction() == nullptr) {
        // A style whose menu bar does not keep the keyboard: the menu opens all the same.
        bar->setActiveAction(first);
    }
}

void frmNumbrio::UpdateTabOrder() {
    std::vector<QWidget*> chain;
    chain.push_back(cmdGenerate_);
    std::vector<QWidget*> pictures(panels_.begin(), panels_.end());
    // Top to bottom as the user sees them; hidden panels are passed over by Tab.
    std::stable_sort(
        pictures.begin(), pictures.end(),
        [](const QWidget* upper, const QWidget* lower) { return upper->y() < lower->y(); });
    chain.insert(chain.end(), pictures.begin(), pictures.end());
    chain.insert(chain.end(), {lblDYK_, lblMoreInfo_, publisherAddress_});
    for (std::size_t i = 1; i < chain.size(); ++i) {
        QWidget::setTabOrder(chain[i - 1], chain[i]);
    }
}

// ---- Promotion line ----

void frmNumbrio::BuildPromotions() {
    firstPromotion_ = kPromoFirst;
    lastPromotion_ = kPromoLast;
    const auto& table = PromotionTable();
    for (int i = firstPromotion_; i <= lastPromotion_; ++i) {
        const Promotion& promotion = table[static_cast<std::size_t>(i - 1)];
        // The table's texts are literals, so each view ends in a null.
        promotionTexts_[static_cast<std::size_t>(i)] =
            QCoreApplication::translate("numbrio::Promotions", promotion.text.data());
        promotionLinks_[static_cast<std::size_t>(i)] = ToQString(LinkAddress(promotion.link));
    }
}

void frmNumbrio::ShowPromotion() {
    currentPromotion_ = RandomBetween(firstPromotion_, lastPromotion_);
    const QString& text = promotionTexts_[static_cast<std::size_t>(currentPromotion_)];
    lblDYK_->move(lblDYK_->x(), Twips(PromotionTop(text)) - lblDYK_->contentsMargins().top());
    lblDYK_->setText(CaptionForDisplay(text));
}

void frmNumbrio::OpenCurrentPromotion() {
    if (currentPromotion_ < firstPromotion_ || currentPromotion_ > lastPromotion_) {
        return;
    }
    OpenDocument(promotionLinks_[static_cast<std::size_t>(currentPromotion_)].toStdString(),
                 kNormalWindow);
}

void frmNumbrio::InitialiseDisplay() {
    ShowPromotion();
    SetAllBallsVisible(false);
    ArrangePanels();
}

} // namespace numbrio
