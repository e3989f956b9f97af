#include "ui/dialogs/DialogSupport.h"

#include "platform/Links.h"
#include "ui/common/QtText.h"
#include "ui/common/Theme.h"
#include "ui/common/Twips.h"
#include "ui/common/modCommon_Internet.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDialog>
#include <QFontMetrics>
#include <QListWidget>
#include <QRegularExpression>

namespace numbrio::dialogs {

void SetUpDialogWindow(QDialog& dialog, const char* name, const QString& caption, int widthTwips,
                       int heightTwips) {
    dialog.setObjectName(QString::fromLatin1(name));
    dialog.setWindowTitle(caption);
    UseDialogFrame(dialog);
    dialog.setModal(true);
    dialog.setFont(DefaultFont());
    dialog.setFixedSize(TwipsSize(widthTwips, heightTwips));
    CentreOnScreen(dialog);
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, int left, int top,
                  int width, int height) {
    // Text hangs from the label's top, so neighbours of different heights line up.
    return numbrio::MakeLabel(parent, name, TwipsRect(left, top, width, height), text,
                              Qt::AlignLeft | Qt::AlignTop);
}

void FitToText(QLabel* label) {
    const QSize wanted = label->sizeHint();
    label->resize(std::max(label->width(), wanted.width()),
                  std::max(label->height(), wanted.height()));
}

void FitToTextKeepingRight(QLabel* label) {
    const QRect before = label->geometry();
    FitToText(label);
    label->move(before.right() + 1 - label->width(), before.top());
}

void FitInside(QWidget* widget, int right) {
    const QSize wanted = widget->sizeHint();
    widget->resize(std::max(widget->width(), wanted.width()),
                   std::max(widget->height(), wanted.height()));
    if (widget->geometry().right() + 1 > right) {
        widget->move(right - widget->width(), widget->y());
    }
}

void NameByLabel(QLabel* label, QWidget* field) {
    label->setBuddy(field);
    QString name = label->text();
    name.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    field->setAccessibleName(name);
    if (auto* box = qobject_cast<QComboBox*>(field)) {
        box->view()->setAccessibleName(name);
    }
}

void MakeLeader(QLabel* label) {
    SetTextColour(label, LeaderColour());
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    const QFontMetrics metrics(label->font());
    const int dot = std::max(1, metrics.horizontalAdvance(QLatin1Char('.')));
    label->setText(QString(std::max(0, label->width() / dot - 1), QLatin1Char('.')));
}

void LeadBetween(QLabel* leader, const QLabel* from, const QLabel* to) {
    const QFontMetrics metrics(leader->font());
    const int gap = metrics.horizontalAdvance(QLatin1Char(' '));
    const int left = from->text().isEmpty() ? from->x() : from->geometry().right() + 1 + gap;
    const int right = to->x() - gap;
    leader->setGeometry(left, leader->y(), std::max(0, right - left), leader->height());
    MakeLeader(leader);
}

void InsertSorted(QComboBox* box, const QString& text, const QString& key) {
    box->insertItem(SortedRow(
                        box->count(), [box](int row) { return box->itemText(row); }, text),
                    text, key);
}

void InsertSorted(QListWidget* list, const QString& text, const QString& key) {
    auto* item = new QListWidgetItem(text);
    item->setData(kKeyRole, key);
    list->insertItem(SortedRow(
                         list->count(), [list](int row) { return list->item(row)->text(); }, text),
                     item);
}

ClickableLabel* MakePublisherLabel(QWidget* parent, int left, int top) {
    ClickableLabel* label = numbrio::MakePublisherLabel(parent);
    label->setObjectName(QStringLiteral("lblCompany"));
    label->move(label->pos() + TwipsPoint(left, top));
    return label;
}

} // namespace numbrio::dialogs
