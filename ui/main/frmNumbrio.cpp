#include "ui/main/frmNumbrio.h"

#include "model/Lotto.h"
#include "model/modNumbrio.h"
#include "platform/Links.h"
#include "platform/RandomSource.h"
#include "platform/Theme.h"
#include "platform/Twips.h"
#include "platform/modCommon_Internet.h"
#include "settings/SettingsLayout.h"
#include "ui/art/Artwork.h"

#include <QAction>
#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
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

QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QRect& geometry, const QString& text,
                  Qt::Alignment alignment) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(geometry);
    label->setAlignment(alignment);
    label->setTextFormat(Qt::PlainText);
    return label;
}

void SetTextColour(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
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
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = geometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

frmNumbrio::~frmNumbrio() = default;

void frmNumbrio::BuildControls() {
    auto* client = new QWidget(this);
    client->setFixedSize(TwipsSize(kClientWidth, kClientHeight));
    setCentralWidget(client);

    Picture1 = new QLabel(client);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setGeometry(TwipsRect(15, 0, 8895, 4455));
    Picture1->setPixmap(art::BackgroundPicture());
    Picture1->setScaledContents(true);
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

    lblDYK = MakeLabel(Picture1, "lblDYK", TwipsRect(240, 360, 2175, 3660), QString(),
                       Qt::AlignHCenter | Qt::AlignTop);
    lblDYK->setWordWrap(true);
    lblDYK->setFont(SansFont(9.75, FontStyle::Bold));
    SetTextColour(lblDYK, PromotionTextColour());
    MakeTransparent(lblDYK);
    lblDYK->setCursor(Qt::PointingHandCursor);
    lblDYK->setToolTip(QLatin1String(kInternetTip));
    lblDYK->installEventFilter(this);
    Register(lblDYK);

    // Made after lblDYK so that it lies above the long messages that reach down to it.
    lblMoreInfo = MakeLabel(Picture1, "lblMoreInfo", TwipsRect(360, 3960, 1335, 255),
                            QStringLiteral("More info..."), Qt::AlignLeft | Qt::AlignTop);
    StyleAsLink(lblMoreInfo, 8.25, true);
    MakeTransparent(lblMoreInfo);
    lblMoreInfo->setToolTip(QLatin1String(kInternetTip));
    lblMoreInfo->installEventFilter(this);
    FitTextToWidth(lblMoreInfo);
    Register(lblMoreInfo);

    cmdGenerate = new QPushButton(QStringLiteral("Numbrio"), client);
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

    Label2 = MakeLabel(client, "Label2", TwipsRect(4200, 4800, 1815, 255),
                       FromUtf8(kPublisherDisplayAddress), Qt::AlignRight | Qt::AlignTop);
    StyleAsLink(Label2, 8.25, false);
    Label2->setToolTip(QLatin1String(kInternetTip));
    Label2->installEventFilter(this);
    FitTextToWidth(Label2);
    Register(Label2);

    // The button is the only control that takes the keyboard.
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
        panel.picture = new QLabel(Picture1);
        panel.picture->setObjectName(FromUtf8(game->Picture()));
        panel.picture->setGeometry(
            TwipsRect(kPanelLeft, kPanelFirstTop, kPanelWidth, kPanelHeight));
        panel.picture->setPixmap(art::PanelLogo(*game, BallLabelRects(*row)));
        panel.picture->setCursor(Qt::PointingHandCursor);
        panel.picture->setToolTip(FromUtf8(game->Name()));
        panel.picture->installEventFilter(this);
        Register(panel.picture);

        const std::vector<QRect> rects = BallLabelRects(*row);
        for (std::size_t i = 0; i < rects.size(); ++i) {
            const int index = static_cast<int>(i);
            // Placeholder numbering of a fresh panel; hidden until the first draw.
            const int number =
                index < game->MainBalls() ? index + 1 : index - game->MainBalls() + 1;
            auto* ball = new QLabel(QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0')),
                                    panel.picture);
            ball->setObjectName(BallLabelName(*row, index));
            ball->setGeometry(rects[i]);
            ball->setAlignment(Qt::AlignCenter);
            ball->setTextFormat(Qt::PlainText);
            ball->setFont(SansFont(9.75, FontStyle::Bold));
            SetTextColour(ball, Qt::black);
            MakeTransparent(ball);
            ball->setCursor(Qt::ArrowCursor);
            ball->installEventFilter(this);
            Register(ball);
            panel.balls.push_back(ball);
        }
        panels_.push_back(std::move(panel));
    }
    panelOf_.clear();
    for (std::size_t i = 0; i < panels_.size(); ++i) {
        panelOf_.insert(panels_[i].picture, i);
        for (const QLabel* ball : panels_[i].balls) {
            panelOf_.insert(ball, i);
        }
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
    // No settings file at all means nothing has been chosen yet: ask for a choice
    // rather than leave an empty window.
    if (!SettingsFileExists()) {
        lblSelect->setVisible(true);
        for (const Panel& panel : panels_) {
            panel.picture->setVisible(false);
        }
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
}

void frmNumbrio::ApplyPanelVisibility(const Lotto& game) {
    QWidget* panel = FindControl(FromUtf8(game.Picture()));
    if (panel == nullptr) {
        return;
    }
    panel->setVisible(settings::ReadPlayedFlag(game.Key()));
}

void frmNumbrio::PositionPanel(const Lotto& game) {
    QWidget* panel = FindControl(FromUtf8(game.Picture()));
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
    for (std::size_t i = 0; i < panel->balls.size(); ++i) {
        panel->balls[i]->setText(QString::number(BallForLabel(game, static_cast<int>(i))));
    }
}

void frmNumbrio::SetBallsVisible(const Lotto& game, bool visible) {
    Panel* panel = PanelOf(game);
    if (panel == nullptr) {
        return;
    }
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
    gSelectedLottery = game.Title();
    // Runs its own event loop: the chosen entry's window has closed when it returns.
    mnuLottery->exec(QCursor::pos());
    gSelectedLottery = std::string(kSyndicateTitle);
}

bool frmNumbrio::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::MouseButtonRelease) {
        return QMainWindow::eventFilter(watched, event);
    }
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (const auto found = panelOf_.constFind(watched); found != panelOf_.constEnd()) {
        // A copy of the handle: the pop-up's commands may not outlive it otherwise.
        const std::shared_ptr<Lotto> game = panels_[found.value()].game;
        LotteryClicked(*game, mouse->button());
        return true;
    }
    const bool click = mouse->button() == Qt::LeftButton &&
                       static_cast<QWidget*>(watched)->rect().contains(mouse->position().toPoint());
    if (watched == lblDYK || watched == lblMoreInfo) {
        if (click) {
            OpenCurrentPromotion();
        }
        return true;
    }
    if (watched == Label2) {
        if (click) {
            OpenDocument(LinkAddress(Link::Publisher), kNormalWindow);
        }
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

// ---- Promotion line ----

void frmNumbrio::BuildPromotions() {
    intPromoFirst = kPromoFirst;
    intPromoLast = kPromoLast;
    const auto& table = PromotionTable();
    for (int i = intPromoFirst; i <= intPromoLast; ++i) {
        const Promotion& promotion = table[static_cast<std::size_t>(i - 1)];
        strPromoText[static_cast<std::size_t>(i)] = FromUtf8(promotion.text);
        strPromoLink[static_cast<std::size_t>(i)] = FromUtf8(LinkAddress(promotion.link));
    }
}

void frmNumbrio::ShowPromotion() {
    intPromoCurrent = RandomBetween(intPromoFirst, intPromoLast);
    const QString& text = strPromoText[static_cast<std::size_t>(intPromoCurrent)];
    lblDYK->move(lblDYK->x(), Twips(PromotionTop(text)));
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
