/*
 * Application object that applies the desktop habits when it is built and catches any exception
 * leaving event delivery, so the message loop keeps running.
 */
#include "core/u_Application.h"

#include "core/desktop_habits.h"
#include "core/u_SysExceptions.h"

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    ApplyDesktopHabits(*this);
}

bool TApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        HandleUnguardedException(receiver);
        return false;
    }
}
