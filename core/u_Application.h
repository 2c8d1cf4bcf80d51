#pragma once
// The application object. Handlers run their work through the error handler's
// guard; an error that still leaves an event handler, a timer or a queued call
// reaches notify as a last resort: it is logged as unguarded, handed to the
// error handler, and the message loop goes on, so that one failing handler
// never ends the program.

#include <QtWidgets/QApplication>

class TApplication : public QApplication {
    Q_OBJECT
public:
    TApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};
