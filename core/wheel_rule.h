#pragma once
// The mouse-wheel rule of the data windows: while at least one window that
// carries the rule exists, every mouse-wheel step of the application becomes an
// up-arrow (wheel turned away from the user) or down-arrow key press sent to the
// focused widget, so that grids move one row per step instead of scrolling.
//
// A window carries the rule by owning one TWheelRule (`ApplicationEvents1`).

#include <QtCore/QObject>

class TWheelRule : public QObject {
    Q_OBJECT
public:
    explicit TWheelRule(QObject* owner);
    ~TWheelRule() override;

    // Number of rule objects alive; the application filter is installed while
    // it is above zero.
    static int carriers();
};
