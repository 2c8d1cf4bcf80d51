#pragma once
// Where an error raised inside an event handler goes: the application installs
// its error handler here at start-up, and every handler connected to a widget's
// signal runs its work through `guarded`, so that no error unwinds through Qt's
// widget code (built without exception support, it would skip its clean-up).
// The program's own code reaches this guard as the error handler's RunGuarded
// (core/u_SysExceptions.h); the data-aware controls here use it directly.

#include <exception>
#include <functional>

class QObject;

namespace widgets {

using ErrorReporter = std::function<void(const QObject* sender, std::exception_ptr error)>;

void setErrorReporter(ErrorReporter reporter);
// Hands the error in flight (call inside a catch block) to the installed
// reporter; without one it is written to the standard error stream. Outside a
// catch block there is no error in flight and nothing happens.
void reportCurrentError(const QObject* sender) noexcept;

// Runs the step and reports what it throws.
template <class Step>
void guarded(const QObject* sender, Step&& step) noexcept
{
    try {
        step();
    } catch (...) {
        reportCurrentError(sender);
    }
}

} // namespace widgets
