#pragma once

#include <QProxyStyle>

namespace numbrio {

// The desktop's own style, but the standard icons made from image files are read only
// when first drawn. The menu bar asks for its overflow button's icon as it is made, and
// reading that file there loads every image format plugin to ask each whether it reads
// it: memory the program never otherwise needs, for a button its fixed-size window never
// shows.
class ProgramStyle : public QProxyStyle {
public:
    ProgramStyle();
    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};

} // namespace numbrio
