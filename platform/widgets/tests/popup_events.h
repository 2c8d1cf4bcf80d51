#pragma once
// Asking for a control's pop-up menu as a user does, through the top-level
// window as the window system delivers it: a right-click (press and release)
// over the control, or the Menu key while the control has the focus (the
// window system turns that key into a keyboard context-menu event).

#include <QtGui/QContextMenuEvent>
#include <QtGui/QCursor>
#include <QtGui/QWindow>
#include <QtTest/QtTest>
#include <QtWidgets/QAbstractScrollArea>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>

namespace popup_test {

// Where a click lands on the control: on a grid, inside its viewport.
inline QWidget* clickTarget(QWidget* control)
{
    auto* area = qobject_cast<QAbstractScrollArea*>(control);
    return area ? area->viewport() : control;
}

inline void rightClick(QWidget* control)
{
    QWidget* target = clickTarget(control);
    QWidget* top = target->window();
    const QPoint at = target->mapTo(top, QPoint(target->width() / 2, qMin(target->height() / 2, 10)));
    QTest::mouseClick(top->windowHandle(), Qt::RightButton, Qt::NoModifier, at);
}

inline void pressMenuKey(QWidget* control)
{
    control->setFocus(Qt::OtherFocusReason);
    QCoreApplication::processEvents();
    QWidget* top = control->window();
    QTest::keyPress(top->windowHandle(), Qt::Key_Menu);
    QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(), QCursor::pos());
    QCoreApplication::sendEvent(top->windowHandle(), &request);
    QTest::keyRelease(top->windowHandle(), Qt::Key_Menu);
}

// The menu the request opened, or nullptr.
inline QMenu* openPopup() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }

inline void closePopups()
{
    while (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
}

inline QStringList captions(const QMenu* menu)
{
    QStringList list;
    for (const QAction* action : menu->actions())
        if (!action->isSeparator())
            list << action->text();
    return list;
}

// Chooses the item of the open menu by a left click on it; false when the
// menu is not open or has no such item.
inline bool choose(const QString& caption)
{
    QMenu* menu = openPopup();
    if (!menu)
        return false;
    for (QAction* action : menu->actions()) {
        if (action->text() == caption) {
            QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(action).center());
            return true;
        }
    }
    return false;
}

} // namespace popup_test
