#pragma once
// The splash window shown while the program starts: a picture with the status
// panel `PNapis` under it. Its timer `Czas` is enabled only once the main window
// is up; it then frees the splash 2 s later, or at its next tick after a key
// press or a click on the splash.

#include "core/child_windows.h"

#include <QtWidgets/QWidget>

class QLabel;
class QTimer;

class TfStart : public QWidget {
    Q_OBJECT
public:
    explicit TfStart(QWidget* parent = nullptr);

    // Shows the main window is up: "OK", the timer runs and the splash takes the focus.
    void StartCloseTimer();
    // Shows the text in the status panel at once.
    void ShowStatus(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QLabel* PNapis = nullptr;
    QTimer* Czas = nullptr;

    void CzasTimer();
    void FormKeyPress();
    void FormClick();
};

// Shows a text in the splash's status panel at once; nothing when there is no splash.
void SetSplashStatus(const QString& text);
