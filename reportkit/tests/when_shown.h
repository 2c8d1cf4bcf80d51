#pragma once
// Acting in a window that opens with an event loop of its own (a dialog, the
// preview that its caller waits for): the step runs from that loop once the
// window is found.

#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>
#include <functional>

// The open top-level window of the class, or nullptr.
template <class Window>
Window* OpenTopLevel()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<Window*>(window); found && found->isVisible())
            return found;
    return nullptr;
}

// Runs the step with the window once it is open; looks again from the event
// loop until then (at most `tries` times; then the step never runs, which
// the test's own checks tell).
template <class Window>
void WhenShown(QObject* context, std::function<void(Window&)> step, int tries = 500)
{
    QTimer::singleShot(0, context, [context, step = std::move(step), tries]() mutable {
        if (Window* window = OpenTopLevel<Window>())
            step(*window);
        else if (tries > 0)
            WhenShown<Window>(context, std::move(step), tries - 1);
    });
}
