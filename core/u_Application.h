#pragma once
// The application object: it hands every error that leaves an event handler,
// a timer or a queued call to the installed error handler and goes on with the
// message loop, so that one failing handler never ends the program.

#include <QtWidgets/QApplication>

class TApplication : public QApplication {
    Q_OBJECT
public:
    TApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};
