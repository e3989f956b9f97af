/*
 * Edits each game's favourite and excluded numbers as grids of buttons, one grid for each pool,
 * and rebuilds the grids whenever the chosen game changes. Every game's numbers are read once into
 * two maps, one to edit and one kept as read, so edits to one game survive a switch to another. A
 * click tries each following state against the game's refusal rules and keeps the first one
 * allowed. OK writes only the games whose edited numbers differ from those read, and Cancel writes
 * nothing. An event filter on every cell button keeps one Tab stop in each grid and lets the arrow
 * keys move between numbers.
 */
#include "ui/dialogs/frmNumbers.h"

#include "model/modNumbrio.h"
#include "platform/HelpPages.h"
#include "settings/SettingsLayout.h"
#include "ui/common/Announcer.h"
#include "ui/common/NumbersText.h"
#include "ui/common/Controls.h"
#include "ui/common/QtText.h"
#include "ui/common/Theme.h"
#include "ui/common/Twips.h"
#include "ui/common/modCommon_Internet.h"
#include "ui/dialogs/DialogSupport.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace numbrio {

namespace {

// Sizes and places are in twips; each grid is ten cells wide and as many rows high as its range
// needs.
constexpr int kColumns = 10;
constexpr int kCellWidth = 660; // twips
constexpr int kCellHeight = 375;
constexpr int kGridLeft = 120;
constexpr int kMainTop = 840;
constexpr int kExtraLabelTop = 3210;
constexpr int kExtraTop = 3450;
// The button column stands 240 twips right of the grids: 120 + 10 × 660 + 240 = 6960.
constexpr int kButtonLeft = kGridLeft + kColumns * kCellWidth + 240;

// Any state but Favourite gives an excluded list, so callers pass only Favourite or Excluded here.
NumberList& ListOf(MyNumbers& numbers, bool extra, NumberState state) {
    if (state == NumberState::Favourite) {
        return extra ? numbers.extraFavourites : numbers.mainFavourites;
    }
    return extra ? numbers.extraExcluded : numbers.mainExcluded;
}

bool Holds(const NumberList& list, std::int16_t number) {
    return std::find(list.begin(), list.end(), number) != list.end();
}

// Erase-remove takes out every copy of the number, duplicates included.
void Remove(NumberList& list, std::int16_t number) {
    list.erase(std::remove(list.begin(), list.end(), number), list.end());
}

} // namespace

// The order matters: the numbers must be loaded before ShowGame reads them, and the signals are
// connected before the index is set.
frmNumbers::frmNumbers(QWidget* parent, std::string_view title) : QDialog(parent) {
    BuildControls();
    LoadNumbers();
    ConnectControls();
    int index = 0;
    // Every match is checked and the last one wins; with no match the first game is shown.
    for (int i = 0; i < cboGame_->count(); ++i) {
        if (cboGame_->itemText(i) == ToQString(title)) {
            index = i;
        }
    }
    // Setting an index the box already has emits no change, so ShowGame is called directly below;
    // when the index does change, the grid is simply built twice.
    cboGame_->setCurrentIndex(index);
    ShowGame();
}

// Allowed breaks out of the switch to the final return, which also covers any value outside the
// three.
QString frmNumbers::StateWord(NumberState state) {
    switch (state) {
    case NumberState::Favourite:
        return tr("favourite");
    case NumberState::Excluded:
        return tr("excluded");
    case NumberState::Allowed:
        break;
    }
    return tr("allowed");
}

void frmNumbers::BuildControls() {
    // The window is wide enough for the grid and the button column: 6960 + 1215 + 120 = 8295
    // twips.
    dialogs::SetUpDialogWindow(*this, "frmNumbers", tr("My Numbers"), kButtonLeft + 1215 + 120, 7080);

    QLabel* lblGame = dialogs::MakeLabelTwips(this, "lblGame", tr("&Lottery:"), 120, 255, 1000, 255);
    cboGame_ = new QComboBox(this);
    cboGame_->setObjectName(QStringLiteral("cboGame"));
    cboGame_->setGeometry(TwipsRect(1200, 195, 4800, 315));
    for (const auto& game : gLotteries) {
        dialogs::InsertSorted(cboGame_, ToQString(game->Title()), ToQString(game->Key()));
    }
    dialogs::GrowToTextKeepingRight(lblGame);
    lblGame->setBuddy(cboGame_);

    lblMain_ = dialogs::MakeLabelTwips(this, "lblMain", tr("&Main numbers"), kGridLeft, 600, 4000, 255);
    grdMain_ = new QWidget(this);
    grdMain_->setObjectName(QStringLiteral("grdMain"));
    grdMain_->setGeometry(TwipsRect(kGridLeft, kMainTop, kColumns * kCellWidth, 6 * kCellHeight));
    lblExtra_ = dialogs::MakeLabelTwips(this, "lblExtra", tr("&Extra numbers"), kGridLeft, kExtraLabelTop, 4000, 255);
    grdExtra_ = new QWidget(this);
    grdExtra_->setObjectName(QStringLiteral("grdExtra"));
    grdExtra_->setGeometry(TwipsRect(kGridLeft, kExtraTop, kColumns * kCellWidth, 5 * kCellHeight));

    lblOdds_ = dialogs::MakeLabelTwips(this, "lblOdds", QString(), kGridLeft, 5445, kColumns * kCellWidth, 495);
    lblOdds_->setWordWrap(true);
    lblRefusal_ = dialogs::MakeLabelTwips(this, "lblRefusal", QString(), kGridLeft, 5985, kColumns * kCellWidth, 495);
    lblRefusal_->setWordWrap(true);
    QFont strong = lblRefusal_->font();
    strong.setBold(true);
    lblRefusal_->setFont(strong);
    QLabel* lblKey = dialogs::MakeLabelTwips(
        this, "lblKey",
        tr("A click or Space turns a number from allowed to \u2605 favourite (in every line) to "
           "\u2715 excluded (in no line); the arrows move between numbers."),
        kGridLeft, 6525, kColumns * kCellWidth, 495);
    lblKey->setWordWrap(true);
    for (QLabel* text : {lblOdds_, lblRefusal_, lblKey}) {
        dialogs::ReadableByKeys(text);
    }

    // Every button shares the one column at kButtonLeft, with the same size; only its top differs.
    auto button = [this](const char* name, const QString& text, int top) {
        return MakeButton(this, name, text, kButtonLeft, top, 1215, 375);
    };
    cmdOK_ = button("cmdOK", tr("OK"), 195);
    cmdOK_->setDefault(true);
    cmdCancel_ = button("cmdCancel", tr("Cancel"), 675);
    cmdClear_ = button("cmdClear", tr("&Clear"), 1395);
    cmdHelp_ = button("cmdHelp", tr("&Help"), 1875);
    announcer_ = new Announcer(this);
}

void frmNumbers::ConnectControls() {
    connect(cboGame_, &QComboBox::currentIndexChanged, this, [this] { ShowGame(); });
    connect(cmdClear_, &QPushButton::clicked, this, [this] {
        // Only the shown game is reset, and stored_ stays as read, so OK writes the cleared
        // numbers whenever the stored ones were not empty.
        numbers_[GameKey()] = MyNumbers{};
        for (const Cell& cell : cells_) {
            ShowCell(cell);
        }
        lblRefusal_->clear();
        ShowCounts();
    });
    connect(cmdOK_, &QPushButton::clicked, this, [this] {
        // Saving before accept lets the caller read SaveResult once exec returns.
        Save();
        accept();
    });
    connect(cmdCancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdHelp_, &QPushButton::clicked, this, [] { OpenDocument(kHelpNumbers, kNormalWindow); });
}

void frmNumbers::LoadNumbers() {
    // The guard lives through the loop, so every game's read happens inside one scope.
    const settings::SettingsReadScope readsShareOneParse;
    for (const auto& game : gLotteries) {
        const settings::StoredNumbers stored = settings::ReadMyNumbers(*game);
        stored_[game->Key()] = stored.numbers;
        numbers_[game->Key()] = stored.numbers;
        // A game gets an ignored-text entry only when that text is not empty.
        if (const QString ignored = IgnoredNumbersText(*game, stored); !ignored.isEmpty()) {
            ignored_[game->Key()] = ignored;
        }
    }
}

std::string frmNumbers::GameKey() const {
    return cboGame_->currentData(dialogs::kKeyRole).toString().toStdString();
}

const MyNumbers& frmNumbers::Numbers() const {
    // at() throws on a missing key, but LoadNumbers puts in every game of gLotteries, and the box
    // lists only those.
    return numbers_.at(GameKey());
}

const Lotto& frmNumbers::Game() const {
    const std::string key = GameKey();
    const auto found = std::find_if(gLotteries.begin(), gLotteries.end(),
                                    [&key](const auto& game) { return game->Key() == key; });
    // The box holds only gLotteries' keys, so the search finds a game before it is dereferenced.
    return **found;
}

void frmNumbers::ShowGame() {
    // The buttons are deleted and the list emptied before rebuilding, so cells_ never holds a
    // button of another game.
    for (const Cell& cell : cells_) {
        delete cell.button;
    }
    cells_.clear();
    const Lotto& game = Game();
    const bool offered = OffersMyNumbers(game);
    BuildGrid(Pool::Main, game.MainLower(), game.MainUpper(), offered);
    const bool extras = game.ExtraBalls() > 0;
    if (extras) {
        BuildGrid(Pool::Extra, game.ExtraLower(), game.ExtraUpper(), offered);
    }
    lblExtra_->setText(extras ? tr("&Extra numbers") : tr("No extra numbers"));
    // Without extra numbers the label loses its buddy, so its shortcut leads nowhere.
    if (!extras) {
        lblExtra_->setBuddy(nullptr);
    }
    const auto ignored = ignored_.find(game.Key());
    if (!offered) {
        // To get the game's reason for refusing any numbers, the check is asked about a choice
        // holding only the lowest main number in MyNumbers' first list. A refusal is shown before
        // an ignored-entry text.
        lblRefusal_->setText(RefusalText(game, RefusalFor(game, MyNumbers{{game.MainLower()}, {}, {}, {}})));
    } else if (ignored != ignored_.end()) {
        lblRefusal_->setText(ignored->second);
    } else {
        lblRefusal_->clear();
    }
    ShowCounts();
}

void frmNumbers::BuildGrid(Pool pool, std::int16_t lower, std::int16_t upper, bool offered) {
    QWidget* grid = pool == Pool::Main ? grdMain_ : grdExtra_;
    bool first = true;
    // The counter is wider than the bounds, so number <= upper still ends when upper is the
    // largest int16 value.
    for (std::int32_t number = lower; number <= upper; ++number) {
        const int place = number - lower;
        auto* button = new QPushButton(grid);
        button->setObjectName(QStringLiteral("%1_%2").arg(pool == Pool::Main ? QStringLiteral("cmdMain")
                                                                              : QStringLiteral("cmdExtra"))
                                  .arg(number));
        // For example, with lower 1, the number 12 has place 11: column 1 and row 1, so its button
        // is at (660, 375).
        button->setGeometry(TwipsRect((place % kColumns) * kCellWidth, (place / kColumns) * kCellHeight,
                                      kCellWidth, kCellHeight));
        button->setAutoDefault(false);
        button->setEnabled(offered);
        // One number of each grid is a Tab stop: the arrows move within the grid.
        button->setFocusPolicy(first ? Qt::StrongFocus : Qt::ClickFocus);
        first = false;
        button->installEventFilter(this);
        // The lambda captures a copy of the cell, because later push_backs may move the elements
        // of cells_.
        const Cell cell{button, pool, static_cast<std::int16_t>(number)};
        cells_.push_back(cell);
        connect(button, &QPushButton::clicked, this, [this, cell] { Cycle(cell); });
        ShowCell(cell);
        button->show();
    }
    // The grid's label leads to its Tab stop: Alt and the label's letter go there. The
    // grid itself is the buddy, handing its focus on to that number, because a label
    // whose buddy is a button clicks it, and the shortcut would change a number.
    grid->setFocusPolicy(Qt::ClickFocus);
    // findChild returns the first button made, which is the Tab stop set above.
    grid->setFocusProxy(grid->findChild<QPushButton*>());
    (pool == Pool::Main ? lblMain_ : lblExtra_)->setBuddy(grid);
}

NumberState frmNumbers::StateOf(Pool pool, std::int16_t number) const {
    const MyNumbers& numbers = Numbers();
    const bool extra = pool == Pool::Extra;
    // Favourites are checked first, so a number in both lists counts as a favourite.
    if (Holds(extra ? numbers.extraFavourites : numbers.mainFavourites, number)) {
        return NumberState::Favourite;
    }
    if (Holds(extra ? numbers.extraExcluded : numbers.mainExcluded, number)) {
        return NumberState::Excluded;
    }
    return NumberState::Allowed;
}

void frmNumbers::ShowCell(const Cell& cell) {
    const NumberState state = StateOf(cell.pool, cell.number);
    const QString number = QString::number(cell.number);
    // Each time the font is taken from the grid, so bold or strike-out from an earlier state does
    // not carry over.
    QFont font = cell.button->parentWidget()->font();
    font.setBold(state == NumberState::Favourite);
    font.setStrikeOut(state == NumberState::Excluded);
    cell.button->setFont(font);
    switch (state) {
    case NumberState::Allowed:
        cell.button->setText(number);
        break;
    case NumberState::Favourite:
        cell.button->setText(QStringLiteral("\u2605") + number);
        break;
    case NumberState::Excluded:
        cell.button->setText(QStringLiteral("\u2715") + number);
        break;
    }
    cell.button->setAccessibleName(number);
    cell.button->setAccessibleDescription(StateWord(state));
}

void frmNumbers::Cycle(const Cell& cell) {
    const Lotto& game = Game();
    MyNumbers& numbers = numbers_[GameKey()];
    const bool extra = cell.pool == Pool::Extra;
    const NumberState now = StateOf(cell.pool, cell.number);
    constexpr NumberState kOrder[] = {NumberState::Allowed, NumberState::Favourite, NumberState::Excluded};
    // StateOf returns one of the three states, so at is 0, 1 or 2. Only two steps are tried, since
    // a third would return to the current state.
    const int at = static_cast<int>(std::find(std::begin(kOrder), std::end(kOrder), now) - std::begin(kOrder));
    QString refusal;
    // Each try starts from the unchanged numbers. For example, from Allowed: step 1 tries
    // Favourite; if that is refused, step 2 tries Excluded; if both are refused, nothing changes
    // and the favourite's reason is shown.
    for (int step = 1; step < 3; ++step) {
        const NumberState next = kOrder[(at + step) % 3];
        MyNumbers tried = numbers;
        Remove(ListOf(tried, extra, NumberState::Favourite), cell.number);
        Remove(ListOf(tried, extra, NumberState::Excluded), cell.number);
        if (next != NumberState::Allowed) {
            ListOf(tried, extra, next).push_back(cell.number);
        }
        tried = tried.Normalised();
        const NumbersRefusal why = RefusalFor(game, tried);
        if (!why) {
            numbers = tried;
            break;
        }
        // The first refusal is the one the player asked for; a later one would only hide it.
        if (refusal.isEmpty()) {
            refusal = RefusalText(game, why);
        }
    }
    // An empty refusal clears the label.
    lblRefusal_->setText(refusal);
    // Once the player changes a game's numbers, its stored-entry text is no longer shown on a
    // return to the game.
    ignored_.erase(game.Key());
    ShowCell(cell);
    ShowCounts();
    // The focus stays on the number, so a screen reader would not say its new state.
    QString said = QString::number(cell.number) + QStringLiteral(", ") + StateWord(StateOf(cell.pool, cell.number));
    if (!refusal.isEmpty()) {
        said += QStringLiteral(". ") + refusal;
    }
    announcer_->Announce(said);
}

void frmNumbers::ShowCounts() {
    const Lotto& game = Game();
    lblOdds_->setText(tr("The odds of any one line winning are unchanged. ") +
                      CombinationsText(game, Numbers()));
}

void frmNumbers::Save() {
    settings::NumbersChoice choice;
    for (const auto& game : gLotteries) {
        const MyNumbers& now = numbers_[game->Key()];
        // Only games whose edited numbers differ from those read are written; with none,
        // saveResult_ keeps its default.
        if (!(now == stored_[game->Key()])) {
            choice.Set(game->Key(), now);
        }
    }
    if (!choice.Empty()) {
        BusyWhileWaiting busy;
        saveResult_ = choice.Save(busy.Notice());
    }
}

bool frmNumbers::eventFilter(QObject* watched, QEvent* event) {
    const auto cell = std::find_if(cells_.begin(), cells_.end(),
                                   [watched](const Cell& c) { return c.button == watched; });
    // The filter is installed on each cell button; events of any other object go on to the base
    // class.
    if (cell == cells_.end()) {
        return QDialog::eventFilter(watched, event);
    }
    if (event->type() == QEvent::FocusIn) {
        // The number with the focus is the grid's Tab stop from now on.
        cell->button->parentWidget()->setFocusProxy(cell->button);
        for (const Cell& other : cells_) {
            if (other.pool == cell->pool) {
                other.button->setFocusPolicy(other.button == cell->button ? Qt::StrongFocus : Qt::ClickFocus);
            }
        }
    } else if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        int move = 0;
        if (key == Qt::Key_Left) {
            move = -1;
        } else if (key == Qt::Key_Right) {
            move = 1;
        } else if (key == Qt::Key_Up) {
            move = -kColumns;
        } else if (key == Qt::Key_Down) {
            move = kColumns;
        }
        if (move != 0) {
            // The move is by index in cells_, where each pool's numbers lie in order, main first,
            // so ±10 is one row. For example, Down from main index 5 reaches index 15.
            const auto target = (cell - cells_.begin()) + move;
            // The pool check stops a move from crossing into the other grid, such as Right from
            // the last main number; Left at column 0 goes to the end of the row above.
            if (target >= 0 && target < std::ssize(cells_) && cells_[std::size_t(target)].pool == cell->pool) {
                cells_[std::size_t(target)].button->setFocus(Qt::OtherFocusReason);
            }
            // The arrow is taken even when no move is made, so no other handler sees it.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace numbrio
