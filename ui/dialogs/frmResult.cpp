/*
 * A form for one draw's result: a game chosen from the sorted list, a day no later than today, and
 * a row per number group (caption, field and a label for the fault). Only the rows the game draws
 * are shown. Each edit reruns Validate, which checks every shown field through TypedGroupProblem,
 * writes the rule or the fault beside it, and enables OK only when all shown fields are filled and
 * pass and Typed gives a whole result. Keep asks before replacing a different result kept for that
 * game and day, writes it, and accepts only when the write succeeds.
 */
#include "ui/dialogs/frmResult.h"

#include "model/modNumbrio.h"
#include "store/KeptCheck.h"
#include "ui/common/QtText.h"
#include "ui/common/Twips.h"
#include "ui/common/WindowPlacement.h"
#include "ui/common/modCommon_Internet.h"
#include "ui/dialogs/DialogSupport.h"
#include "ui/dialogs/LinesModel.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include <string>

namespace numbrio {

namespace {

// An empty text stays empty, and callers read that as no problem; otherwise "main number 60 is too
// high" becomes "Main number 60 is too high.".
QString Sentence(const std::string& words) {
    QString text = ToQString(words);
    if (!text.isEmpty()) {
        text[0] = text[0].toUpper();
        text += QLatin1Char('.');
    }
    return text;
}

// What the group takes, said beside its field until something breaks it:
// "5 numbers from 1 to 50".
QString GroupRule(const GameRow& game, NumberGroup group) {
    // Null when no loaded game has this key; the Extra case then falls back to a generic name for
    // the group.
    const std::shared_ptr<Lotto> lotto = gLotto(game.key);
    switch (group) {
    case NumberGroup::Main:
        // For 5 numbers from 1 to 50 without duplicates this gives "5 numbers from 1 to 50, each
        // once".
        return frmResult::tr("%1 numbers from %2 to %3%4")
            .arg(game.mainBalls)
            .arg(game.mainLower)
            .arg(game.mainUpper)
            .arg(game.mainDuplicate ? frmResult::tr(", in the order drawn")
                                    : frmResult::tr(", each once"));
    case NumberGroup::Extra:
        return frmResult::tr("%1 %2 from %3 to %4")
            .arg(game.extraBalls)
            .arg(lotto ? ExtraBallsName(*lotto) : frmResult::tr("extra numbers"))
            .arg(game.extraLower)
            .arg(game.extraUpper);
    // The bonus takes the main group's bounds, so its range is the main range.
    case NumberGroup::Bonus:
        return frmResult::tr("1 number from %1 to %2, not a main number")
            .arg(game.mainLower)
            .arg(game.mainUpper);
    }
    // Reached only for a value outside the three enumerators: no rule is said.
    return {};
}

// "2026-12-11: 1 2 3 4 5 + 6 7"
QString ResultShown(const KeptResult& result) {
    // Extra and bonus share the place after " + ", extra winning when both are present; Keep
    // compares these texts to decide whether a kept result differs.
    QString shown = ToQString(result.main);
    if (!result.extra.empty() || !result.bonus.empty()) {
        shown += QStringLiteral(" + ") + ToQString(result.extra.empty() ? result.bonus : result.extra);
    }
    return shown;
}

} // namespace

QString TypedGroupProblem(const GameRow& game, NumberGroup group, const QString& text,
                          const BallSet& main) {
    BallSet numbers;
    BallSet second;
    const std::string typed = text.toStdString();
    // Each field holds one group, and Typed itself joins the main field and the second group with
    // " + ", so a '+' typed here is refused before reading.
    if (typed.find('+') != std::string::npos) {
        return frmResult::tr("Type the numbers without '+'.");
    }
    // The game's rules are checked only once the text reads as numbers; the second group read here
    // is dropped.
    std::string problem = ReadNumberGroups(typed, numbers, second);
    if (problem.empty()) {
        problem = GroupProblem(game, group, numbers, main);
    }
    return Sentence(problem);
}

frmResult::frmResult(LinesDatabase& database, const std::string& gameKey, QWidget* parent)
    : QDialog(parent), database_(database) {
    BuildControls();
    // A key the list does not hold gives -1, and max turns it into the first entry.
    const int game = cboGame_->findData(ToQString(gameKey), dialogs::kKeyRole);
    cboGame_->setCurrentIndex(std::max(0, game));
    // Called directly because the index was set before the signal is connected, so the rows and OK
    // are set up once here.
    ShowGame();
    connect(cboGame_, &QComboBox::currentIndexChanged, this, [this] { ShowGame(); });
    for (const GroupField& group : groups_) {
        // Every field revalidates all groups, since a bonus is checked against the main numbers
        // typed.
        connect(group.field, &QLineEdit::textChanged, this, [this] { Validate(); });
    }
    connect(cmdOK_, &QPushButton::clicked, this, &frmResult::Keep);
    connect(cmdCancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdHelp_, &QPushButton::clicked, this,
            [] { OpenDocument(std::string(kHelpLines) + "#check", kNormalWindow); });
}

void frmResult::BuildControls() {
    dialogs::SetUpDialogWindow(*this, "frmResult", tr("Check a Result"), 6000, 3000);

    auto* lblGame = new QLabel(tr("&Lottery:"), this);
    lblGame->setObjectName(QStringLiteral("lblGame"));
    cboGame_ = new QComboBox(this);
    cboGame_->setObjectName(QStringLiteral("cboGame"));
    // Each game's key is stored under kKeyRole, which the constructor and Game look up.
    for (const auto& game : gLotteries) {
        dialogs::InsertSorted(cboGame_, ToQString(game->Title()), ToQString(game->Key()));
    }
    dialogs::NameByLabel(lblGame, cboGame_);

    auto* lblDate = new QLabel(tr("Draw &date:"), this);
    lblDate->setObjectName(QStringLiteral("lblDate"));
    dtpDate_ = new dialogs::DateField(this);
    dtpDate_->setObjectName(QStringLiteral("dtpDate"));
    dtpDate_->setCalendarPopup(true);
    dtpDate_->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    // A result is of a draw that has happened.
    dtpDate_->setMaximumDate(QDate::currentDate());
    dtpDate_->setDate(QDate::currentDate());
    dialogs::NameByLabel(lblDate, dtpDate_);

    const std::array<std::pair<NumberGroup, QString>, 3> captions{
        std::pair{NumberGroup::Main, tr("&Main numbers:")},
        std::pair{NumberGroup::Extra, tr("E&xtra numbers:")},
        std::pair{NumberGroup::Bonus, tr("&Bonus number:")}};
    const std::array<const char*, 3> names{"Main", "Extra", "Bonus"};
    // Measured from a long fault sentence so the fault column is wide enough for one from the
    // start; longer texts wrap.
    const int faultWidth = QFontMetrics(font()).horizontalAdvance(
        QStringLiteral("Main number 88 is outside 88 to 88, in the order drawn."));
    // The order Main, Extra, Bonus is relied on by ShowGame's shown flags and by the indexes Typed
    // reads.
    for (std::size_t i = 0; i < groups_.size(); ++i) {
        GroupField& group = groups_[i];
        group.group = captions[i].first;
        group.caption = new QLabel(captions[i].second, this);
        group.caption->setObjectName(QStringLiteral("lbl") + QLatin1String(names[i]));
        group.field = new QLineEdit(this);
        group.field->setObjectName(QStringLiteral("txt") + QLatin1String(names[i]));
        dialogs::NameByLabel(group.caption, group.field);
        group.fault = new QLabel(this);
        group.fault->setObjectName(QStringLiteral("lbl") + QLatin1String(names[i]) +
                                   QStringLiteral("Fault"));
        group.fault->setTextFormat(Qt::PlainText);
        group.fault->setWordWrap(true);
        group.fault->setMinimumWidth(faultWidth);
    }

    cmdOK_ = new QPushButton(tr("OK"), this);
    cmdOK_->setObjectName(QStringLiteral("cmdOK"));
    cmdOK_->setDefault(true);
    cmdCancel_ = new QPushButton(tr("Cancel"), this);
    cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));
    cmdHelp_ = new QPushButton(tr("&Help"), this);
    cmdHelp_->setObjectName(QStringLiteral("cmdHelp"));

    auto* form = new QGridLayout;
    form->addWidget(lblGame, 0, 0);
    form->addWidget(cboGame_, 0, 1, 1, 2);
    form->addWidget(lblDate, 1, 0);
    form->addWidget(dtpDate_, 1, 1);
    for (std::size_t i = 0; i < groups_.size(); ++i) {
        const int row = static_cast<int>(i) + 2;
        form->addWidget(groups_[i].caption, row, 0);
        form->addWidget(groups_[i].field, row, 1);
        form->addWidget(groups_[i].fault, row, 2);
    }
    // Wide enough for seven two-digit numbers plus a margin.
    form->setColumnMinimumWidth(1, QFontMetrics(font()).horizontalAdvance(
                                       QStringLiteral("88 88 88 88 88 88 88")) + Twips(240));
    // The fault column takes any width left over.
    form->setColumnStretch(2, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* command : {cmdOK_, cmdCancel_, cmdHelp_}) {
        command->setMinimumWidth(Twips(1215));
        buttons->addWidget(command);
    }
    auto* window = new QVBoxLayout(this);
    window->addLayout(form);
    window->addStretch(1);
    window->addLayout(buttons);

    // The window keeps its size from game to game: a group not drawn leaves its row empty.
    for (const GroupField& group : groups_) {
        for (QWidget* part : {static_cast<QWidget*>(group.caption), static_cast<QWidget*>(group.field),
                              static_cast<QWidget*>(group.fault)}) {
            QSizePolicy policy = part->sizePolicy();
            policy.setRetainSizeWhenHidden(true);
            part->setSizePolicy(policy);
        }
    }
    // As large as its fields and texts need, never cutting one.
    setFixedSize(size().expandedTo(window->minimumSize()));
    CentreOnScreen(*this);

    // Focus runs down the form to the buttons; the fault labels are left out.
    QWidget::setTabOrder(cboGame_, dtpDate_);
    QWidget::setTabOrder(dtpDate_, groups_[0].field);
    QWidget::setTabOrder(groups_[0].field, groups_[1].field);
    QWidget::setTabOrder(groups_[1].field, groups_[2].field);
    QWidget::setTabOrder(groups_[2].field, cmdOK_);
    QWidget::setTabOrder(cmdOK_, cmdCancel_);
    QWidget::setTabOrder(cmdCancel_, cmdHelp_);
}

const GameRow& frmResult::Game() const {
    const GameRow* game =
        FindGameRow(cboGame_->currentData(dialogs::kKeyRole).toString().toStdString());
    // A combo entry with no catalogue row falls back to the catalogue's first game.
    return game != nullptr ? *game : kCatalogue[0];
}

void frmResult::ShowGame() {
    const GameRow& game = Game();
    // Main is always shown; Extra only when the game draws extra balls; Bonus only when it draws
    // one.
    const bool shown[] = {true, game.extraBalls > 0, DrawsBonus(game)};
    for (std::size_t i = 0; i < groups_.size(); ++i) {
        groups_[i].caption->setVisible(shown[i]);
        groups_[i].field->setVisible(shown[i]);
        groups_[i].fault->setVisible(shown[i]);
        if (!shown[i]) {
            // A hidden field is emptied so a game change leaves no stale numbers for Typed to
            // read.
            groups_[i].field->clear();
        }
    }
    Validate();
}

std::optional<DrawResult> frmResult::Typed() const {
    const GameRow& game = Game();
    QString numbers = groups_[0].field->text();
    // The second group is Extra when the game draws extras, else Bonus: main "1 2 3 4 5" with
    // extra "6 7" reads as "1 2 3 4 5 + 6 7". A game with neither has its bonus field hidden and
    // emptied, so nothing is added.
    const QString second = groups_[game.extraBalls > 0 ? 1 : 2].field->text();
    if (!second.trimmed().isEmpty()) {
        numbers += QStringLiteral(" + ") + second;
    }
    // The problem text is dropped: Validate has already said each field's fault.
    std::string problem;
    return ReadResult(game, dtpDate_->date().toString(Qt::ISODate).toStdString(),
                      numbers.toStdString(), problem);
}

void frmResult::Validate() {
    const GameRow& game = Game();
    BallSet main;
    BallSet ignored;
    // The main numbers are read once for the bonus check; a reading problem here is ignored
    // because the main field reports its own.
    ReadNumberGroups(groups_[0].field->text().toStdString(), main, ignored);
    bool valid = true;
    for (GroupField& group : groups_) {
        // Hidden fields are neither checked nor required for OK.
        if (group.field->isHidden()) {
            continue;
        }
        // An empty field has no fault to say but still blocks OK; its row shows the rule instead.
        QString said = group.field->text().trimmed().isEmpty()
                           ? QString()
                           : TypedGroupProblem(game, group.group, group.field->text(), main);
        valid = valid && said.isEmpty() && !group.field->text().trimmed().isEmpty();
        if (said.isEmpty()) {
            said = GroupRule(game, group.group) + QLatin1Char('.');
        }
        group.fault->setText(said);
        // A screen reader says the rule, or what breaks it, with the field.
        group.field->setAccessibleDescription(said);
    }
    // Typed is the final check of the whole result, groups together, through ReadResult.
    cmdOK_->setEnabled(valid && Typed().has_value());
}

void frmResult::Keep() {
    const std::optional<DrawResult> typed = Typed();
    if (!typed) {
        return;
    }
    const KeptResult result = AsKeptResult(*typed);
    std::optional<KeptResult> kept;
    StoreStatus status = database_.FindResult(result.game, result.drawDate, kept);
    // The question comes only when a result is already kept and reads differently; the same
    // numbers are written again without asking, and a failed lookup skips straight to the warning.
    if (status.Ok() && kept && ResultShown(*kept) != ResultShown(result)) {
        const QString title = cboGame_->currentText();
        if (!dialogs::AskBeforeDestroying(
                this, "msgReplaceResult", tr("Check a Result"),
                tr("Replace the result kept for %1 on %2?").arg(title, ToQString(result.drawDate)),
                tr("Kept: %1\nTyped: %2").arg(ResultShown(*kept), ResultShown(result)),
                tr("Replace"), "cmdReplace")) {
            return;
        }
    }
    ResultCounts counts;
    if (status.Ok()) {
        // The one result is written as a span of length one.
        status = database_.PutResults(std::span(&result, 1), counts);
    }
    if (!status.Ok()) {
        QMessageBox box(QMessageBox::Warning, tr("Check a Result"),
                        ToQString(StoreFaultText(status, database_.File())), QMessageBox::Ok,
                        this);
        box.setObjectName(QStringLiteral("msgResultFault"));
        UseDialogFrame(box);
        box.exec();
        return;
    }
    // Set only after the write succeeded, so Kept stays empty on Cancel or on a fault.
    kept_ = result;
    accept();
}

} // namespace numbrio
