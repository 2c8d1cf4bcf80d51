/*
 * Turns mouse-wheel steps into arrow-key presses through one application-wide event filter that
 * the TWheelRule objects share by count. The first rule object created installs the filter, and
 * the last one destroyed deletes it. Between those two points every wheel event in the application
 * passes through eventFilter.
 */
#include "core/wheel_rule.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QWheelEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

namespace {

class WheelToArrowKeys : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::Wheel)
            return false;
        const auto* wheel = static_cast<QWheelEvent*>(event);
        const QPoint delta = wheel->angleDelta();
        if (delta.y() == 0 && (delta.x() != 0 || wheel->phase() != Qt::NoScrollPhase))
            return false; // a horizontal wheel, or a touchpad's begin or end of scrolling, is no wheel step
        if (QWidget* target = QApplication::focusWidget()) {
            // Each wheel event gives one key press whatever the delta's size: +120 and +240 both
            // give one Key_Up, and any negative delta gives Key_Down.
            QKeyEvent key(QEvent::KeyPress, delta.y() > 0 ? Qt::Key_Up : Qt::Key_Down, Qt::NoModifier);
            QCoreApplication::sendEvent(target, &key);
        }
        // Accepting the event and returning true stops the wheel from also reaching the widget
        // under the cursor, so a grid moves one row and does not scroll as well.
        event->accept();
        return true;
    }
};

int carrierCount = 0;
WheelToArrowKeys* filter = nullptr;

} // namespace

TWheelRule::TWheelRule(QObject* owner) : QObject(owner)
{
    setObjectName(QStringLiteral("ApplicationEvents1"));
    // Post-increment means only the object that takes the count from 0 to 1 creates the filter.
    if (carrierCount++ == 0) {
        filter = new WheelToArrowKeys;
        QCoreApplication::instance()->installEventFilter(filter);
    }
}

TWheelRule::~TWheelRule()
{
    if (--carrierCount == 0) {
        delete filter; // removes itself from the application's filters
        filter = nullptr;
    }
}

int TWheelRule::carriers()
{
    return carrierCount;
}
