#include "core/anim_thread.h"

#include <QtCore/QEventLoop>
#include <QtCore/QPointer>
#include <QtWidgets/QProgressBar>
#include <chrono>

namespace {
const char* const DirectionProperty = "Tag";
}

TAnimThread::TAnimThread(QProgressBar* bar) : m_bar(bar) {}

TAnimThread::~TAnimThread()
{
    RequestStop();
    StopAndWait();
}

void TAnimThread::RequestStop()
{
    const std::lock_guard lock(m_mutex);
    m_stop = true;
    m_wake.notify_all();
}

void TAnimThread::StopAndWait()
{
    RequestStop();
    if (!isRunning())
        return;
    QEventLoop loop;
    connect(this, &QThread::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    if (!isFinished())
        loop.exec();
    wait();
}

void TAnimThread::ResetBar(QProgressBar* bar)
{
    bar->setMinimum(0);
    bar->setMaximum(100);
    bar->setValue(0);
    bar->setOrientation(Qt::Horizontal);
    bar->setInvertedAppearance(false);
    bar->setProperty(DirectionProperty, Rising);
}

void TAnimThread::StepBar(QProgressBar* bar)
{
    const bool rising = bar->property(DirectionProperty).toInt() != Falling;
    bar->setValue(bar->value() + (rising ? StepSize : -StepSize));
    if (bar->value() >= bar->maximum()) {
        bar->setProperty(DirectionProperty, Falling);
        bar->setInvertedAppearance(true);
    } else if (bar->value() <= bar->minimum()) {
        bar->setProperty(DirectionProperty, Rising);
        bar->setInvertedAppearance(false);
    }
}

void TAnimThread::onMainThread(void (*action)(QProgressBar*))
{
    QPointer<QProgressBar> bar = m_bar;
    QMetaObject::invokeMethod(
        m_bar,
        [bar, action] {
            if (bar)
                action(bar);
        },
        Qt::BlockingQueuedConnection);
}

bool TAnimThread::pause()
{
    std::unique_lock lock(m_mutex);
    return !m_wake.wait_for(lock, std::chrono::milliseconds(StepPauseMs), [this] { return m_stop; });
}

void TAnimThread::run()
{
    onMainThread(&ResetBar);
    for (;;) {
        {
            const std::lock_guard lock(m_mutex);
            if (m_stop)
                break;
        }
        onMainThread(&StepBar);
        if (!pause())
            break;
    }
    onMainThread(&ResetBar);
}
