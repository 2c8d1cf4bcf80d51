/*
 * Handles queued events other than user input, so painting and timers proceed.
 */
#include "contracts/pending_messages.h"

#include <QtCore/QCoreApplication>

void LetPendingMessagesThrough()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
