#pragma once

#include <QProxyStyle>

namespace numbrio {

// The desktop's own style, but the standard icons made from image files are read only
// when first drawn. The menu bar asks for its overflow button's icon as it is made, and
// reading that file there loads every image format plugin to ask each whether it reads
// it: memory the program never otherwise needs, for a button its fixed-size window never
// shows. The menu bar takes the keyboard as a whole (F10, or a tap of Alt), so that the
// arrows go from menu to menu with the focus, and the focus goes back where it was
// when the menus close: that is what lets a screen reader follow the menus.
class ProgramStyle : public QProxyStyle {
public:
    ProgramStyle();
    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;
};

} // namespace numbrio
