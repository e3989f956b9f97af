/*
 * A proxy over the desktop style that forces Alt-key navigation of the menu bar on and hands out
 * the two toolbar extension icons lazily. Each of those icons is backed by a DeferredIconEngine,
 * which keeps a guarded pointer to the base style and the pixmap id. It asks the style for the
 * real icon only the first time it is painted, measured or tested. Every QIconEngine query is then
 * answered from that one cached QIcon.
 */
#include "ui/common/ProgramStyle.h"

#include <QIconEngine>
#include <QPainter>
#include <QPointer>

namespace numbrio {

namespace {

// Stands for one standard icon of a style and asks the style for it on first use.
class DeferredIconEngine : public QIconEngine {
public:
    DeferredIconEngine(const QStyle* style, QStyle::StandardPixmap which)
        : style_(style), which_(which) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
        return Icon().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return Icon().availableSizes(mode, state);
    }
    bool isNull() override { return Icon().isNull(); }
    QString key() const override { return QStringLiteral("DeferredIconEngine"); }
    // The copy carries loaded_ and icon_, so a clone made after first use does not ask the style
    // again.
    QIconEngine* clone() const override { return new DeferredIconEngine(*this); }

private:
    const QIcon& Icon() {
        // loaded_ is set before asking, so a missing style or a null answer is met only once;
        // every later call returns the same cached icon, null when nothing came.
        if (!loaded_) {
            loaded_ = true;
            // The style may be gone while the program ends: then there is nothing to draw.
            if (style_ != nullptr) {
                icon_ = style_->standardIcon(which_);
            }
        }
        return icon_;
    }

    QPointer<const QStyle> style_;
    QStyle::StandardPixmap which_;
    bool loaded_ = false;
    QIcon icon_;
};

} // namespace

ProgramStyle::ProgramStyle() = default;

QIcon ProgramStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption* option,
                                 const QWidget* widget) const {
    // Only the toolbar extension icons are asked for before they can show.
    if (standardIcon == SP_ToolBarHorizontalExtensionButton ||
        standardIcon == SP_ToolBarVerticalExtensionButton) {
        // The engine is given the base style, so the icon it fetches later is the desktop style's
        // own.
        return QIcon(new DeferredIconEngine(baseStyle(), standardIcon));
    }
    return QProxyStyle::standardIcon(standardIcon, option, widget);
}

int ProgramStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                            QStyleHintReturn* returnData) const {
    if (hint == SH_MenuBar_AltKeyNavigation) {
        // 1 turns the hint on whatever the desktop style would answer.
        return 1;
    }
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

} // namespace numbrio
