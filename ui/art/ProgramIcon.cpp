#include "ui/art/ProgramIcon.h"

#include <QHash>
#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QString>

namespace numbrio::art {

namespace {

// The vector file, rendered when a size is first asked for and kept for the run.
// It offers a desktop one size: asked for the sizes it has, a window system takes
// that one instead of rendering a whole range before the first window can show.
class RenderedOnceIconEngine : public QIconEngine {
public:
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return scaledPixmap(size, mode, state, 1.0);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
        const QSize pixels = size * scale;
        const QString key = QStringLiteral("%1x%2/%3/%4")
                                .arg(pixels.width())
                                .arg(pixels.height())
                                .arg(int(mode))
                                .arg(int(state));
        if (const auto found = rendered_.constFind(key); found != rendered_.constEnd()) {
            return *found;
        }
        QPixmap picture = Vector().pixmap(pixels, 1.0, mode, state);
        picture.setDevicePixelRatio(scale);
        rendered_.insert(key, picture);
        return picture;
    }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        const qreal scale = painter->device()->devicePixelRatioF();
        painter->drawPixmap(rect, scaledPixmap(rect.size(), mode, state, scale));
    }
    QSize actualSize(const QSize& size, QIcon::Mode /*mode*/, QIcon::State /*state*/) override {
        return size;
    }
    QList<QSize> availableSizes(QIcon::Mode /*mode*/, QIcon::State /*state*/) override {
        return {QSize(kOfferedSide, kOfferedSide)};
    }
    QString key() const override { return QStringLiteral("RenderedOnceIconEngine"); }
    QIconEngine* clone() const override { return new RenderedOnceIconEngine(*this); }

private:
    // As large as a title bar or a task switcher shows it.
    static constexpr int kOfferedSide = 64;

    static const QIcon& Vector() {
        static const QIcon vector(QStringLiteral(":/numbrio/numbrio.svg"));
        return vector;
    }

    QHash<QString, QPixmap> rendered_;
};

} // namespace

void PrepareImageReading() {
    // Asking which formats can be read loads every plugin, and Qt keeps them loaded.
    Q_UNUSED(QImageReader::supportedImageFormats());
}

// One icon for the whole run, so that a size once rendered is found again rather
// than rendered anew by every window that shows it.
QIcon ProgramIcon() {
    static const QIcon icon(new RenderedOnceIconEngine);
    return icon;
}

} // namespace numbrio::art
