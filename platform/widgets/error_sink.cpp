/*
 * Holds the one application-wide error reporter and hands it the exception in flight. Without a
 * reporter, the message is written with qWarning.
 */
#include "platform/widgets/error_sink.h"

#include <QtCore/QDebug>
#include <QtCore/QObject>

namespace widgets {

namespace {
ErrorReporter& installed()
{
    // Empty until setErrorReporter installs one.
    static ErrorReporter reporter;
    return reporter;
}
} // namespace

void setErrorReporter(ErrorReporter reporter) { installed() = std::move(reporter); }

void reportCurrentError(const QObject* sender) noexcept
{
    const std::exception_ptr error = std::current_exception();
    if (!error)
        return;
    try {
        if (installed()) {
            installed()(sender, error);
            return;
        }
        // Rethrown so the catch blocks below can read the message; an error thrown by the reporter
        // itself also lands there, keeping the function noexcept.
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        qWarning().noquote() << "Unhandled error:" << e.what();
    } catch (...) {
        qWarning() << "Unhandled error";
    }
}

} // namespace widgets
