#pragma once
// The splash window shown while the program starts: a picture with the status
// panel `PNapis` under it. Its timer `Czas` is enabled only once the main window
// is up; it then frees the splash 2 s later, or at its next tick after a key
// press or a click on the splash.

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

class QLabel;
class QTimer;

class TfStart : public QWidget {
    Q_OBJECT
public:
    explicit TfStart(QWidget* parent = nullptr);
    ~TfStart() override;

    // Shows the main window is up: "OK", the timer runs and the splash takes the focus.
    void StartCloseTimer();

    QLabel* PNapis = nullptr;
    QTimer* Czas = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void CzasTimer();
    void FormKeyPress();
    void FormClick();
};

// The splash while it exists.
extern QPointer<TfStart> fStart;

// Shows a text in the splash's status panel at once; nothing when there is no splash.
void SetSplashStatus(const QString& text);
