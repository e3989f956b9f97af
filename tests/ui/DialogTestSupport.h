#pragma once

// Helpers of the dialog tests: settings files written from a list of played games,
// and the clicks a user makes on lists and drop-down lists.

#include "SettingsFile.h"
#include "UiTestSupport.h"

#include "model/modNumbrio.h"
#include "ui/art/Artwork.h"
#include "ui/art/ProgramIcon.h"
#include "ui/common/TitleBar.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QByteArray>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QStringList>
#include <QTest>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace numbrio::testing {

// The settings file of the shared builder, as the window tests write and read it.
inline QByteArray SettingsText(const std::vector<std::string_view>& playedInOrder,
                               std::string_view viewAll = "0", std::string_view sortBy = "0") {
    return QByteArray::fromStdString(SettingsFileText(playedInOrder, viewAll, sortBy));
}

// A help page in the program folder; returns the address its opening hands to the desktop.
inline QUrl WriteHelpPage(const TemporaryProgramFolder& folder, const char* name) {
    const QString path = QString::fromStdString((folder.Path() / name).string());
    QFile page(path);
    if (page.open(QIODevice::WriteOnly)) {
        page.write("<html></html>");
    }
    return QUrl::fromLocalFile(path);
}

// What a screen reader reads out with a window as it opens, besides its title: the
// shown texts of three words or more that neither name a control nor stand in a titled
// frame.
inline QStringList ReadWithWindow(QWidget& window) {
    QStringList read;
    std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* node) {
        for (int i = 0; i < node->childCount(); ++i) {
            QAccessibleInterface* child = node->child(i);
            if (child == nullptr || child->state().invisible) {
                continue;
            }
            const QString text = child->text(QAccessible::Name);
            if (child->role() == QAccessible::StaticText && child->relations().isEmpty() &&
                text.split(QLatin1Char(' '), Qt::SkipEmptyParts).size() >= 3) {
                read << text;
            }
            walk(child);
        }
    };
    walk(QAccessible::queryAccessibleInterface(&window));
    return read;
}

// The name a screen reader says for each stop of the Tab ring, from the focused control
// round to it again.
inline QStringList TabRingNames() {
    QStringList names;
    QWidget* first = QApplication::focusWidget();
    QWidget* focused = first;
    for (int i = 0; i < 40 && focused != nullptr; ++i) {
        names << QAccessible::queryAccessibleInterface(focused)->text(QAccessible::Name);
        QTest::keyClick(focused, Qt::Key_Tab);
        focused = QApplication::focusWidget();
        if (focused == first) {
            break;
        }
    }
    return names;
}

inline QString TitleOf(std::string_view key) {
    return QString::fromStdString(gLotto(key)->Title());
}

inline QStringList Entries(const QComboBox* box) {
    QStringList entries;
    for (int i = 0; i < box->count(); ++i) {
        entries << box->itemText(i);
    }
    return entries;
}

inline QStringList Rows(const QListWidget* list) {
    QStringList rows;
    for (int i = 0; i < list->count(); ++i) {
        rows << list->item(i)->text();
    }
    return rows;
}

inline bool IsSortedIgnoringCase(const QStringList& texts) {
    for (int i = 1; i < texts.size(); ++i) {
        if (QString::compare(texts[i - 1], texts[i], Qt::CaseInsensitive) > 0) {
            return false;
        }
    }
    return true;
}

inline void ClickRow(QListWidget* list, int row) {
    const QRect place = list->visualItemRect(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, place.center());
}

// Opens the drop-down list and clicks the entry, as a user picks it.
inline void Choose(QComboBox* box, const QString& text) {
    const int index = box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    QVERIFY2(index >= 0, qPrintable(text));
    box->showPopup();
    QAbstractItemView* view = box->view();
    QTRY_VERIFY(view->isVisible());
    const QModelIndex item = view->model()->index(index, box->modelColumn(), view->rootIndex());
    view->scrollTo(item);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(item).center());
    QTRY_VERIFY(!view->isVisible());
    QCOMPARE(box->currentText(), text);
}

// Empty when the window shows the program's own title bar where Qt would draw one
// (Wayland) and no bar from Qt: across its top, with a close button and a minimise
// button only where asked. Elsewhere (a window manager's bar) empty too.
inline QString TitleBarFault(const QWidget& window, bool minimisable) {
    if (!ProgramDrawsTitleBars()) {
        return {};
    }
    const QString name = window.objectName();
    if (!(window.windowFlags() & Qt::FramelessWindowHint) || !window.windowHandle() ||
        window.windowHandle()->frameMargins() != QMargins()) {
        return name + QStringLiteral(" has a title bar drawn by Qt");
    }
    auto* bar = window.findChild<TitleBar*>(QString(), Qt::FindDirectChildrenOnly);
    if (!bar || !bar->isVisible() ||
        bar->geometry() != QRect(0, 0, window.width(), bar->BarHeight())) {
        return name + QStringLiteral(" has no title bar of its own across its top");
    }
    if (!bar->findChild<QAbstractButton*>(QStringLiteral("cmdTitleClose")) ||
        !bar->findChild<QAbstractButton*>(QStringLiteral("cmdTitleMinimise")) != !minimisable) {
        return name + QStringLiteral(" has the wrong title bar buttons");
    }
    return {};
}

// Empty when the modal window comes on screen tied to its owner as a window manager
// or compositor sees it (its transient parent), offers neither minimise nor maximise,
// and shows the program's icon; otherwise what is wrong.
inline QString BelongsTo(const QDialog& dialog, const QWidget& owner) {
    if (!dialog.isModal()) {
        return dialog.objectName() + QStringLiteral(" is not modal");
    }
    QWindow* window = dialog.windowHandle();
    if (!window || !QTest::qWaitForWindowExposed(window)) {
        return dialog.objectName() + QStringLiteral(" is not on screen");
    }
    if (window->transientParent() != owner.windowHandle()) {
        return dialog.objectName() + QStringLiteral(" has the transient parent ") +
               (window->transientParent() ? window->transientParent()->title()
                                          : QStringLiteral("none"));
    }
    const Qt::WindowFlags flags = window->flags();
    if (flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)) {
        return dialog.objectName() + QStringLiteral(" offers minimise or maximise");
    }
    if (ProgramDrawsTitleBars()) {
        const QString titleBar = TitleBarFault(dialog, false);
        if (!titleBar.isEmpty()) {
            return titleBar;
        }
    } else if (!(flags & Qt::WindowCloseButtonHint) || !(flags & Qt::WindowTitleHint)) {
        return dialog.objectName() + QStringLiteral(" has no title bar with a close button");
    }
    const QSize size(32, 32);
    if (dialog.windowIcon().isNull() ||
        dialog.windowIcon().pixmap(size).toImage() != art::ProgramIcon().pixmap(size).toImage()) {
        return dialog.objectName() + QStringLiteral(" does not show the program's icon");
    }
    return {};
}

// Hands every modal window that opens to a handler, which must close it.
class ModalWatcher : public QObject {
public:
    explicit ModalWatcher(std::function<void(QDialog&)> handler) : handler_(std::move(handler)) {
        connect(&timer_, &QTimer::timeout, this, [this] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (dialog && dialog->isVisible() && dialog != handled_) {
                handled_ = dialog;
                opened << dialog->objectName();
                handler_(*dialog);
            }
        });
        timer_.start(10);
    }
    QStringList opened;

private:
    std::function<void(QDialog&)> handler_;
    QPointer<QDialog> handled_; // a window of a later opening may reuse the address
    QTimer timer_;
};

inline void Press(QDialog& dialog, const char* button) {
    QTest::mouseClick(dialog.findChild<QPushButton*>(QLatin1String(button)), Qt::LeftButton);
}

// The objectNames of the program's windows that are on screen.
inline QStringList VisibleWindows() {
    QStringList names;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && widget->isWindow() && !qobject_cast<QMenu*>(widget)) {
            names << widget->objectName();
        }
    }
    names.sort();
    return names;
}

} // namespace numbrio::testing
