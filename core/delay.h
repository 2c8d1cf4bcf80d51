#pragma once
// Delay: a pause that keeps the windows alive (painted, answering clicks and
// timers) by processing pending events until the time has passed.
//
// The pause reads a tick clock that tests replace, so that no test sleeps:
//
//     ManualTickClock clock;
//     ScopedTickClock useIt(clock);
//     Delay(2000);                 // returns at once; clock.ticks() is now 2000
//
// ManualTickClock processes the pending events on every wait and then jumps to
// the end of the pause; a subclass may override waitForEvents to watch the pauses.

#include <QtCore/QtGlobal>

class TickClock {
public:
    virtual ~TickClock() = default;
    // Milliseconds on a steady clock.
    virtual qint64 ticks() = 0;
    // Processes pending events, waiting at most maxMilliseconds for one to arrive.
    virtual void waitForEvents(qint64 maxMilliseconds) = 0;
};

// Processes events until the given milliseconds have passed on the current clock.
void Delay(int milliseconds);

// The clock Delay reads: the system's, unless a ScopedTickClock is in force.
TickClock& CurrentTickClock();

class ScopedTickClock {
public:
    explicit ScopedTickClock(TickClock& clock);
    ~ScopedTickClock();
    ScopedTickClock(const ScopedTickClock&) = delete;
    ScopedTickClock& operator=(const ScopedTickClock&) = delete;

private:
    TickClock* m_previous;
};

class ManualTickClock : public TickClock {
public:
    qint64 ticks() override { return m_now; }
    void waitForEvents(qint64 maxMilliseconds) override;
    void advance(qint64 milliseconds) { m_now += milliseconds; }

private:
    qint64 m_now = 0;
};
