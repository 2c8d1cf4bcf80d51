/*
 * Delay loops on the current tick clock, asking it to handle events until the end tick is reached.
 * The system clock waits inside the event loop, and ScopedTickClock puts another clock in place
 * for its lifetime, then restores the one before.
 */
#include "core/delay.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QTimer>

namespace {

class SystemTickClock : public TickClock {
public:
    SystemTickClock() { m_started.start(); }

    qint64 ticks() override { return m_started.elapsed(); }

    void waitForEvents(qint64 maxMilliseconds) override
    {
        // The running single-shot timer is what ends the wait: its timer event wakes processEvents
        // after maxMilliseconds at the latest.
        QTimer wakeUp;
        wakeUp.setSingleShot(true);
        wakeUp.start(int(maxMilliseconds));
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }

private:
    QElapsedTimer m_started;
};

TickClock* installedClock = nullptr;

} // namespace

TickClock& CurrentTickClock()
{
    static SystemTickClock systemClock;
    return installedClock ? *installedClock : systemClock;
}

void Delay(int milliseconds)
{
    TickClock& clock = CurrentTickClock();
    // Example: ticks at 100 and Delay(250) give an end of 350; an event at 180 returns, and the
    // next wait is for the 170 left.
    const qint64 end = clock.ticks() + milliseconds;
    for (qint64 now = clock.ticks(); now < end; now = clock.ticks())
        clock.waitForEvents(end - now);
}

// Scopes nest: each one restores the clock that was in force before it, so they must end in
// reverse order.
ScopedTickClock::ScopedTickClock(TickClock& clock) : m_previous(installedClock)
{
    installedClock = &clock;
}

ScopedTickClock::~ScopedTickClock()
{
    installedClock = m_previous;
}

void ManualTickClock::waitForEvents(qint64 maxMilliseconds)
{
    QCoreApplication::processEvents();
    m_now += maxMilliseconds;
}
