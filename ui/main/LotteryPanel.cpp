#include "ui/main/LotteryPanel.h"

#include "model/GameText.h"
#include "model/Lotto.h"
#include "ui/art/Artwork.h"
#include "ui/common/QtText.h"
#include "ui/common/Theme.h"
#include "ui/common/Twips.h"
#include "ui/main/PanelTable.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QToolTip>

#include <algorithm>
#include <functional>
#include <utility>

namespace numbrio {

namespace {

// What a ball label holds before the game's first draw: "01", "02", ... for the main
// balls, counting again from "01" for the extra balls.
QString PlaceholderNumber(const Lotto& game, int index) {
    const int number = index < game.MainBalls() ? index + 1 : index - game.MainBalls() + 1;
    return QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
}

// A ball label that paints the piece of the logo behind it itself, from a copy made
// with the label: a new number repaints the label alone, and neither the logo nor the
// background picture beneath it is painted again. A piece that is not opaque
// throughout (a label reaching past the logo) leaves the painting to the panel.
class BallLabel : public QLabel {
public:
    BallLabel(const QString& text, QPixmap piece, QWidget* parent) : QLabel(text, parent) {
        SetPiece(std::move(piece));
    }

    void SetPiece(QPixmap piece) {
        const bool opaque = !piece.isNull() && !piece.toImage().hasAlphaChannel();
        piece_ = opaque ? std::move(piece) : QPixmap();
        setAttribute(Qt::WA_OpaquePaintEvent, opaque);
        update();
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        if (!piece_.isNull()) {
            QPainter painter(this);
            painter.drawPixmap(0, 0, piece_);
        }
        QLabel::paintEvent(event);
    }

private:
    QPixmap piece_;
};

// The pieces of the logo behind rects (panel pixels), from one painting of it. A piece
// whose pixels are all opaque comes without an alpha channel.
std::vector<QPixmap> LogoPieces(const std::function<void(QPainter&)>& paintLogo, QSize size,
                                qreal ratio, const std::vector<QRect>& rects) {
    QImage logo(size * ratio, QImage::Format_ARGB32_Premultiplied);
    logo.setDevicePixelRatio(ratio);
    logo.fill(Qt::transparent);
    {
        QPainter painter(&logo);
        paintLogo(painter);
    }
    std::vector<QPixmap> pieces;
    pieces.reserve(rects.size());
    for (const QRect& rect : rects) {
        const QRect scaled(rect.topLeft() * ratio, rect.size() * ratio);
        QImage piece = logo.copy(scaled);
        bool opaque = !piece.isNull();
        for (int y = 0; opaque && y < piece.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(piece.constScanLine(y));
            opaque = std::all_of(line, line + piece.width(),
                                 [](QRgb pixel) { return qAlpha(pixel) == 255; });
        }
        if (opaque) {
            piece = piece.convertToFormat(QImage::Format_RGB32);
        }
        QPixmap pixmap = QPixmap::fromImage(std::move(piece));
        pixmap.setDevicePixelRatio(ratio);
        pieces.push_back(std::move(pixmap));
    }
    return pieces;
}

} // namespace

LotteryPanel::LotteryPanel(std::shared_ptr<Lotto> game, const PanelRow& row, QWidget* parent)
    : ClickableLabel(parent), game_(std::move(game)), row_(row) {
    setObjectName(ToQString(game_->Picture()));
    setGeometry(TwipsRect(kPanelLeft, kPanelFirstTop, kPanelWidth, kPanelHeight));
    // Painted only where a panel shows, so the logos of games not played cost nothing.
    paintLogo_ = art::PanelPainter(game_, size(), BallLabelRects(row_));
    SetPainter(paintLogo_);
    // Enter belongs to the window's generate command; Space reports clicked().
    SetEnterActivates(false);
    setCursor(Qt::PointingHandCursor);
    setToolTip(ToQString(game_->Name()));
    setAccessibleName(ToQString(game_->Name()));
    setAccessibleDescription(NumbersAsWords(*game_, false));
    // The ball labels take their font and colour from the panel: one copy of each per
    // panel instead of one per label.
    setFont(SansFont(9.75, FontStyle::Bold));
    SetTextColour(this, Qt::black);
}

void LotteryPanel::setVisible(bool visible) {
    if (visible) {
        CreateBallLabels();
    }
    ClickableLabel::setVisible(visible);
}

void LotteryPanel::CreateBallLabels() {
    if (!balls_.empty()) {
        return;
    }
    const std::vector<QRect> rects = BallLabelRects(row_);
    ballsRatio_ = devicePixelRatioF();
    std::vector<QPixmap> pieces = LogoPieces(paintLogo_, size(), ballsRatio_, rects);
    balls_.reserve(rects.size());
    for (std::size_t i = 0; i < rects.size(); ++i) {
        const int slot = static_cast<int>(i);
        auto* ball = new BallLabel(drawn_ ? QString::number(BallForLabel(*game_, slot))
                                          : PlaceholderNumber(*game_, slot),
                                   std::move(pieces[i]), this);
        ball->setObjectName(BallLabelName(row_, slot));
        ball->setGeometry(rects[i]);
        ball->setAlignment(Qt::AlignCenter);
        ball->setTextFormat(Qt::PlainText);
        MakeTransparent(ball);
        ball->setCursor(Qt::ArrowCursor);
        ball->installEventFilter(this);
        ball->setVisible(ballsVisible_);
        balls_.push_back(ball);
    }
}

void LotteryPanel::ShowBalls() {
    drawn_ = true;
    for (std::size_t i = 0; i < balls_.size(); ++i) {
        balls_[i]->setText(QString::number(BallForLabel(*game_, static_cast<int>(i))));
    }
    // Kept for a screen reader that comes to the panel later; the window announces
    // the draw itself.
    setAccessibleDescription(NumbersAsWords(*game_, true));
}

void LotteryPanel::SetNumbersSummary(const QString& summary) {
    if (summary.isEmpty()) {
        if (numbersMark_ != nullptr) {
            numbersMark_->hide();
        }
        return;
    }
    if (numbersMark_ == nullptr) {
        numbersMark_ = new QLabel(QStringLiteral("\u2605"), this);
        numbersMark_->setObjectName(QStringLiteral("lblMyNumbers"));
        numbersMark_->setAlignment(Qt::AlignCenter);
        numbersMark_->setTextFormat(Qt::PlainText);
        const int side = Twips(300);
        numbersMark_->setGeometry(width() - side - Twips(45), Twips(45), side, side);
        // Dark on white with a frame, whatever the logo beneath it.
        numbersMark_->setStyleSheet(QStringLiteral(
            "QLabel { background: white; color: black; border: 1px solid black; border-radius: 3px; }"));
        numbersMark_->setAccessibleName(tr("My numbers"));
    }
    const QString text = tr("your numbers apply: %1").arg(summary);
    numbersMark_->setToolTip(text);
    numbersMark_->setAccessibleDescription(text);
    numbersMark_->show();
}

QLabel* LotteryPanel::NumbersMark() const {
    return numbersMark_ != nullptr && !numbersMark_->isHidden() ? numbersMark_ : nullptr;
}

void LotteryPanel::SetBallsVisible(bool visible) {
    ballsVisible_ = visible;
    for (QLabel* ball : balls_) {
        ball->setVisible(visible);
    }
}

bool LotteryPanel::event(QEvent* event) {
    // On a screen of another pixel ratio the balls' pieces of the logo are cut anew,
    // as sharp there as the logo the panel paints itself.
    if (event->type() == QEvent::ScreenChangeInternal && !balls_.empty() && devicePixelRatioF() != ballsRatio_) {
        ballsRatio_ = devicePixelRatioF();
        std::vector<QPixmap> pieces = LogoPieces(paintLogo_, size(), ballsRatio_, BallLabelRects(row_));
        for (std::size_t i = 0; i < balls_.size(); ++i) {
            static_cast<BallLabel*>(balls_[i])->SetPiece(std::move(pieces[i]));
        }
    }
    return TakeInput(event) || ClickableLabel::event(event);
}

bool LotteryPanel::eventFilter(QObject* watched, QEvent* event) {
    // The ball labels have no tool tip: the panel's name neither rises over them nor
    // stays up when the pointer moves onto one.
    if (watched != this && (event->type() == QEvent::ToolTip || event->type() == QEvent::Enter)) {
        QToolTip::hideText();
        if (event->type() == QEvent::ToolTip) {
            event->accept();
            return true;
        }
    }
    return TakeInput(event) || ClickableLabel::eventFilter(watched, event);
}

bool LotteryPanel::TakeInput(QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonRelease:
        emit buttonReleased(static_cast<QMouseEvent*>(event)->button());
        return true;
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Menu &&
            (key->key() != Qt::Key_F10 || key->modifiers() != Qt::ShiftModifier)) {
            return false;
        }
        break;
    }
    case QEvent::ContextMenu:
        // Some desktops turn the Menu key into this event instead of passing the key on.
        if (static_cast<QContextMenuEvent*>(event)->reason() != QContextMenuEvent::Keyboard) {
            return false;
        }
        break;
    default:
        return false;
    }
    // The keyboard's pop-up hangs from the panel's lower left corner, not from the pointer.
    emit menuRequested(mapToGlobal(QPoint(0, height())));
    return true;
}

} // namespace numbrio
