#include "ui/art/ScreenPicture.h"

#include "ui/art/Artwork.h"

#include <QEvent>
#include <QLabel>

#include <utility>

namespace numbrio::art {

namespace {

// Lives with its label: repaints the picture when the screen's ratio has changed
// since it was painted. The window learns its screen only as it is shown, and again
// each time it is moved to another one.
class ScreenPicture : public QObject {
public:
    explicit ScreenPicture(QLabel& label) : QObject(&label), label_(label) {
        setObjectName(QLatin1String(kName));
        label.installEventFilter(this);
    }
    static constexpr const char* kName = "screenPicture";

    void Show(std::function<QPixmap()> paint) {
        paint_ = std::move(paint);
        Paint();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &label_ && (event->type() == QEvent::ScreenChangeInternal || event->type() == QEvent::Show) &&
            label_.pixmap().devicePixelRatio() != label_.devicePixelRatioF()) {
            Paint();
        }
        return false;
    }

private:
    void Paint() {
        const PaintingRatio forScreen(label_.devicePixelRatioF());
        label_.setPixmap(paint_());
    }

    QLabel& label_;
    std::function<QPixmap()> paint_;
};

} // namespace

void ShowScreenPicture(QLabel& label, std::function<QPixmap()> paint) {
    auto* picture = static_cast<ScreenPicture*>(
        label.findChild<QObject*>(QLatin1String(ScreenPicture::kName), Qt::FindDirectChildrenOnly));
    if (picture == nullptr) {
        picture = new ScreenPicture(label);
    }
    picture->Show(std::move(paint));
}

} // namespace numbrio::art
