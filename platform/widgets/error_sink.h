#pragma once
// Where the data-aware controls send an error that a user's action raised
// inside an event handler (a text that does not fit its field, a failed move of
// the cursor): the application installs its error handler here at start-up.

#include <functional>
#include <exception>

class QObject;

namespace widgets {

using ErrorReporter = std::function<void(const QObject* sender, std::exception_ptr error)>;

void setErrorReporter(ErrorReporter reporter);
// Hands the error in flight (call inside a catch block) to the installed
// reporter; without one it is written to the standard error stream.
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
