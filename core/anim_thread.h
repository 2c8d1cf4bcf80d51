#pragma once
// The worker thread that animates the login window's progress bar while the
// connection is being opened. It never touches the bar itself: every reset and
// every step runs on the main thread through a blocking queued call, so the bar
// moves only while the main thread processes events. Whoever waits for the
// thread to end must keep processing events meanwhile (see StopAndWait).

#include <QtCore/QThread>
#include <condition_variable>
#include <mutex>

class QProgressBar;

class TAnimThread : public QThread {
    Q_OBJECT
public:
    static constexpr int StepPauseMs = 10;
    static constexpr int StepSize = 5;

    explicit TAnimThread(QProgressBar* bar);
    ~TAnimThread() override;

    void RequestStop();
    // Asks the thread to stop and processes events until it has ended.
    void StopAndWait();

    // The bar's direction of movement lives in its "Tag" property.
    static constexpr int Rising = 2;
    static constexpr int Falling = 1;
    // Value 0 of 0..100, horizontal, rising.
    static void ResetBar(QProgressBar* bar);
    // One step: 5 up or down; at an end the direction and the fill turn round.
    static void StepBar(QProgressBar* bar);

protected:
    void run() override;

private:
    void onMainThread(void (*action)(QProgressBar*));
    // Waits the pause between steps; false when a stop was asked for.
    bool pause();

    QProgressBar* m_bar;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stop = false;
};
