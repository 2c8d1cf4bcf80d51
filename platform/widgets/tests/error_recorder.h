#pragma once
// Tests of data-aware controls: the texts of the errors that the controls report
// are appended to a list instead of reaching an error handler. Uninstall with
// widgets::setErrorReporter({}).

#include "platform/widgets/error_sink.h"

#include <QtCore/QStringList>

namespace widgets_test {

inline void recordReportedErrors(QStringList& messages)
{
    widgets::setErrorReporter([&messages](const QObject*, std::exception_ptr error) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            messages << QString::fromUtf8(e.what());
        }
    });
}

} // namespace widgets_test
