#include "ui/main/frmNumbrio.h"

#include "model/Lotto.h"
#include "model/modNumbrio.h"
#include "platform/Links.h"
#include "platform/RandomSource.h"
#include "settings/SettingsLayout.h"
#include "ui/art/Artwork.h"
#include "ui/common/Controls.h"
#include "ui/common/QtText.h"
#include "ui/common/Theme.h"
#include "ui/common/Twips.h"
#include "ui/common/modCommon_Internet.h"

#include <QAccessible>
#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>

namespace numbrio {

namespace {

constexpr int kClientWidth = 8925;
constexpr int kClientHeight = 5115;
const char* const kInternetTip = "Internet connection required...";

template <typename Label = QLabel>
Label* MakeLabel(QWidget* parent, const char* name, const QRect& geometry, const QString& text,
                 Qt::Alignment alignment) {
    auto* label = new Label(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(geometry);
    label->setAlignment(alignment);
    label->setTextFormat(Qt::PlainText);
    return label;
}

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

// What a ball label holds before the game's first draw: "01", "02", ... for the main
// balls, counting again from "01" for the extra balls.
QString PlaceholderNumber(const Lotto& game, int index) {
    const int number = index < game.MainBalls() ? index + 1 : index - game.MainBalls() + 1;
    return QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
}

bool SettingsFileExists() {
    std::error_code error;
    return std::filesystem::exists(settings::SettingsFilePath(), error);
}

} // namespace

std::int16_t RandomBetween(std::int32_t lower, std::int32_t upper) {
    return static_cast<std::int16_t>(RandomWholeNumber(lower, upper));
}

frmNumbrio::frmNumbrio(QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                              Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("frmNumbrio"));
    setWindowTitle(QStringLiteral("Lottery Numbrio"));
    setWindowIcon(art::ProgramIcon());
    setFont(DefaultFont());
    // Closing the main window ends the program: nothing of it may stay behind.
    setAttribute(Qt::WA_DeleteOnClose);

    BuildControls();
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
    Picture1 = new PaintedLabel(&art::PaintBackground, client);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setGeometry(TwipsRect(15, 0, 8895, 4455));
    Picture1->setAccessibleName(QStringLiteral("Lottery panels"));
    Register(Picture1);

    lblSelect =
        MakeLabel(Picture1, "lblSelect", TwipsRect(2880, 240, 5415, 375),
                  QStringLiteral("Select 'Tools', 'Options' from the menu to select your lottery"),
                  Qt::AlignHCenter | Qt::AlignTop);
    lblSelect->setFont(SansFont(8.25, FontStyle::Bold));
    SetTextColour(lblSelect, PromotionTextColour());
    MakeTransparent(lblSelect);
    FitTextToWidth(lblSelect);
    Register(lblSelect);

    lblDYK = MakeLabel<ClickableLabel>(Picture1, "lblDYK", TwipsRect(240, 360, 2175, 3660),
                                       QString(), Qt::AlignHCenter | Qt::AlignTop);
    lblDYK->setWordWrap(true);
    lblDYK->setFont(SansFont(9.75, FontStyle::Bold));
    SetTextColour(lblDYK, PromotionTextColour());
    MakeTransparent(lblDYK);
    lblDYK->setCursor(Qt::PointingHandCursor);
    lblDYK->setToolTip(QLatin1String(kInternetTip));
    lblDYK->setAccessibleDescription(QStringLiteral("Opens the message's web page"));
    Register(lblDYK);

    // Made after lblDYK so that it lies above the long messages that reach down to it.
    lblMoreInfo =
        MakeLabel<ClickableLabel>(Picture1, "lblMoreInfo", TwipsRect(360, 3960, 1335, 255),
                                  QStringLiteral("More info..."), Qt::AlignLeft | Qt::AlignTop);
    StyleAsLink(lblMoreInfo, 8.25, true);
    MakeTransparent(lblMoreInfo);
    lblMoreInfo->setToolTip(QLatin1String(kInternetTip));
    lblMoreInfo->setAccessibleDescription(QStringLiteral("Opens the message's web page"));
    FitTextToWidth(lblMoreInfo);
    Register(lblMoreInfo);

    cmdGenerate = new GenerateButton(QStringLiteral("Numbrio"), client);
    cmdGenerate->setObjectName(QStringLiteral("cmdGenerate"));
    cmdGenerate->setGeometry(TwipsRect(6240, 4560, 2655, 495));
    cmdGenerate->setFont(SansFont(12, FontStyle::Bold));
    cmdGenerate->setDefault(true);
    connect(cmdGenerate, &QPushButton::clicked, this, &frmNumbrio::Generate);
    Register(cmdGenerate);
    // A main window has no default button of its own: Enter and Return are bound here.
    for (const int key : {Qt::Key_Return, Qt::Key_Enter}) {
        auto* shortcut = new QShortcut(QKeySequence(key), this);
        connect(shortcut, &QShortcut::activated, cmdGenerate, &QPushButton::click);
    }

    lblThinkLucky = MakeLabel(
        client, "lblThinkLucky", TwipsRect(360, 4560, 5655, 255),
        QStringLiteral("You really can beat the odds by winning cash prizes every week - FREE!"),
        Qt::AlignRight | Qt::AlignTop);
    FitTextToWidth(lblThinkLucky);
    Register(lblThinkLucky);

    Label1 =
        MakeLabel(client, "Label1", TwipsRect(1800, 4800, 2295, 255),
                  QStringLiteral("To find out how, just visit..."), Qt::AlignRight | Qt::AlignTop);
    FitTextToWidth(Label1);
    Register(Label1);

    Label2 = MakeLabel<ClickableLabel>(client, "Label2", TwipsRect(4200, 4800, 1815, 255),
                                       ToQString(kPublisherDisplayAddress),
                                       Qt::AlignRight | Qt::AlignTop);
    StyleAsLink(Label2, 8.25, false);
    Label2->setToolTip(QLatin1String(kInternetTip));
    Label2->setAccessibleDescription(QStringLiteral("Opens the publisher's web page"));
    FitTextToWidth(Label2);
    Register(Label2);

    // Enter belongs to cmdGenerate wherever the focus is: Space alone opens a link.
    for (ClickableLabel* link : {lblDYK, lblMoreInfo, Label2}) {
        link->SetEnterActivates(false);
        link->MakeRoomForRing();
    }
    connect(lblDYK, &ClickableLabel::clicked, this, &frmNumbrio::OpenCurrentPromotion);
    connect(lblMoreInfo, &ClickableLabel::clicked, this, &frmNumbrio::OpenCurrentPromotion);
    connect(Label2, &ClickableLabel::clicked, this,
            [] { OpenDocument(LinkAddress(Link::Publisher), kNormalWindow); });

    // Keys the menus do not show: Ctrl+C copies the numbers, F10 enters the menu bar.
    auto* copy = new QShortcut(QKeySequence::Copy, this);
    connect(copy, &QShortcut::activated, this, &frmNumbrio::CopyNumbers);
    auto* menuBarKey = new QShortcut(QKeySequence(Qt::Key_F10), this);
    connect(menuBarKey, &QShortcut::activated, this, [this] {
        if (!menuBar()->actions().isEmpty()) {
            menuBar()->setActiveAction(menuBar()->actions().constFirst());
        }
    });

    cmdGenerate->setFocus();
}

void frmNumbrio::BuildMenus() {
    auto addMenu = [this](const char* name, const QString& caption) {
        QMenu* menu = menuBar()->addMenu(caption);
        menu->setObjectName(QLatin1String(name));
        Register(menu);
        return menu;
    };
    auto addEntry = [](QMenu* menu, const char* name, const QString& caption) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(QLatin1String(name));
        return action;
    };

    QMenu* mnuFile = addMenu("mnuFile", QStringLiteral("&File"));
    QAction* mnuExit = addEntry(mnuFile, "mnuExit", QStringLiteral("E&xit"));
    // Ends the program at once: no window gets a closing step and nothing is saved.
    connect(mnuExit, &QAction::triggered, this, [] { QCoreApplication::exit(0); });

    // The Lottery entries, Options and About open their windows (ConnectWindowCommands).
    mnuLottery = addMenu("mnuLottery", QStringLiteral("&Lottery"));
    addEntry(mnuLottery, "mnuOdds", QStringLiteral("&Odds Of Winning..."));
    addEntry(mnuLottery, "mnuLeagueTable", QStringLiteral("&League Table..."));

    QMenu* mnuTools = addMenu("mnuTools", QStringLiteral("&Tools"));
    addEntry(mnuTools, "mnuOptions", QStringLiteral("&Options..."));

    QMenu* mnuHelp = addMenu("mnuHelp", QStringLiteral("&Help"));
    QAction* mnuContents = addEntry(mnuHelp, "mnuContents", QStringLiteral("&Contents..."));
    connect(mnuContents, &QAction::triggered, this,
            [] { OpenDocument(kHelpWelcome, kNormalWindow); });
    mnuHelp->addSeparator()->setObjectName(QStringLiteral("mnuHelpSep1"));
    addEntry(mnuHelp, "mnuAbout", QStringLiteral("&About..."));
}

void frmNumbrio::BuildPanels() {
    panels_.clear();
    panels_.reserve(gLotteries.size());
    for (const std::shared_ptr<Lotto>& game : gLotteries) {
        const PanelRow* row = FindPanelRow(game->Key());
        if (row == nullptr) {
            continue;
        }
        Panel panel;
        panel.game = game;
        panel.row = row;
        panel.picture = new ClickableLabel(Picture1);
        // Painted only where a panel shows, so the logos of games not played cost nothing.
        panel.picture->SetPainter(art::PanelPainter(game, BallLabelRects(*row)));
        panel.picture->SetEnterActivates(false);
        panel.picture->setObjectName(ToQString(game->Picture()));
        panel.picture->setGeometry(
            TwipsRect(kPanelLeft, kPanelFirstTop, kPanelWidth, kPanelHeight));
        panel.picture->setCursor(Qt::PointingHandCursor);
        panel.picture->setToolTip(ToQString(game->Name()));
        panel.picture->installEventFilter(this);
        panel.picture->setAccessibleName(ToQString(game->Name()));
        panel.picture->setAccessibleDescription(NumbersAsWords(*game, false));
        // Space redraws the game, as a left click does.
        connect(panel.picture, &ClickableLabel::clicked, this,
                [this, game] { LotteryClicked(*game, Qt::LeftButton); });
        // The ball labels take their font and colour from the panel: one copy of
        // each per panel instead of one per label.
        panel.picture->setFont(SansFont(9.75, FontStyle::Bold));
        SetTextColour(panel.picture, Qt::black);
        Register(panel.picture);
        panels_.push_back(std::move(panel));
    }
    panelOf_.clear();
    for (std::size_t i = 0; i < panels_.size(); ++i) {
        panelOf_.insert(panels_[i].picture, i);
    }
}

void frmNumbrio::CreateBallLabels(Panel& panel) {
    if (!panel.balls.empty()) {
        return;
    }
    const Lotto& game = *panel.game;
    const std::vector<QRect> rects = BallLabelRects(*panel.row);
    const std::size_t index = panelOf_.value(panel.picture);
    for (std::size_t i = 0; i < rects.size(); ++i) {
        const int slot = static_cast<int>(i);
        auto* ball = new QLabel(panel.drawn ? QString::number(BallForLabel(game, slot))
                                            : PlaceholderNumber(game, slot),
                                panel.picture);
        ball->setObjectName(BallLabelName(*panel.row, slot));
        ball->setGeometry(rects[i]);
        ball->setAlignment(Qt::AlignCenter);
        ball->setTextFormat(Qt::PlainText);
        MakeTransparent(ball);
        ball->setCursor(Qt::ArrowCursor);
        ball->installEventFilter(this);
        ball->setVisible(panel.ballsVisible);
        Register(ball);
        panelOf_.insert(ball, index);
        panel.balls.push_back(ball);
    }
}

void frmNumbrio::Register(QWidget* control) {
    controls_.insert(control->objectName(), control);
}

QWidget* frmNumbrio::FindControl(const QString& name) const {
    return controls_.value(name);
}

frmNumbrio::Panel* frmNumbrio::PanelOf(const Lotto& game) {
    for (Panel& panel : panels_) {
        if (panel.game->Name() == game.Name()) {
            return &panel;
        }
    }
    return nullptr;
}

// ---- Panel arrangement ----

std::int16_t frmNumbrio::CountPlayedLotteries() const {
    std::int16_t count = 0;
    for (const std::shared_ptr<Lotto>& game : gLotteries) {
        if (settings::CountsAsPlayed(game->Key())) {
            ++count;
        }
    }
    return count;
}

void frmNumbrio::ArrangePanels() {
    const settings::SettingsSnapshot snapshot;
    // No settings file at all means nothing has been chosen yet: ask for a choice
    // rather than leave an empty window.
    if (!SettingsFileExists()) {
        lblSelect->setVisible(true);
        for (const Panel& panel : panels_) {
            panel.picture->setVisible(false);
        }
        UpdateTabOrder();
        return;
    }
    const bool nonePlayed = CountPlayedLotteries() < 1;
    for (const std::shared_ptr<Lotto>& game : gLotteries) {
        ApplyPanelVisibility(*game);
    }
    for (const std::shared_ptr<Lotto>& game : gLotteries) {
        PositionPanel(*game);
    }
    // A file that is not the program's own (empty, garbage, another encoding)
    // can count games as played that show no panel: the window is never blank.
    const bool noneShown = std::none_of(panels_.begin(), panels_.end(), [](const Panel& panel) {
        return panel.picture->isVisibleTo(panel.picture->parentWidget());
    });
    lblSelect->setVisible(nonePlayed || noneShown);
    UpdateTabOrder();
}

void frmNumbrio::ApplyPanelVisibility(const Lotto& game) {
    Panel* panel = PanelOf(game);
    if (panel == nullptr) {
        return;
    }
    const bool played = settings::ReadPlayedFlag(game.Key());
    if (played) {
        CreateBallLabels(*panel);
    }
    panel->picture->setVisible(played);
}

void frmNumbrio::PositionPanel(const Lotto& game) {
    QWidget* panel = FindControl(ToQString(game.Picture()));
    if (panel == nullptr) {
        return;
    }
    const int base = BaseTop(CountPlayedLotteries());
    if (const std::optional<int> slot = settings::ReadPanelSlot(game.Key())) {
        const auto top = static_cast<std::int16_t>(base + kPanelSlotStep * *slot);
        panel->move(panel->x(), Twips(top));
    }
}

// ---- Results display ----

void frmNumbrio::ShowBalls(const Lotto& game) {
    Panel* panel = PanelOf(game);
    if (panel == nullptr) {
        return;
    }
    panel->drawn = true;
    for (std::size_t i = 0; i < panel->balls.size(); ++i) {
        panel->balls[i]->setText(QString::number(BallForLabel(game, static_cast<int>(i))));
    }
    // A screen reader hears every draw: a new text announces itself, a draw that
    // repeats the last numbers is announced here.
    const QString words = NumbersAsWords(game, true);
    if (panel->picture->accessibleDescription() == words) {
        QAccessibleEvent repeated(panel->picture, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&repeated);
    } else {
        panel->picture->setAccessibleDescription(words);
    }
}

void frmNumbrio::SetBallsVisible(const Lotto& game, bool visible) {
    Panel* panel = PanelOf(game);
    if (panel == nullptr) {
        return;
    }
    panel->ballsVisible = visible;
    for (QLabel* ball : panel->balls) {
        ball->setVisible(visible);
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
        game->ReleaseBalls();
    }
}

void frmNumbrio::Generate() {
    SetAllBallsVisible(false);
    ShowPromotion();
    ReleaseAllBalls();
    for (const std::shared_ptr<Lotto>& game : gLotteries) {
        ShowBalls(*game);
    }
    SetAllBallsVisible(true);
}

void frmNumbrio::LotteryClicked(Lotto& game, Qt::MouseButton button) {
    if (button != Qt::RightButton) {
        game.ReleaseBalls();
        ShowBalls(game);
        SetBallsVisible(game, true);
        return;
    }
    ShowLotteryMenu(game, QCursor::pos());
}

void frmNumbrio::ShowLotteryMenu(const Lotto& game, const QPoint& place) {
    gSelectedLottery = game.Title();
    // Runs its own event loop: the chosen entry's window has closed when it returns.
    mnuLottery->exec(place);
    gSelectedLottery = std::string(kSyndicateTitle);
}

void frmNumbrio::CopyNumbers() const {
    std::vector<const Panel*> shown;
    for (const Panel& panel : panels_) {
        if (panel.drawn && panel.picture->isVisibleTo(Picture1)) {
            shown.push_back(&panel);
        }
    }
    if (shown.empty()) {
        return;
    }
    std::stable_sort(shown.begin(), shown.end(), [](const Panel* upper, const Panel* lower) {
        return upper->picture->y() < lower->picture->y();
    });
    QStringList lines;
    for (const Panel* panel : shown) {
        lines << NumbersAsText(*panel->game);
    }
    QGuiApplication::clipboard()->setText(lines.join(QLatin1Char('\n')));
}

void frmNumbrio::UpdateTabOrder() {
    std::vector<QWidget*> chain;
    chain.push_back(cmdGenerate);
    std::vector<QWidget*> pictures;
    for (const Panel& panel : panels_) {
        pictures.push_back(panel.picture);
    }
    // Top to bottom as the user sees them; hidden panels are passed over by Tab.
    std::stable_sort(
        pictures.begin(), pictures.end(),
        [](const QWidget* upper, const QWidget* lower) { return upper->y() < lower->y(); });
    chain.insert(chain.end(), pictures.begin(), pictures.end());
    chain.insert(chain.end(), {lblDYK, lblMoreInfo, Label2});
    for (std::size_t i = 1; i < chain.size(); ++i) {
        QWidget::setTabOrder(chain[i - 1], chain[i]);
    }
}

bool frmNumbrio::eventFilter(QObject* watched, QEvent* event) {
    const auto found = panelOf_.constFind(watched);
    if (found == panelOf_.constEnd()) {
        return QMainWindow::eventFilter(watched, event);
    }
    bool menuByKeys = false;
    switch (event->type()) {
    case QEvent::MouseButtonRelease:
        break;
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        menuByKeys = key->key() == Qt::Key_Menu ||
                     (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier);
        if (!menuByKeys) {
            return QMainWindow::eventFilter(watched, event);
        }
        break;
    }
    case QEvent::ContextMenu:
        // Some desktops turn the Menu key into this event instead of passing the key on.
        menuByKeys =
            static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard;
        if (!menuByKeys) {
            return QMainWindow::eventFilter(watched, event);
        }
        break;
    default:
        return QMainWindow::eventFilter(watched, event);
    }
    // A copy of the handle: the pop-up's commands may not outlive it otherwise.
    const std::shared_ptr<Lotto> game = panels_[found.value()].game;
    if (menuByKeys) {
        // The keyboard's pop-up hangs from the panel's lower left corner, not from the pointer.
        const QWidget* picture = panels_[found.value()].picture;
        ShowLotteryMenu(*game, picture->mapToGlobal(QPoint(0, picture->height())));
    } else {
        LotteryClicked(*game, static_cast<QMouseEvent*>(event)->button());
    }
    return true;
}

// ---- Promotion line ----

void frmNumbrio::BuildPromotions() {
    intPromoFirst = kPromoFirst;
    intPromoLast = kPromoLast;
    const auto& table = PromotionTable();
    for (int i = intPromoFirst; i <= intPromoLast; ++i) {
        const Promotion& promotion = table[static_cast<std::size_t>(i - 1)];
        strPromoText[static_cast<std::size_t>(i)] = ToQString(promotion.text);
        strPromoLink[static_cast<std::size_t>(i)] = ToQString(LinkAddress(promotion.link));
    }
}

void frmNumbrio::ShowPromotion() {
    intPromoCurrent = RandomBetween(intPromoFirst, intPromoLast);
    const QString& text = strPromoText[static_cast<std::size_t>(intPromoCurrent)];
    lblDYK->move(lblDYK->x(), Twips(PromotionTop(text)) - lblDYK->contentsMargins().top());
    lblDYK->setText(CaptionForDisplay(text));
}

void frmNumbrio::OpenCurrentPromotion() {
    if (intPromoCurrent < intPromoFirst || intPromoCurrent > intPromoLast) {
        return;
    }
    OpenDocument(strPromoLink[static_cast<std::size_t>(intPromoCurrent)].toStdString(),
                 kNormalWindow);
}

void frmNumbrio::InitialiseDisplay() {
    ShowPromotion();
    SetAllBallsVisible(false);
    ArrangePanels();
}

} // namespace numbrio
